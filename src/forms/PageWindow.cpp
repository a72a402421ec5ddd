/*
 * Builds a page window's menus and turns each item into an action on the window's page. An item
 * runs its handler through the command runner, so a failure the handler lets out is shown there
 * and ends only that command. Handlers ask through the window's dialogs, where an empty answer
 * means no change, and pass the answer to the page editor. The frame picture's JPEG data is kept
 * beside the page, and must change together with the picture because printing uses it. Saving
 * clears the page's modified flag, which the prompts before the program ends consult.
 */
#include "PageWindow.h"

#include "ErrorDisplay.h"
#include "PageDialogs.h"
#include "pictures/PictureFile.h"
#include "page/Page.h"
#include "page/PageDrawing.h"
#include "page/PageView.h"
#include "page/PictureBox.h"
#include "page/monthgrid/Ccalendr.h"
#include "print/PrintCommands.h"
#include "print/PrinterDialogs.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QMenuBar>
#include <QShortcut>

// Members are initialised in the order the header declares them: the editor needs the view's page,
// and the print commands need the printer dialogs, so those declarations must keep their order.
// The print commands get a function rather than a page, so that each request builds it from the
// current state.
PageWindow::PageWindow(const PageLayout &layout, PrintScale printScale, const Services &services)
    : m_commands(services.errors),
      m_showInfo(services.showInfo),
      m_view(new PageView(layout, this)),
      m_editor(m_view->page()),
      m_dialogs(services.makeDialogs(*this)),
      m_printerDialogs(services.makePrinterDialogs(*this)),
      m_printCommands(std::make_unique<PrintCommands>(services.printer, *m_printerDialogs,
                                                      [this] { return pageToPrint(); },
                                                      printScale, logicalDpiY()))
{
    setWindowTitle(QStringLiteral("Mesario"));
    setCentralWidget(m_view);
    // Must run before the connection below, which uses m_popupMenu as its context object.
    createMenus();
    connect(&page(), &Page::pictureMenuRequested, m_popupMenu, [this](const QPoint &at) { m_popupMenu->popup(at); });
    // Shift+F10 asks for the menu from the keyboard as the Menu key does.
    auto *menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    // sendEvent delivers the request before it returns, so the event can live on the stack. It
    // goes to the focused widget, or to the page when nothing has the focus.
    connect(menuKey, &QShortcut::activated, this, [this] {
        QWidget *target = focusWidget() ? focusWidget() : &page();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        QCoreApplication::sendEvent(target, &request);
    });
    // The first tab stop, January's grid, is the window's active control from the start.
    page().grid(1).setFocus();
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
PageWindow::~PageWindow() = default;

Page &PageWindow::page() const
{
    return m_view->page();
}

QAction *PageWindow::addCommand(QWidget &menu, const char *name, const QString &caption, std::function<void()> handler)
{
    auto *action = new QAction(caption, &menu);
    action->setObjectName(QLatin1String(name));
    // The result of run is dropped: the runner has already shown the failure. Calling a Click
    // method directly bypasses this and lets its exceptions reach the caller.
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] { m_commands.run(handler); });
    menu.addAction(action);
    return action;
}

