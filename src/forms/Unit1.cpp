/*
 * Sets up the portrait page window and ties its closing to the end of the program. A close request
 * reaches closeEvent, which asks FormClose; that runs the save offer as a command, and only a true
 * answer lets exitRequested go out.
 */
#include "Unit1.h"

#include "desktop/NoMaximise.h"
#include "page/PageLayout.h"

#include <QCloseEvent>
#include <QMenuBar>

TForm1::TForm1(const Services &services)
    : PageWindow(PageLayout::portrait(), PrintScale::poPrintToFit, services)
{
    setObjectName(QStringLiteral("Form1"));
    // Both page windows are titled "Mesario"; a screen reader tells them apart by this.
    setAccessibleDescription(QStringLiteral("Pagina verticale"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    new NoMaximise(this);
    addLayoutSwitch("PaginaVerticale1", QStringLiteral("Pagina Orizzontale"), [this] { PaginaVerticale1Click(); });
    resize(492, 692 + menuBar()->sizeHint().height());
    move(350, -3);
}

void TForm1::PaginaVerticale1Click()
{
    switchLayout();
}

bool TForm1::FormClose()
{
    // Starts false so that the window stays open if the command ends before the offer has returned
    // its answer.
    bool closes = false;
    commands().run([this, &closes] { closes = offerToSaveBeforeEnd(); });
    return closes;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT exitRequested(0);
}
