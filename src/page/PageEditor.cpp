/*
 * Carries out the editing commands on the page's elements and records them in its state. Commands
 * that refit labels to their text force the layout's widths again afterwards, or the coloured
 * bands would shrink to the text. The picture commands also keep the frame's colour, its
 * accessible name and the picture menu in step with whether a picture is present.
 */
#include "PageEditor.h"

#include "ElementStyle.h"
#include "FrameAccessible.h"
#include "Page.h"
#include "PageLabel.h"
#include "PagePanel.h"
#include "PictureBox.h"
#include "YearText.h"
#include "monthgrid/Ccalendr.h"

#include <QFileInfo>

namespace {

// Moves a selected day that the month lacks in the new year (29 February) to the
// month's last day, so that the grid takes the year.
void keepDayInYear(TCCalendar &grid, int year)
{
    const int length = grid.DaysPerMonth(year, grid.GetDateElement(2));
    // With 29 February selected and 2023 typed, length is 28 and the day moves to 28; a year of 0
    // or below leaves the day alone.
    if (year > 0 && grid.GetDateElement(3) > length)
        grid.SetDateElement(3, length);
}

} // namespace

bool PageEditor::chooseYear(const QString &typed)
{
    // Set before the year is tested, so the title keeps the typed text even if the grids refuse
    // it.
    m_page.Label1().setCaption(typed);
    m_page.forceTitleWidth();
    const int year = YearText::toInteger(typed);
    // January's grid refuses a year that every grid refuses before any grid changed;
    // once it took the year, the others take it too.
    for (int month = 1; month <= 12; ++month) {
        TCCalendar &grid = m_page.grid(month);
        keepDayInYear(grid, year);
        // Follows the day's correction, since the grid would refuse a year in which its date does
        // not exist.
        grid.SetDateElement(1, year);
        grid.SetDateElement(2, month);
        grid.SetDateElement(3, 1);
    }
    // Reading the year back is the test: a grid that refused still holds its old one. Typing the
    // year already shown counts as taken.
    const bool taken = m_page.grid(1).GetDateElement(1) == year;
    if (taken)
        m_page.state().setModified(true);
    return taken;
}

void PageEditor::setTitleFont(const TFont &font)
{
    ElementStyle::setFont(m_page.Label1(), font);
    m_page.forceTitleWidth();
    m_page.state().setModified(true);
}

void PageEditor::setTitleColour(TColor colour)
{
    // A change of the label's own colour does not refit it, so the title's width needs no forcing
    // here.
    ElementStyle::setColour(m_page.Label1(), colour);
    m_page.state().setModified(true);
}

void PageEditor::setMonthFont(const TFont &font)
{
    ElementStyle::setFont(m_page.Panel1(), font);
    // The landscape layout gives names and grids fonts of their own, so there the panel's font is
    // not enough and each element is set too.
    if (m_page.layout().monthFontSetsEachElement) {
        for (int month = 1; month <= 12; ++month)
            ElementStyle::setFont(m_page.monthName(month), font);
        for (int month = 1; month <= 12; ++month)
            ElementStyle::setFont(m_page.grid(month), font);
    }
    m_page.forceMonthNameWidths();
    m_page.state().setModified(true);
}

void PageEditor::setMonthNameColour(TColor colour)
{
    for (int month = 1; month <= 12; ++month)
        ElementStyle::setColour(m_page.monthName(month), colour);
    m_page.forceMonthNameWidths();
    m_page.state().setModified(true);
}

void PageEditor::setGridColour(TColor colour)
{
    for (int month = 1; month <= 12; ++month)
        ElementStyle::setColour(m_page.grid(month), colour);
    m_page.state().setModified(true);
}

void PageEditor::setBaseColour(TColor colour)
{
    ElementStyle::setColour(m_page, colour);
    ElementStyle::setColour(m_page.Panel1(), colour);
    // The frame follows the page once a picture has been inserted, unless the frame that
    // picture replaced was black.
    if (m_page.state().pictureEverInserted() && m_page.state().rememberedFrameColour() != clBlack)
        ElementStyle::setColour(m_page.Panel2(), colour);
    m_page.state().setModified(true);
}

void PageEditor::showPictureAtOwnSize()
{
    m_page.Image1().setStretch(false);
    m_page.state().setModified(true);
}

void PageEditor::fitPicture()
{
    m_page.Image1().setStretch(true);
    m_page.state().setModified(true);
}

void PageEditor::removePicture()
{
    m_page.Image1().clearPicture();
    m_page.Image1().setAccessibleName(QString());
    // Sent once the name has been cleared, so a reader that asks in response gets the new state.
    FrameAccessible::nameChanged(m_page.Panel2());
    ElementStyle::setColour(m_page.Panel2(), m_page.state().rememberedFrameColour());
    m_page.state().setPictureMenuEnabled(false);
    m_page.state().setModified(true);
}

void PageEditor::insertPicture(const QImage &picture, const QString &fileName)
{
    m_page.Image1().setPicture(picture);
    m_page.Image1().setAccessibleName(QFileInfo(fileName).fileName());
    FrameAccessible::nameChanged(m_page.Panel2());
    // Must be read before the frame takes the page's colour below. The first picture on a silver
    // frame remembers silver; a second one inserted without a removal remembers the page's colour,
    // and removal then restores that.
    m_page.state().setRememberedFrameColour(ElementStyle::colour(m_page.Panel2()));
    m_page.state().setPictureEverInserted();
    ElementStyle::setColour(m_page.Panel2(), ElementStyle::colour(m_page));
    m_page.state().setPictureMenuEnabled(true);
    m_page.state().setModified(true);
}
