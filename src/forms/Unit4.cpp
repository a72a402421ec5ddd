#include "Unit4.h"

#include "page/PageLayout.h"
#include "desktop/WindowFrame.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace {

// The landscape window's size is that of the whole window, frame included, on a 96-dpi
// desktop. On a scaled one the page stays that desktop's: the client area is what the
// frame leaves of that size when both are unscaled, and the client area then scales
// with the screen while the window manager's frame keeps its pixels.
constexpr QSize outerSize(746, 512);
// Nor does the page depend on the desktop's style and font: the size counts a menu bar
// as Qt's standard look draws it, and a taller one makes the window taller.
constexpr int standardMenuBarHeight = 19;
constexpr auto unscaled = WindowFrame::Measure::Unscaled;

} // namespace

TForm4::TForm4(const Services &services)
    : PageWindow(PageLayout::landscape(), PrintScale::poProportional, services)
{
    setObjectName(QStringLiteral("Form4"));
    setAccessibleDescription(QStringLiteral("Pagina orizzontale"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    addLayoutSwitch("PaginaOrizzontale1", QStringLiteral("Pagina Verticale"), [this] { PaginaOrizzontale1Click(); });
    resize(outerSize + QSize(0, menuBar()->sizeHint().height() - standardMenuBarHeight));
    move(235, 107);
    // The frame is known only once the window manager has framed the shown window; on a
    // bare X server there is none and the client area is the whole window.
    // A maximised window's size is the window manager's, whatever its frame.
    new WindowFrame(this, [this] {
        if (isVisible() && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            fitToFrame(WindowFrame::margins(*this, unscaled));
    });
}

void TForm4::PaginaOrizzontale1Click()
{
    switchLayout();
}

void TForm4::closeEvent(QCloseEvent *event)
{
    event->accept();
    switchLayout();
}

void TForm4::setVisible(bool visible)
{
    // Fitted before it is mapped to the frame it will likely get, the window need not
    // change size once framed, and keeps its frame's stored position.
    if (visible && !isVisible())
        fitToFrame(WindowFrame::expected(*this, unscaled));
    PageWindow::setVisible(visible);
}

void TForm4::showEvent(QShowEvent *event)
{
    PageWindow::showEvent(event);
    // Platforms that know the frame as soon as the window is shown send no news of it.
    if (const QMargins frame = WindowFrame::margins(*this, unscaled); !frame.isNull())
        fitToFrame(frame);
}

void TForm4::fitToFrame(const QMargins &frame)
{
    if (frame == m_fittedFrame)
        return;
    const QMargins growth = frame - m_fittedFrame;
    resize(size().shrunkBy(growth));
    m_fittedFrame = frame;
}
