// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PageWindow.h"

// The portrait page, the program's main window: the picture above four columns and
// three rows of months. Closing it offers to save each modified page and ends the program.
class TForm1 : public PageWindow
{
    Q_OBJECT

public:
    explicit TForm1(const Services &services);

    void PaginaVerticale1Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // False when a save was wanted and failed or its dialog was cancelled: the window
    // then stays open.
    bool FormClose();
};
