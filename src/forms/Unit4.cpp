#include "Unit4.h"

#include "page/PageLayout.h"

#include <QCloseEvent>

namespace {

// The landscape window's size is that of the whole window, frame included.
constexpr QSize outerSize(746, 512);

} // namespace

TForm4::TForm4(const Services &services)
    : PageWindow(PageLayout::landscape(), PrintScale::poProportional, services)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    addLayoutSwitch("PaginaOrizzontale1", QStringLiteral("Pagina Verticale"), [this] { PaginaOrizzontale1Click(); });
    resize(outerSize);
    move(235, 107);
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

void TForm4::showEvent(QShowEvent *event)
{
    PageWindow::showEvent(event);
    if (m_outerSizeFitted)
        return;
    m_outerSizeFitted = true;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!frame.isEmpty())
        resize(outerSize - frame);
}
