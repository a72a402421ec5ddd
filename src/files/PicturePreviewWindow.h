// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QImage>

// The "Preview" tool window: the picture at its own size inside a 5-pixel margin, or
// scaled down, proportions kept, when the window would not fit in the screen's
// available area with its frame; centred on the screen within that area, stretched to
// the window when it is resized; Esc closes it.
class PicturePreviewWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Margin = 5;

    PicturePreviewWindow(const QImage &picture, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
