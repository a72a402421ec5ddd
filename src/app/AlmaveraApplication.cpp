#include "AlmaveraApplication.h"

#include "forms/QtPageDialogs.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit4.h"
#include "pictures/PictureFile.h"
#include "page/Failure.h"
#include "print/QtPrinterDialogs.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>

AlmaveraApplication::AlmaveraApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("almavera"));
    setApplicationVersion(QStringLiteral("1.20"));
    // Ties the windows (WM_CLASS "almavera", the desktop file name) to the desktop entry.
    setDesktopFileName(QStringLiteral("io.github.almavera.Almavera"));
    // Qt's own dialogs and message-box buttons speak the user's language; the program's
    // own texts, the year box's buttons included, are literals and stay as they are.
    if (m_qtTranslations.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTranslations);
    // The few texts the program adds to Qt's dialogs follow them.
    if (m_ownTranslations.load(QLocale(), QStringLiteral("almavera"), QStringLiteral("_"),
                               QStringLiteral(":/translations")))
        installTranslator(&m_ownTranslations);
    setWindowIcon(QIcon(QStringLiteral(":/forms/almavera-32.png")));
    // The main window's close ends the program, whichever windows are still open.
    setQuitOnLastWindowClosed(false);
    // The display's depth is read once, before any window exists, for the whole run.
    PictureFile::eightBitDisplay();
}

AlmaveraApplication::~AlmaveraApplication() = default;

void AlmaveraApplication::createWindows()
{
    const PageWindow::Services services{
        m_errors,
        m_printer,
        [this](QWidget &window) { m_form2->showFor(window); },
        [](QWidget &window) { return std::make_unique<QtPageDialogs>(&window); },
        // The main window is the first one made: while it is being made, it is the window itself.
        [this](QWidget &window) { return std::make_unique<QtPrinterDialogs>(&window, m_form1 ? m_form1.get() : &window); },
    };
    m_form1 = std::make_unique<TForm1>(services);
    m_form2 = std::make_unique<TForm2>();
    m_form4 = std::make_unique<TForm4>(services);
    m_form1->setOtherLayout(m_form4.get());
    m_form4->setOtherLayout(m_form1.get());
    for (PageWindow *window : {static_cast<PageWindow *>(m_form1.get()), static_cast<PageWindow *>(m_form4.get())})
        connect(window, &PageWindow::exitRequested, this, &QCoreApplication::exit);
    connect(this, &QGuiApplication::commitDataRequest, this, &AlmaveraApplication::commitData);
}

void AlmaveraApplication::commitData(QSessionManager &manager)
{
    // Without leave to ask, nothing can be offered; the page stays as it is.
    if (!m_form1 || !manager.allowsInteraction())
        return;
    const bool closed = m_form1->close();
    manager.release();
    if (!closed)
        manager.cancel();
}

int AlmaveraApplication::run()
{
    try {
        createWindows();
        m_form1->show();
        return exec();
    } catch (const Failure &failure) {
        m_errors.showError(failure.message());
    } catch (const std::exception &failure) {
        m_errors.showError(QString::fromUtf8(failure.what()));
    }
    return 0;
}
