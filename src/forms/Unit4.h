// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PageWindow.h"

#include <QMargins>

// The landscape page: the picture in the middle with the months running round it.
// Closing it brings the portrait page back, so the program never runs on unseen.
class TForm4 : public PageWindow
{
    Q_OBJECT

public:
    explicit TForm4(const Services &services);

    void PaginaOrizzontale1Click();

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Keeps the whole window's size when the frame round it becomes another.
    void fitToFrame(const QMargins &frame);

    QMargins m_fittedFrame;
};
