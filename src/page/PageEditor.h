#pragma once

#include "TColor.h"
#include "TFont.h"

#include <QImage>
#include <QString>

class Page;

// The editing commands of a page, once the user has given their value. Each sets the
// page's modified flag; the year sets it only when the grids take the year.
class PageEditor
{
public:
    explicit PageEditor(Page &page) : m_page(page) {}

    // The title shows the text as typed; then every grid takes the year, or none does.
    // A selected 29 February that the new year lacks becomes 28 February. False when
    // the grids ignore the year (0 or below).
    bool chooseYear(const QString &typed);
    void setTitleFont(const TFont &font);
    void setTitleColour(TColor colour);
    void setMonthFont(const TFont &font);
    void setMonthNameColour(TColor colour);
    void setGridColour(TColor colour);
    void setBaseColour(TColor colour);
    void showPictureAtOwnSize();
    void fitPicture();
    void removePicture();
    // A picture read from a file without error goes into the frame; a screen reader
    // names the frame by the file's name.
    void insertPicture(const QImage &picture, const QString &fileName);

private:
    Page &m_page;
};