void PageWindow::createMenus()
{
    auto *fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("File1"));
    addCommand(*fileMenu, "Anno1", QStringLiteral("&Anno"), [this] { Anno1Click(); });
    addCommand(*fileMenu, "InserisciImmagine1", QStringLiteral("&Inserisci Immagine"), [this] { InserisciImmagine1Click(); });
    addCommand(*fileMenu, "Salva1", QStringLiteral("&Salva"), [this] { Salva1Click(); });
    addCommand(*fileMenu, "Stampa1", QStringLiteral("Sta&mpa"), [this] { Stampa1Click(); });
    addCommand(*fileMenu, "Impostastampante1", QStringLiteral("Im&posta stampante"), [this] { Impostastampante1Click(); });
    addCommand(*fileMenu, "Esci1", QStringLiteral("&Esci"), [this] { Esci1Click(); });

    m_optionsMenu = menuBar()->addMenu(QStringLiteral("&Opzioni"));
    m_optionsMenu->setObjectName(QStringLiteral("Opzioni1"));
    addCommand(*m_optionsMenu, "FontTitolo1", QStringLiteral("&Anno: font carattere"), [this] { FontTitolo1Click(); });
    addCommand(*m_optionsMenu, "ColoreTitolo1", QStringLiteral("Anno: &colore sfondo"), [this] { ColoreTitolo1Click(); });
    addCommand(*m_optionsMenu, "FontTesto1", QStringLiteral("&Mesi: font carattere"), [this] { FontTesto1Click(); });
    addCommand(*m_optionsMenu, "ColoreTesto1", QStringLiteral("Mesi: colore sfondo &nomi"), [this] { ColoreTesto1Click(); });
    addCommand(*m_optionsMenu, "Mesicoloresfondogriglia1", QStringLiteral("Mesi: colore sfondo &griglia"),
               [this] { Mesicoloresfondogriglia1Click(); });
    addCommand(*m_optionsMenu, "ColoreSfondo1", QStringLiteral("Colore &Sfondo base"), [this] { ColoreSfondo1Click(); });

    addCommand(*menuBar(), "Info1", QStringLiteral("I&nfo"), [this] { Info1Click(); });

    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    const QList<QAction *> pictureItems{
        addCommand(*m_popupMenu, "ImmagineOriginale1", QStringLiteral("Immagine &Originale"), [this] { ImmagineOriginale1Click(); }),
        addCommand(*m_popupMenu, "AdattaImmagine1", QStringLiteral("&Adatta Immagine"), [this] { AdattaImmagine1Click(); }),
        addCommand(*m_popupMenu, "CancellaImmagine1", QStringLiteral("&Cancella Immagine"), [this] { CancellaImmagine1Click(); })};
    // The list is captured by value because it is local to this method, while the connection
    // outlives it.
    connect(&page().state(), &PageState::pictureMenuEnabledChanged, this, [pictureItems](bool enabled) {
        for (QAction *item : pictureItems)
            item->setEnabled(enabled);
    });
}

void PageWindow::addLayoutSwitch(const char *name, const QString &caption, std::function<void()> handler)
{
    // Taken before addCommand appends the new item; insertAction then moves that item from the end
    // to the front. A second switch added later would stand above the first.
    QAction *first = m_optionsMenu->actions().value(0);
    QAction *item = addCommand(*m_optionsMenu, name, caption, std::move(handler));
    m_optionsMenu->insertAction(first, item);
}

// Needs setOtherLayout to have been called with a window. The other window is shown before this
// one is hidden, so one of the two stays visible throughout.
void PageWindow::switchLayout()
{
    m_otherLayout->show();
    m_otherLayout->raise();
    m_otherLayout->activateWindow();
    hide();
}

void PageWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    // Held in a QPointer, so a control deleted while the window is hidden reads as null and
    // showEvent leaves the focus alone.
    m_activeControl = focusWidget();
}

void PageWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The window manager may activate a window after it has been hidden; Qt then finds
    // the active control hidden and moves the focus on to the next one. The active grid
    // is part of the page, so the window takes back the one it had.
    if (m_activeControl)
        m_activeControl->setFocus();
}

bool PageWindow::SavePagePicture()
{
    const std::optional<PictureFileChoice> choice = m_dialogs->askPageFileName();
    if (!choice)
        return false;
    PictureBox &holder = page().Image2();
    holder.setPicture(m_view->CapturePagePicture());
    PictureFile::writePagePicture(holder.picture(), *choice);
    // Reached only when the write has returned: if it throws, the page still counts as modified
    // and will be offered for saving again.
    page().state().setModified(false);
    return true;
}

bool PageWindow::offerToSave()
{
    // An unmodified page is not asked about. Answering No also returns true but leaves the
    // modified flag set, so a later exit asks again.
    if (!page().state().modified() || !m_dialogs->askSaveChanges())
        return true;
    return SavePagePicture();
}

// Cancelling the first save dialog ends the matter before the other page is asked about. An
// exception from saving also passes through here, so Esci1Click does not emit exitRequested.
bool PageWindow::offerToSaveBeforeEnd()
{
    if (!offerToSave())
        return false;
    // The renderer's window stands alone.
    if (!m_otherLayout || !m_otherLayout->page().state().modified())
        return true;
    // The user answers for the page in view.
    switchLayout();
    // If this save is cancelled, the other window stays in view and this one hidden.
    return m_otherLayout->offerToSave();
}

