// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <functional>

class QWidget;

// The frame a window manager puts round a top-level window. The manager reports its
// widths in the window's _NET_FRAME_EXTENTS only after the window is mapped, long after
// Qt's show event, and may change them later (a new theme, another manager): whatever
// depends on the frame is worked out again each time they are set.
class WindowFrame : public QObject, public QAbstractNativeEventFilter
{
public:
    // Calls changed, from the event loop, whenever the manager sets the frame widths of
    // window; lives as long as the window.
    WindowFrame(QWidget *window, std::function<void()> changed);
    ~WindowFrame() override;

    // Logical: in the window's own coordinates, as Qt places windows. Unscaled: as the
    // frame is on the same desktop unscaled. An X11 window manager draws its frame in the
    // screen's pixels, which the program's scaling leaves as they are, so there the
    // unscaled frame is the one it reports, in pixels; a frame that Qt draws itself (as
    // on Wayland) scales with the window, and there it is the logical one.
    enum class Measure { Logical, Unscaled };

    // The frame's widths as the manager last reported them: none on a bare X server, and
    // none yet before the window has first been mapped.
    static QMargins margins(const QWidget &window, Measure measure = Measure::Logical);
    // The frame the window will get: its own once known, else that of another visible
    // window of the program, which the same manager framed alike.
    static QMargins expected(const QWidget &window, Measure measure = Measure::Logical);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QWidget *m_window;
    std::function<void()> m_changed;
};
