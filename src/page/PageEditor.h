#pragma once

#include "TColor.h"
#include "TFont.h"

#include <QImage>
#include <QString>

class Page;

// The editing commands of a page, once the user has given their value. Each sets the
// page's modified flag except the year, which leaves it alone.
class PageEditor
{
public:
    explicit PageEditor(Page &page) : m_page(page) {}

    // The title shows the text as typed; each grid then takes the year converted anew.
    void chooseYear(const QString &typed);
    void setTitleFont(const TFont &font);
    void setTitleColour(TColor colour);
    void setMonthFont(const TFont &font);
    void setMonthNameColour(TColor colour);
    void setGridColour(TColor colour);
    void setBaseColour(TColor colour);
    void showPictureAtOwnSize();
    void fitPicture();
    void removePicture();
    // A picture read from a file without error goes into the frame.
    void insertPicture(const QImage &picture);

private:
    Page &m_page;
};