void PageWindow::Anno1Click()
{
    if (const std::optional<QString> typed = m_dialogs->askYear())
        m_editor.chooseYear(*typed);
}

void PageWindow::InserisciImmagine1Click()
{
    const std::optional<PictureFileChoice> choice = m_dialogs->askPictureToInsert();
    if (!choice)
        return;
    // Whatever goes wrong, the user hears one message and the page stays as it was.
    try {
        // Everything that reads the file comes before the first change to the page, so a file that
        // fails to load leaves both the old picture and its JPEG data in place.
        const QImage picture = PictureFile::read(*choice, PictureFile::eightBitDisplay());
        // A display of few colours shows the picture quantised, and so it is printed.
        std::optional<PdfJpegPicture> photo =
            PictureFile::eightBitDisplay() ? std::nullopt : PdfJpegPicture::fromFile(choice->fileName);
        m_editor.insertPicture(picture, choice->fileName);
        // Assigned even when empty: after a JPEG is replaced by a BMP, the old data would
        // otherwise still be printed in the frame.
        m_framePhoto = std::move(photo);
    } catch (...) {
        m_dialogs->showLoadFailure();
    }
}

void PageWindow::Salva1Click()
{
    SavePagePicture();
}

PrintablePage PageWindow::pageToPrint() const
{
    PrintablePage printable{m_view->viewport()->size(), {}, m_framePhoto};
    // The placeholder is stored inside the lambda, so the pointer handed to the drawing stays
    // valid for as long as the function is kept. The view is captured through this and drawn as it
    // is when the function is called, so the window must outlive the printable page.
    if (m_framePhoto)
        printable.draw = [this, standIn = m_framePhoto->placeholder()](QPainter &painter) {
            PageDrawing::draw(painter, *m_view, &standIn);
        };
    else
        printable.draw = [this](QPainter &painter) { PageDrawing::draw(painter, *m_view); };
    return printable;
}

void PageWindow::Stampa1Click()
{
    m_printCommands->Stampa1Click();
}

void PageWindow::Impostastampante1Click()
{
    m_printCommands->Impostastampante1Click();
}

void PageWindow::Esci1Click()
{
    // Only announces the exit; ending the program is left to whoever is connected to the signal.
    if (offerToSaveBeforeEnd())
        Q_EMIT exitRequested(1);
}

void PageWindow::FontTitolo1Click()
{
    // The title and month commands share one font dialog, and the colour commands one colour
    // dialog, so each starts from the last value chosen in any of them.
    if (const std::optional<TFont> font = m_dialogs->askFont())
        m_editor.setTitleFont(*font);
}

void PageWindow::ColoreTitolo1Click()
{
    if (const std::optional<TColor> colour = m_dialogs->askColour())
        m_editor.setTitleColour(*colour);
}

void PageWindow::FontTesto1Click()
{
    if (const std::optional<TFont> font = m_dialogs->askFont())
        m_editor.setMonthFont(*font);
}

void PageWindow::ColoreTesto1Click()
{
    if (const std::optional<TColor> colour = m_dialogs->askColour())
        m_editor.setMonthNameColour(*colour);
}

void PageWindow::Mesicoloresfondogriglia1Click()
{
    if (const std::optional<TColor> colour = m_dialogs->askColour())
        m_editor.setGridColour(*colour);
}

void PageWindow::ColoreSfondo1Click()
{
    if (const std::optional<TColor> colour = m_dialogs->askColour())
        m_editor.setBaseColour(*colour);
}

void PageWindow::Info1Click()
{
    m_showInfo(*this);
}

void PageWindow::ImmagineOriginale1Click()
{
    // Changes only how the picture is shown, so m_framePhoto stays as it is here and in
    // AdattaImmagine1Click.
    m_editor.showPictureAtOwnSize();
}

void PageWindow::AdattaImmagine1Click()
{
    m_editor.fitPicture();
}

void PageWindow::CancellaImmagine1Click()
{
    m_editor.removePicture();
    // Without this, pageToPrint would still hand the removed picture's JPEG data to the print
    // commands.
    m_framePhoto.reset();
}
