// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageWindows.h"
#include "TestMain.h"

#include "forms/Unit2.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/monthgrid/Ccalendr.h"

#include <QLabel>

namespace {

// A dark scheme as qt6ct's "darker" gives it.
QPalette darkScheme()
{
    QPalette dark(QColor(0x42, 0x42, 0x45), QColor(0x22, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
    dark.setColor(QPalette::HighlightedText, QColor(0xf9, 0xf9, 0xf9));
    return dark;
}

// The page window of the layout once shown and settled at its size.
const PageView &shownView(PageWindows &windows, bool landscape)
{
    PageWindow &window = windows.show(landscape);
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("the page window was never exposed");
    QCoreApplication::processEvents();
    return window.view();
}

QImage pagePicture(PageWindows &windows, bool landscape)
{
    return shownView(windows, landscape).CapturePagePicture();
}

} // namespace

// The page is a document: its desktop colours are the standard light ones under any
// scheme, also when the scheme changes while the program runs; the Info dialog follows
// the desktop.
class TestColourSchemes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { applyFixedLook(); }

    void pageIgnoresTheScheme_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait") << false;
        QTest::newRow("landscape") << true;
    }

    void pageIgnoresTheScheme()
    {
        QFETCH(bool, landscape);
        QImage light;
        {
            PageWindows windows;
            light = pagePicture(windows, landscape);
        }
        QApplication::setPalette(darkScheme());
        PageWindows windows;
        QCOMPARE(pagePicture(windows, landscape), light);
    }

    void schemeChangeLeavesThePage_data() { pageIgnoresTheScheme_data(); }

    void schemeChangeLeavesThePage()
    {
        QFETCH(bool, landscape);
        PageWindows windows;
        const PageView &view = shownView(windows, landscape);
        const QImage before = view.CapturePagePicture();
        QApplication::setPalette(darkScheme());
        QCoreApplication::processEvents();
        QCOMPARE(view.CapturePagePicture(), before);
        QCOMPARE(windows.form1->page().grid(1).palette().color(QPalette::Base), QColor(Qt::white));
        // The window round the page follows the desktop.
        QCOMPARE(windows.form1->palette().color(QPalette::Window), darkScheme().color(QPalette::Window));
    }

    void infoDialogFollowsTheScheme()
    {
        TForm2 info;
        QCOMPARE(info.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
        QApplication::setPalette(darkScheme());
        QCoreApplication::processEvents();
        QCOMPARE(info.palette().color(QPalette::Window), darkScheme().color(QPalette::Button));
        const QLabel *version = info.findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(version);
        QCOMPARE(version->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
};

ALMAVERA_TEST_MAIN(TestColourSchemes)

#include "tst_colourschemes.moc"
