// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PageDialogs.h"
#include "files/PictureFileDialog.h"

class QWidget;

// The real dialogs of one page window. Each window has its own, and each dialog opens
// with what was last chosen in it in this window.
class QtPageDialogs : public PageDialogs
{
public:
    explicit QtPageDialogs(QWidget *window);

    std::optional<QString> askYear() override;
    std::optional<TFont> askFont() override;
    std::optional<TColor> askColour() override;
    std::optional<PictureFileChoice> askPictureToInsert() override;
    std::optional<PictureFileChoice> askPageFileName() override;
    void showLoadFailure() override;
    bool askSaveChanges() override;

private:
    QWidget *m_window;
    TFont m_lastFont;
    TColor m_lastColour = clBlack;
    PictureFileDialog m_openPictureDialog;
    PictureFileDialog m_savePictureDialog;
};
