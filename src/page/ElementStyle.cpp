#include "ElementStyle.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

Q_DECLARE_METATYPE(TFont)

namespace {

const char *const colourProperty = "almaveraColour";
const char *const fontProperty = "almaveraFont";

void applyColour(QWidget &element, TColor colour)
{
    QPalette palette = element.palette();
    palette.setColor(QPalette::Window, colour.resolve());
    element.setPalette(palette);
}

void applyFontColour(QWidget &element, TColor colour)
{
    QPalette palette = element.palette();
    palette.setColor(QPalette::WindowText, colour.resolve());
    element.setPalette(palette);
}

// Desktop colours are looked up again whenever the desktop's colour scheme changes.
class DesktopColourFollower : public QObject
{
public:
    static void ensureInstalled()
    {
        static QPointer<DesktopColourFollower> follower;
        if (!follower && qApp)
            qApp->installEventFilter(follower = new DesktopColourFollower(qApp));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && watched->isWidgetType()) {
            auto &element = static_cast<QWidget &>(*watched);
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
        return false;
    }

private:
    using QObject::QObject;
};

} // namespace

namespace ElementStyle {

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
