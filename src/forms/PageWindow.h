#pragma once

#include "CommandRunner.h"
#include "page/PageEditor.h"
#include "print/PdfJpegPicture.h"
#include "print/PrintScale.h"
#include "print/PrintablePage.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class CurrentPrinter;
class ErrorDisplay;
class Page;
class PageDialogs;
class PageView;
class PrintCommands;
class PrinterDialogs;
class QAction;
class QMenu;
struct PageLayout;

// What the two page windows share: the page as client area, the main menu and the
// picture popup menu, and the commands they run on this window's page.
class PageWindow : public QMainWindow
{
    Q_OBJECT

public:
    // What the program hands every page window: the error display, the one current
    // printer, the Info dialog, and the makers of the window's own dialogs.
    struct Services
    {
        ErrorDisplay &errors;
        CurrentPrinter &printer;
        // Shows the Info dialog over the page window that asks for it.
        std::function<void(QWidget &window)> showInfo;
        std::function<std::unique_ptr<PageDialogs>(QWidget &window)> makeDialogs;
        std::function<std::unique_ptr<PrinterDialogs>(QWidget &window)> makePrinterDialogs;
    };

    PageWindow(const PageLayout &layout, PrintScale printScale, const Services &services);
    ~PageWindow() override;

    Page &page() const;
    PageView &view() const { return *m_view; }
    QMenu &popupMenu() const { return *m_popupMenu; }

    // The window this one's layout switch shows.
    void setOtherLayout(PageWindow *other) { m_otherLayout = other; }

    // Asks for a file name, renders the page picture into Image2 and writes it; the page
    // is then no longer modified. False, with nothing done, when the dialog is cancelled.
    bool SavePagePicture();

    void Anno1Click();
    void InserisciImmagine1Click();
    void Salva1Click();
    void Stampa1Click();
    void Impostastampante1Click();
    void Esci1Click();
    void FontTitolo1Click();
    void ColoreTitolo1Click();
    void FontTesto1Click();
    void ColoreTesto1Click();
    void Mesicoloresfondogriglia1Click();
    void ColoreSfondo1Click();
    void Info1Click();
    void ImmagineOriginale1Click();
    void AdattaImmagine1Click();
    void CancellaImmagine1Click();

Q_SIGNALS:
    // The program is to end with this exit status.
    void exitRequested(int status);

protected:
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Shows the other layout's window and hides this one.
    void switchLayout();
    // Offers to save each modified page before the program ends: this window's page
    // first, then the other one with its window shown. False when the user cancelled a
    // save dialog after Yes: the program then runs on with that page still modified.
    bool offerToSaveBeforeEnd();
    // The first item of the "Opzioni" menu, which differs between the layouts.
    void addLayoutSwitch(const char *name, const QString &caption, std::function<void()> handler);
    const CommandRunner &commands() const { return m_commands; }

private:
    // The save prompt for this window's page, when it is modified; false only when the
    // user agreed to save and then cancelled the save dialog.
    bool offerToSave();
    // The client area as the print commands put it on paper.
    PrintablePage pageToPrint() const;
    void createMenus();
    QAction *addCommand(QWidget &menu, const char *name, const QString &caption, std::function<void()> handler);

    CommandRunner m_commands;
    std::function<void(QWidget &window)> m_showInfo;
    PageView *m_view;
    PageEditor m_editor;
    std::unique_ptr<PageDialogs> m_dialogs;
    std::unique_ptr<PrinterDialogs> m_printerDialogs;
    std::unique_ptr<PrintCommands> m_printCommands;
    QMenu *m_optionsMenu = nullptr;
    QMenu *m_popupMenu = nullptr;
    PageWindow *m_otherLayout = nullptr;
    // The active control when the window was hidden.
    QPointer<QWidget> m_activeControl;
    // The frame picture's own JPEG data, which printing puts on paper in place of the
    // decoded pixels; none for a BMP or a JPEG that PDF readers would not take whole.
    std::optional<PdfJpegPicture> m_framePhoto;
};
