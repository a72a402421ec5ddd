// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <functional>

class QScreen;
class QWidget;

// Places a top-level window by a rule over its whole size, frame included. The final
// size is known only once the window is shown, and the frame only once the window
// manager has framed it: the window is placed when shown, for the frame it is expected
// to get, again when the frame it gets is another, and again when the program changes
// the window's size.
class FramedPlacement : public QObject
{
public:
    // Where the frame's top-left corner goes for a window of that whole size.
    using Rule = std::function<QPoint(const QSize &framedSize)>;
    // The window's own size for a frame of those widths, for a window whose size
    // depends on its frame.
    using Fit = std::function<QSize(const QMargins &frame)>;

    // Places `window`, each time it is shown or resized by the program, for as long as it
    // lives; sized first by fit when one is given.
    FramedPlacement(QWidget *window, Rule rule, Fit fit = {});

    // The whole window centred on the screen.
    static Rule centredOn(const QScreen *screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(const QMargins &frame);

    QWidget *m_window;
    Rule m_rule;
    Fit m_fit;
    QMargins m_placedFor;
};
