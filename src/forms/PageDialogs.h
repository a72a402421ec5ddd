#pragma once

#include "pictures/PictureFileChoice.h"
#include "page/TColor.h"
#include "page/TFont.h"

#include <QString>
#include <optional>

// The questions a page window's commands ask the user. The program answers them with
// the real dialogs of each window; tests answer them from a script. An empty optional
// means the user cancelled.
class PageDialogs
{
public:
    virtual ~PageDialogs() = default;

    // The input box of the year command ("Scegli l'anno" / "Anno?").
    virtual std::optional<QString> askYear() = 0;
    // FontDialog1 and ColorDialog1: each opens with the last value chosen in it.
    virtual std::optional<TFont> askFont() = 0;
    virtual std::optional<TColor> askColour() = 0;
    // OpenPictureDialog1 and SavePictureDialog1.
    virtual std::optional<PictureFileChoice> askPictureToInsert() = 0;
    virtual std::optional<PictureFileChoice> askPageFileName() = 0;
    // "Questa non è una immagine BMP!"
    virtual void showLoadFailure() = 0;
    // "Il mesario è stato modificato! Salvare?": true only for Yes.
    virtual bool askSaveChanges() = 0;
};
