// SPDX-License-Identifier: GPL-3.0-or-later
#include "Desktop.h"
#include "PageWindows.h"
#include "ScreenGrab.h"
#include "TestMain.h"

#include "page/Page.h"
#include "page/PictureBox.h"

#include <QPainter>
#include <QTemporaryDir>

namespace {

enum class Picture { None, OwnSize, Fitted };

// Wider and taller than the frame, with detail everywhere, so that cutting, centring and
// stretching each show in every row and column.
QImage photo()
{
    QImage image(450, 300, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 255) / 449, (y * 255) / 299, ((x ^ y) & 1) ? 40 : 220));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawLine(0, 0, 449, 299);
    painter.drawEllipse(100, 50, 250, 200);
    return image;
}

// A plain top-level window that hides part of the screen.
class Cover : public QWidget
{
public:
    explicit Cover(const QRect &geometry) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, colour());
        setPalette(palette);
        setGeometry(geometry);
    }
    static QColor colour() { return QColor(0x12, 0x34, 0x56); }
};

} // namespace

Q_DECLARE_METATYPE(Picture)

// What a page window shows on the X server is its page picture, pixel for pixel, and the
// page picture does not depend on what the screen shows.
class TestScreenPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_photo = m_dir.filePath(QStringLiteral("photo.bmp"));
        QVERIFY(photo().save(m_photo, "BMP"));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void screenShowsThePagePicture_data() { pageRows(); }

    void screenShowsThePagePicture()
    {
        PageWindows windows;
        PageWindow &window = prepare(windows);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE_WITH_TIMEOUT(ScreenGrab::mismatch(ScreenGrab::screenPart(ScreenGrab::clientArea(window)),
                                                       window.view().CapturePagePicture()),
                                  QString(), 5000);
    }

    void coveredWindow_data() { pageRows(); }

    // Another window over the page changes the screen, never the page picture; once it
    // is gone the page is repainted as it was.
    void coveredWindow()
    {
        PageWindows windows;
        PageWindow &window = prepare(windows);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect client = ScreenGrab::clientArea(window);
        QTRY_COMPARE_WITH_TIMEOUT(ScreenGrab::mismatch(ScreenGrab::screenPart(client), window.view().CapturePagePicture()),
                                  QString(), 5000);
        const QImage visible = window.view().CapturePagePicture();

        {
            Cover cover(client.adjusted(40, 60, -40, -60));
            cover.show();
            QVERIFY(QTest::qWaitForWindowExposed(&cover));
            QTRY_COMPARE(ScreenGrab::screenPart(client).pixelColor(client.width() / 2, client.height() / 2),
                         Cover::colour());
            QCOMPARE(window.view().CapturePagePicture(), visible);
        }
        QTRY_COMPARE_WITH_TIMEOUT(ScreenGrab::mismatch(ScreenGrab::screenPart(client), visible), QString(), 5000);
    }

    void windowPartlyOffTheScreen_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QPoint>("shift");
        QTest::newRow("portrait, left and top off") << true << QPoint(-600, -300);
        QTest::newRow("portrait, right and bottom off") << true << QPoint(1000, 800);
        QTest::newRow("landscape, left off") << false << QPoint(-500, 0);
        QTest::newRow("landscape, right and bottom off") << false << QPoint(1100, 900);
    }

    // The page picture of a window partly off the screen is the one it has fully on the
    // screen; the part still on the screen shows the same pixels.
    void windowPartlyOffTheScreen()
    {
        QFETCH(bool, portrait);
        QFETCH(QPoint, shift);
        PageWindows windows;
        PageWindow &window = windows.show(!portrait);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Desktop::waitUntilFramed(window.winId());
        windows.dialogs(!portrait).picturesToInsert.push_back(PictureFileChoice{m_photo, false});
        window.InserisciImmagine1Click();
        QVERIFY(window.page().Image1().hasPicture());
        const QPoint home = window.pos();
        QTRY_COMPARE_WITH_TIMEOUT(ScreenGrab::mismatch(ScreenGrab::screenPart(ScreenGrab::clientArea(window)),
                                                       window.view().CapturePagePicture()),
                                  QString(), 5000);
        const QImage visible = window.view().CapturePagePicture();

        window.move(home + shift);
        QTRY_COMPARE(window.pos(), home + shift);
        QCOMPARE(window.view().CapturePagePicture(), visible);
        const QRect client = ScreenGrab::clientArea(window);
        const QRect onScreen = client & QGuiApplication::primaryScreen()->geometry();
        QVERIFY(!onScreen.isEmpty());
        QVERIFY(onScreen != client);
        QTRY_COMPARE_WITH_TIMEOUT(ScreenGrab::mismatch(ScreenGrab::screenPart(client),
                                                       visible.copy(onScreen.translated(-client.topLeft()))),
                                  QString(), 5000);

        // Back on the screen, the part that was off it is painted as the page picture.
        window.move(home);
        QTRY_COMPARE_WITH_TIMEOUT(ScreenGrab::mismatch(ScreenGrab::screenPart(ScreenGrab::clientArea(window)), visible),
                                  QString(), 5000);
    }

private:
    void pageRows()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<Picture>("picture");
        for (bool portrait : {true, false}) {
            const char *layout = portrait ? "portrait" : "landscape";
            QTest::addRow("%s", layout) << portrait << Picture::None;
            QTest::addRow("%s, picture at its own size", layout) << portrait << Picture::OwnSize;
            QTest::addRow("%s, picture fitted", layout) << portrait << Picture::Fitted;
        }
    }

    // The page window of the row, shown, with the row's picture.
    PageWindow &prepare(PageWindows &windows)
    {
        QFETCH(bool, portrait);
        QFETCH(Picture, picture);
        PageWindow &window = windows.show(!portrait);
        // Under a window manager a window takes its size once framed: the landscape one,
        // shown before the manager has framed the portrait one, does so a moment later.
        Desktop::waitUntilFramed(window.winId());
        if (picture != Picture::None) {
            windows.dialogs(!portrait).picturesToInsert.push_back(PictureFileChoice{m_photo, false});
            window.InserisciImmagine1Click();
            if (picture == Picture::Fitted)
                window.AdattaImmagine1Click();
        }
        return window;
    }

    QTemporaryDir m_dir;
    QString m_photo;
};

ALMAVERA_TEST_MAIN(TestScreenPicture)
#include "tst_screenpicture.moc"
