// SPDX-License-Identifier: GPL-3.0-or-later
#include "ElementStyle.h"

#include "StandardDesktopColours.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

// Lets a QVariant hold a TFont, which setFont needs to store one as a property and font() to read
// it back.
Q_DECLARE_METATYPE(TFont)

namespace {

// Widgets carry the values given to them under these names. Palette and QFont hold only the
// resolved result, from which a desktop colour could no longer be told from a fixed one.
const char *const colourProperty = "almaveraColour";
const char *const fontProperty = "almaveraFont";
const char *const standardDesktopProperty = "almaveraStandardDesktop";

// Climbs from the element through its parents to the first one marked by
// useStandardDesktopColours. The mark counts at the moment of the call, so a colour set before its
// page is marked, or before the element is put into the page, has been resolved against the
// application's palette.
QPalette desktopColours(const QWidget &element)
{
    for (const QWidget *widget = &element; widget; widget = widget->parentWidget())
        if (widget->property(standardDesktopProperty).isValid())
            return StandardDesktopColours::palette();
    return QApplication::palette();
}

void applyColour(QWidget &element, TColor colour)
{
    QPalette palette = element.palette();
    palette.setColor(QPalette::Window, colour.resolve(desktopColours(element)));
    element.setPalette(palette);
}

void applyFontColour(QWidget &element, TColor colour)
{
    QPalette palette = element.palette();
    palette.setColor(QPalette::WindowText, colour.resolve(desktopColours(element)));
    element.setPalette(palette);
}

// Only the element's own desktop colours are resolved again. Fixed colours stay as they are, and
// inherited ones arrive through the parent's palette. Inside a page the lookup finds the standard
// set again, so the result is the same as before.
void followDesktop(QWidget &element)
{
    if (ElementStyle::hasOwnColour(element)) {
        const TColor colour = ElementStyle::colour(element);
        if (colour.isDesktopColour())
            applyColour(element, colour);
    }
    if (ElementStyle::hasOwnFont(element)) {
        const TColor colour = ElementStyle::font(element).colour;
        if (colour.isDesktopColour())
            applyFontColour(element, colour);
    }
}

// Desktop colours outside a page are looked up again whenever the desktop's colour
// scheme changes. Qt tells only the top-level windows of the change, so each passes it
// on to everything in it.
class DesktopColourFollower : public QObject
{
public:
    static void ensureInstalled()
    {
        // The follower is a child of the application and dies with it; the QPointer then turns
        // null, so a later application gets a new one. Without an application nothing is
        // installed, and the next call tries again.
        static QPointer<DesktopColourFollower> follower;
        if (!follower && qApp)
            qApp->installEventFilter(follower = new DesktopColourFollower(qApp));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            auto &window = static_cast<QWidget &>(*watched);
            followDesktop(window);
            for (QWidget *element : window.findChildren<QWidget *>())
                followDesktop(*element);
        }
        // The event is only observed: the window must still receive it to update itself.
        return false;
    }

private:
    using QObject::QObject;
};

} // namespace

namespace ElementStyle {

void useStandardDesktopColours(QWidget &root)
{
    root.setProperty(standardDesktopProperty, true);
    root.setPalette(StandardDesktopColours::palette());
}

void setColour(QWidget &element, TColor colour)
{
    DesktopColourFollower::ensureInstalled();
    element.setProperty(colourProperty, colour.value());
    applyColour(element, colour);
}

void setFont(QWidget &element, const TFont &font)
{
    DesktopColourFollower::ensureInstalled();
    element.setProperty(fontProperty, QVariant::fromValue(font));
    // The face and size first, so that a label re-measures once, in the new font.
    element.setFont(font.toQFont());
    applyFontColour(element, font.colour);
}

bool hasOwnColour(const QWidget &element)
{
    return element.property(colourProperty).isValid();
}

bool hasOwnFont(const QWidget &element)
{
    return element.property(fontProperty).isValid();
}

// The nearest ancestor with a value of its own decides, and a desktop colour comes back
// unresolved. Only when no ancestor has one is the top widget's palette read, as a fixed colour.
TColor colour(const QWidget &element)
{
    if (hasOwnColour(element))
        return TColor(element.property(colourProperty).toInt());
    if (const QWidget *parent = element.parentWidget())
        return colour(*parent);
    return TColor::fromRgb(element.palette().color(QPalette::Window));
}

TFont font(const QWidget &element)
{
    if (hasOwnFont(element))
        return element.property(fontProperty).value<TFont>();
    if (const QWidget *parent = element.parentWidget())
        return font(*parent);
    return TFont::fromQFont(element.font(), TColor::fromRgb(element.palette().color(QPalette::WindowText)));
}

} // namespace ElementStyle
