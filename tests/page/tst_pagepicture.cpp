// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownPage.h"
#include "TestMain.h"

#include "page/ElementStyle.h"
#include "page/FontLineHeight.h"
#include "page/LabelText.h"
#include "page/PageLabel.h"
#include "page/PagePanel.h"
#include "page/PictureBox.h"
#include "page/monthgrid/Ccalendr.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// A picture whose every column has its own colour, so a pixel tells its source column.
QImage columnCodedPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // The low byte of the column goes to red and the high byte to green, so columns past 255 stay
    // distinct: column 300 becomes (44, 1, 77). The constant blue of 77 keeps the picture apart
    // from silver, white and black.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            picture.setPixel(x, y, qRgb(x & 0xFF, x >> 8, 77));
    return picture;
}

QRgb rgb(TColor colour)
{
    // QColor::rgb() sets alpha to 255, as does pixel() on an RGB32 image, so the two values can be
    // compared directly.
    return colour.resolve().rgb();
}

bool rowHasOnly(const QImage &image, int y, int fromX, int toX, QRgb colour)
{
    // Both ends are included, so callers pass the last column and not the width. An empty range
    // counts as a match.
    for (int x = fromX; x <= toX; ++x)
        if (image.pixel(x, y) != colour)
            return false;
    return true;
}

} // namespace

// Lets a TFont be stored in a QVariant, which a test table's column needs. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(TFont)

class TestPagePicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void portraitPictureSize()
    {
        ShownPage shown(PageLayout::portrait(), ShownPage::portraitClient());
        const QImage picture = shown.capture();
        // The picture has the size of the client area, not of the page's contents: Panel1 reaches
        // to column 498 and is cut at 492.
        QCOMPARE(picture.size(), QSize(492, 692));
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        // The corner lies outside both panels, so it shows the page's own white.
        QCOMPARE(picture.pixel(0, 0), rgb(clWhite));
    }

    void landscapeBevel_data()
    {
        // Panel1 starts at (0, 0) and is 737 by 457, so its last column is 736 and its last row
        // 456. The bevel is one pixel wide, as (1, 1) is already plain. Where a light and a dark
        // edge meet, at the top right and bottom left, the shadow wins. The frame covers columns
        // 160 to 579 from row 24 on, which gives its two points.
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("role");
        QTest::newRow("top row") << QPoint(300, 0) << "highlight";
        QTest::newRow("left column") << QPoint(0, 300) << "highlight";
        QTest::newRow("top-left corner") << QPoint(0, 0) << "highlight";
        QTest::newRow("right column") << QPoint(736, 300) << "shadow";
        QTest::newRow("bottom row") << QPoint(300, 456) << "shadow";
        QTest::newRow("top-right corner") << QPoint(736, 0) << "shadow";
        QTest::newRow("bottom-left corner") << QPoint(0, 456) << "shadow";
        QTest::newRow("inside") << QPoint(1, 1) << "page";
        QTest::newRow("beyond the panel") << QPoint(740, 300) << "page";
        QTest::newRow("frame's own bevel") << QPoint(300, 24) << "highlight";
        QTest::newRow("frame's own shadow") << QPoint(579, 100) << "shadow";
    }

    void landscapeBevel()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, role);
        ShownPage shown(PageLayout::landscape(), ShownPage::landscapeClient());
        const QImage picture = shown.capture();
        // Any other role means white, which serves both inside Panel1 and beyond it because panel
        // and page have the same colour.
        const QRgb expected = role == QLatin1String("highlight") ? rgb(clBtnHighlight)
            : role == QLatin1String("shadow")                     ? rgb(clBtnShadow)
                                                                  : rgb(clWhite);
        QCOMPARE(QColor(picture.pixel(at)), QColor(expected));
    }

    void captionBand_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("portrait") << "portrait";
        QTest::newRow("landscape") << "landscape";
    }

    // The frame's caption lies within rows 133 … 145 of the frame, in both layouts.
    void captionBand()
    {
        QFETCH(QString, layout);
        const bool portrait = layout == QLatin1String("portrait");
        ShownPage shown(portrait ? PageLayout::portrait() : PageLayout::landscape(),
                        portrait ? ShownPage::portraitClient() : ShownPage::landscapeClient());
        const PagePanel &frame = shown.page().Panel2();
        // The 13 rows are centred in the frame's 280: 267 rows remain, 133 above and 134 below.
        // QRect's bottom() is the last row inside, hence 145.
        QCOMPARE(frame.captionBand().top(), 133);
        QCOMPARE(frame.captionBand().bottom(), 145);
        // The frame is a direct child of the page, so its geometry is already in the picture's
        // coordinates.
        const QImage picture = shown.capture().copy(frame.geometry());
        bool textSeen = false;
        // The two outermost rows and columns are left out so that a bevel is not taken for caption
        // pixels.
        for (int y = 2; y < 278; ++y) {
            const bool plain = rowHasOnly(picture, y, 2, 417, rgb(clSilver));
            if (y < 133 || y > 145)
                QVERIFY2(plain, qPrintable(QStringLiteral("caption pixels in row %1").arg(y)));
            textSeen |= !plain;
        }
        // Without this a frame that draws no caption at all would pass.
        QVERIFY(textSeen);
    }

    void pictureAtOwnSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("firstSourceColumn");
        QTest::addColumn<int>("firstFrameColumn");
        QTest::addColumn<int>("lastFrameColumn");
        // 423: one column cut on the left, two on the right. 417: one frame column on
        // the left, two on the right.
        QTest::newRow("423 wide") << 423 << 1 << 0 << 419;
        // The three spare columns are split with the smaller half on the left, so source columns 0
        // to 416 lie in frame columns 1 to 417, and 418 and 419 stay silver.
        QTest::newRow("417 wide") << 417 << 0 << 1 << 417;
        QTest::newRow("420 wide") << 420 << 0 << 0 << 419;
    }

    void pictureAtOwnSize()
    {
        QFETCH(int, width);
        QFETCH(int, firstSourceColumn);
        QFETCH(int, firstFrameColumn);
        QFETCH(int, lastFrameColumn);
        ShownPage shown(PageLayout::portrait(), ShownPage::portraitClient());
        shown.page().Image1().setPicture(columnCodedPicture(width, 100));
        const QImage frame = shown.capture().copy(shown.page().Panel2().geometry());
        // The picture's 100 rows are centred in 280 and cover rows 90 to 189. The sampled row 140
        // lies within the caption's band, so the test also shows that the picture is drawn over
        // the caption.
        const int top = (280 - 100) / 2;
        // Beside the picture the frame must be silver; within it each column must show its source
        // column unscaled. At a width of 423 the last frame column, 419, shows source column 420,
        // and columns 0, 421 and 422 are cut.
        for (int x = 0; x < 420; ++x) {
            const QRgb pixel = frame.pixel(x, top + 50);
            if (x < firstFrameColumn || x > lastFrameColumn)
                QCOMPARE(pixel, rgb(clSilver));
            else
                QCOMPARE(pixel, qRgb((x - firstFrameColumn + firstSourceColumn) & 0xFF,
                                     (x - firstFrameColumn + firstSourceColumn) >> 8, 77));
        }
        // The rows just above and just below the picture, 89 and 190, must be free of it.
        QCOMPARE(frame.pixel(200, top - 1), rgb(clSilver));
        QCOMPARE(frame.pixel(200, top + 100), rgb(clSilver));
    }

    void stretchedPictureCoversFrame_data()
    {
        // Only the names of the two layouts are needed, so the table of captionBand() is reused.
        captionBand_data();
    }

    // Stretched, any picture fills the whole frame, the landscape frame's bevel included,
    // each frame pixel one source pixel.
    void stretchedPictureCoversFrame()
    {
        QFETCH(QString, layout);
        const bool portrait = layout == QLatin1String("portrait");
        ShownPage shown(portrait ? PageLayout::portrait() : PageLayout::landscape(),
                        portrait ? ShownPage::portraitClient() : ShownPage::landscapeClient());
        PictureBox &image = shown.page().Image1();
        // 210 columns double exactly to 420, so frame column x shows source column x / 2. That is
        // at most 209, which is why green is 0 below.
        image.setPicture(columnCodedPicture(210, 3));
        image.setStretch(true);
        const QImage frame = shown.capture().copy(shown.page().Panel2().geometry());
        // The first and last rows and columns are where the landscape frame has its bevel, and row
        // 140 is where its caption lies. The stretched picture must hide both.
        for (int y : {0, 140, 279})
            for (int x = 0; x < 420; ++x)
                QCOMPARE(frame.pixel(x, y), qRgb(x / 2, 0, 77));
    }

    void stretchedTwoColourPicture_data()
    {
        QTest::addColumn<bool>("twoColour");
        QTest::addColumn<QRgb>("merged");
        QTest::newRow("two colours: black wins") << true << qRgb(0, 0, 0);
        QTest::newRow("true colour: one source pixel") << false << qRgb(255, 255, 255);
    }

    // Reduced, a two-colour picture keeps a black pixel from every merged pair of columns
    // and rows; any other picture takes one source pixel for each frame pixel.
    void stretchedTwoColourPicture()
    {
        QFETCH(bool, twoColour);
        QFETCH(QRgb, merged);
        // The picture is exactly twice the frame's 420 by 280, so every frame pixel stands for a
        // block of two by two source pixels.
        QImage picture(840, 560, QImage::Format_Indexed8);
        // An indexed image needs its colour table before setPixel(), which refuses an index
        // outside the table. Index 0 is black and 1 white.
        picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        // Only the lower right pixel of each block is black. Merging makes every frame pixel
        // black, while taking a single pixel gives the white expected for true colour.
        for (int y = 0; y < 560; ++y)
            for (int x = 0; x < 840; ++x)
                picture.setPixel(x, y, (x % 2 == 1 && y % 2 == 1) ? 0 : 1);
        // Converting the finished picture keeps every pixel's colour, so the two rows differ only
        // in how the picture is stored.
        if (!twoColour)
            picture = picture.convertToFormat(QImage::Format_RGB32);
        ShownPage shown(PageLayout::portrait(), ShownPage::portraitClient());
        shown.page().Image1().setPicture(picture);
        shown.page().Image1().setStretch(true);
        const QImage frame = shown.capture().copy(shown.page().Panel2().geometry());
        for (QPoint at : {QPoint(0, 0), QPoint(211, 97), QPoint(419, 279)})
            QCOMPARE(frame.pixel(at), merged);
    }

    void stretchedTwoColourMergesEachSourceOnce_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<bool>("alongRows");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("firstBlack");
        QTest::addColumn<int>("blackLines");
        QTest::addColumn<int>("shortestBlackRun");
        QTest::addColumn<int>("longestBlackRun");
        // Every 7th column (6, 13, … 839) or row black: each lands in one frame line of its own.
        QTest::newRow("reduced columns, 841 to 420") << QSize(841, 561) << false << 7 << 6 << 120 << 1 << 1;
        // Black rows 6, 13, … 559 are 80 in number. Seven source rows make about 3.5 frame rows,
        // so no two black rows touch and each run is one row long. As 561 is one more than twice
        // 280, the rows cannot all pair off evenly.
        QTest::newRow("reduced rows, 561 to 280") << QSize(841, 561) << true << 7 << 6 << 80 << 1 << 1;
        // Every 4th column black, 10.5 frame columns per source column: runs of 10 black
        // and 32 white.
        QTest::newRow("enlarged columns, 40 to 420") << QSize(40, 28) << false << 4 << 0 << 100 << 10 << 10;
        // 11.67 frame rows per source row: 12, 11, 12, 12, 11, 12 black rows.
        QTest::newRow("enlarged rows, 24 to 280") << QSize(40, 24) << true << 4 << 0 << 70 << 11 << 12;
    }

    // A stretched two-colour picture merges each source column and row into exactly one
    // frame column or row, black where any of its sources is.
    void stretchedTwoColourMergesEachSourceOnce()
    {
        QFETCH(QSize, pictureSize);
        QFETCH(bool, alongRows);
        QFETCH(int, period);
        QFETCH(int, firstBlack);
        QFETCH(int, blackLines);
        QFETCH(int, shortestBlackRun);
        QFETCH(int, longestBlackRun);
        QImage picture(pictureSize, QImage::Format_Mono);
        // The colour table gives the bits their meaning: fill(1) makes the picture white, and
        // setPixel() with 0 then draws the black lines.
        picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        picture.fill(1);
        for (int y = 0; y < pictureSize.height(); ++y)
            for (int x = 0; x < pictureSize.width(); ++x)
                if ((alongRows ? y : x) % period == firstBlack)
                    picture.setPixel(x, y, 0);
        ShownPage shown(PageLayout::portrait(), ShownPage::portraitClient());
        shown.page().Image1().setPicture(picture);
        shown.page().Image1().setStretch(true);
        const QImage frame = shown.capture().copy(shown.page().Panel2().geometry());

        // The black lines run right across the picture, so one line of pixels at right angles to
        // them is enough: down column 210 for rows, along row 140 for columns.
        const int length = alongRows ? 280 : 420;
        QList<int> blackRuns;
        int black = 0;
        // Counts the black pixels and the lengths of their unbroken runs. A source line merged
        // twice or dropped would change the total or a run's length.
        for (int i = 0; i < length; ++i) {
            const QRgb pixel = alongRows ? frame.pixel(210, i) : frame.pixel(i, 140);
            if (pixel != qRgb(0, 0, 0))
                continue;
            ++black;
            // A black pixel after another black one lengthens the current run; otherwise it starts
            // a new one. The first pixel has no predecessor and always appends, so last() is never
            // called on an empty list.
            if (i > 0 && (alongRows ? frame.pixel(210, i - 1) : frame.pixel(i - 1, 140)) == pixel)
                ++blackRuns.last();
            else
                blackRuns.append(1);
        }
        // This must come before the two run checks. A failed QCOMPARE leaves the function, and
        // each expected count is above zero, so the list is not empty when min_element() and
        // max_element() are dereferenced.
        QCOMPARE(black, blackLines);
        QCOMPARE(*std::min_element(blackRuns.begin(), blackRuns.end()), shortestBlackRun);
        QCOMPARE(*std::max_element(blackRuns.begin(), blackRuns.end()), longestBlackRun);
    }

    void wordWrapBreaksOnlyBetweenWords_data()
    {
        QTest::addColumn<QString>("caption");
        // The space available is given as a text whose measured width is used, which keeps the
        // rows independent of the font's actual metrics.
        QTest::addColumn<QString>("widthOf");
        QTest::addColumn<QStringList>("lines");
        // The line has room for the first word only, yet the caption is expected as one line
        // because it holds no blank.
        QTest::newRow("slashes") << "calendario/di/famiglia/2003" << "calendario"
                                 << QStringList{"calendario/di/famiglia/2003"};
        QTest::newRow("hyphens") << "anno-di-famiglia-bisestile" << "anno"
                                 << QStringList{"anno-di-famiglia-bisestile"};
        QTest::newRow("between the words only") << "calendario/di/famiglia anno-bisestile" << "calendario"
                                                << QStringList{"calendario/di/famiglia", "anno-bisestile"};
        // The width is exactly that of "aa bb", so a line just as wide as the limit must still
        // fit.
        QTest::newRow("words that fit share a line") << "aa bb cc dd" << "aa bb" << QStringList{"aa bb", "cc dd"};
        QTest::newRow("blanks at a break are dropped") << "calendario   famiglia" << "calendario"
                                                       << QStringList{"calendario", "famiglia"};
        QTest::newRow("everything fits") << "calendario di famiglia" << "calendario di famiglia"
                                         << QStringList{"calendario di famiglia"};
        // The width would hold both words on one line, so only the "\n" can cause the break.
        QTest::newRow("line break in the caption") << "di\nfamiglia" << "calendario di famiglia"
                                                   << QStringList{"di", "famiglia"};
    }

    // A word-wrapping label breaks its lines at blanks only, not after "/" or "-"; a word
    // wider than the line stays whole.
    void wordWrapBreaksOnlyBetweenWords()
    {
        QFETCH(QString, caption);
        QFETCH(QString, widthOf);
        QFETCH(QStringList, lines);
        const QFont font = TFont{QStringLiteral("MS Sans Serif"), -11, 1, clWindowText, 0}.toQFont();
        // Widths as a label that does not wrap measures one line.
        const auto widthOfLine = [&](const QString &line) { return LabelText(line, font, 0, false).widestLine(); };
        const LabelText laidOut(caption, font, widthOfLine(widthOf), true);
        // The lines' texts are not compared, only their number and the widest width. Blanks kept
        // at a break would show as a wider line.
        QCOMPARE(laidOut.lineCount(), lines.size());
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, widthOfLine(line));
        QCOMPARE(laidOut.widestLine(), widest);
    }

    void oneLineHeightForBandAndLabel_data()
    {
        QTest::addColumn<TFont>("font");
        QTest::addColumn<int>("lineHeight");
        // The window's font; 0 where only the equality counts.
        QTest::newRow("window font") << TFont{QStringLiteral("MS Sans Serif"), -11, 1, clWindowText, 0} << 13;
        QTest::newRow("large bold serif") << TFont{QStringLiteral("MS Serif"), -14, 0, clWindowText, TFont::Bold}
                                          << 0;
    }

    // The frame's caption band and a label in the same font are the same line high.
    void oneLineHeightForBandAndLabel()
    {
        QFETCH(TFont, font);
        QFETCH(int, lineHeight);
        ShownPage shown(PageLayout::landscape(), ShownPage::landscapeClient());
        PagePanel &frame = shown.page().Panel2();
        PageLabel &title = shown.page().Label1();
        ElementStyle::setFont(frame, font);
        ElementStyle::setFont(title, font);
        // The title's height is compared only after its width has been set again following the
        // change of font.
        shown.page().forceTitleWidth();
        QCOMPARE(title.height(), frame.captionBand().height());
        // With the window's font the height is pinned to 13 pixels, so an error shared by band and
        // label would still be noticed.
        if (lineHeight != 0)
            QCOMPARE(title.height(), lineHeight);
        title.setCaption(QStringLiteral("uno\ndue\ntre"));
        // Setting the caption alone must update the height. With the window's font three lines
        // make 39 pixels.
        QCOMPARE(title.height(), 3 * frame.captionBand().height());
    }

    void titleWrapping_data()
    {
        captionBand_data();
    }

    // A title wider than its band wraps at the band's width and grows by whole lines.
    void titleWrapping()
    {
        QFETCH(QString, layout);
        const bool portrait = layout == QLatin1String("portrait");
        ShownPage shown(portrait ? PageLayout::portrait() : PageLayout::landscape(),
                        portrait ? ShownPage::portraitClient() : ShownPage::landscapeClient());
        PageLabel &title = shown.page().Label1();
        // These are the title's widths in the two layouts, written out here so that they do not
        // come from the label being tested.
        const int band = portrait ? 475 : 420;
        QString caption;
        // Sixty words, "anno0" to "anno59", need several lines in either band. The blank after the
        // last word is trimmed off.
        for (int i = 0; i < 60; ++i)
            caption += QStringLiteral("anno%1 ").arg(i);
        title.setCaption(caption.trimmed());
        shown.page().forceTitleWidth();
        // The same text is laid out directly with LabelText at the band's width, and the label
        // must then have that number of lines.
        const LabelText laidOut(title.caption(), title.font(), band, true);
        // Makes sure that the caption really wraps; a single line would prove nothing about
        // growing.
        QVERIFY(laidOut.lineCount() > 1);
        QVERIFY(laidOut.widestLine() <= band);
        QCOMPARE(title.width(), band);
        QCOMPARE(title.height(), laidOut.lineCount() * fontLineHeight(title.font()));
    }

    void emptyTitleIsOneLine()
    {
        ShownPage shown(PageLayout::portrait(), ShownPage::portraitClient());
        PageLabel &title = shown.page().Label1();
        const TColor yellow(std::int32_t(0x00FFFF));
        // Yellow sets the title apart from the white panel behind it, so the captured band shows
        // whether the label is really drawn over its whole area.
        ElementStyle::setColour(title, yellow);
        title.setCaption(QString());
        shown.page().forceTitleWidth();
        QCOMPARE(title.height(), fontLineHeight(title.font()));
        // The title's geometry is relative to Panel1, so the panel's position is added to find it
        // in the picture: column 8 of the panel is column 16 there.
        const QImage band = shown.capture().copy(title.geometry().translated(shown.page().Panel1().pos()));
        for (int y = 0; y < band.height(); ++y)
            QVERIFY(rowHasOnly(band, y, 0, band.width() - 1, rgb(yellow)));
    }

    void ampersands_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("accelerator") << "&Anno" << "Anno";
        QTest::newRow("doubled") << "A&&B" << "A&B";
        // An "&" with nothing else is expected to be as wide as one blank, while one at the end of
        // other text adds no width.
        QTest::newRow("alone") << "&" << " ";
        QTest::newRow("trailing") << "AB&" << "AB";
    }

    // An "&" is not drawn and underlines the next character; "&&" draws one "&".
    void ampersands()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        ShownPage page(PageLayout::portrait(), ShownPage::portraitClient());
        PageLabel &title = page.page().Label1();
        title.setCaption(caption);
        // Without forceTitleWidth() the label is as wide as its text, so the width tells which
        // characters are shown. The fractional advance is rounded up to whole pixels.
        QCOMPARE(title.width(), int(std::ceil(QFontMetricsF(title.font()).horizontalAdvance(shown))));
    }

    void acceleratorUnderlines()
    {
        ShownPage shown(PageLayout::portrait(), ShownPage::portraitClient());
        PageLabel &title = shown.page().Label1();
        title.setCaption(QStringLiteral("A"));
        // Called after each caption so that the label fills the same rectangle both times; both
        // pictures are cut out with the one rectangle stored in "where".
        shown.page().forceTitleWidth();
        const QRect where = title.geometry().translated(shown.page().Panel1().pos());
        const QImage plain = shown.capture().copy(where);
        title.setCaption(QStringLiteral("&A"));
        shown.page().forceTitleWidth();
        const QImage underlined = shown.capture().copy(where);
        QVERIFY(plain != underlined);
        // The ascent is the height above the baseline, and the underline belongs below it. The two
        // pictures must differ, but not in the rows above the baseline, so the letter itself has
        // not moved or changed. One row is left as a margin.
        const int ascent = QFontMetrics(title.font()).ascent();
        QCOMPARE(plain.copy(0, 0, plain.width(), ascent - 1), underlined.copy(0, 0, plain.width(), ascent - 1));
    }

    // A title grown taller than the gap above the month names is covered by the month
    // bands and grids wherever they lie.
    void tallTitleIsCovered()
    {
        ShownPage shown(PageLayout::portrait(), ShownPage::portraitClient());
        Page &page = shown.page();
        // The title starts at row 15 of the panel, so a font 60 pixels high reaches past row 56,
        // where the first row of grids begins.
        ElementStyle::setFont(page.Label1(), TFont{QStringLiteral("MS Sans Serif"), -60, 1, clWindowText, 0});
        const TColor yellow(std::int32_t(0x00FFFF));
        ElementStyle::setColour(page.Label1(), yellow);
        page.forceTitleWidth();
        // If the title did not reach the grids, the checks for covered pixels would pass without
        // testing anything.
        QVERIFY(page.Label1().geometry().bottom() > 56);
        const QImage picture = shown.capture();
        // Added to points counted within Panel1. January's grid covers columns 8 to 122 and
        // February's starts at 128, so column 60 lies on a grid and column 125 in the gap between
        // two.
        const QPoint panel = page.Panel1().pos();
        // Under a month name band (row 40 of the panel) and a grid: not the title's colour.
        QVERIFY(picture.pixel(panel + QPoint(60, 45)) != rgb(yellow));
        QVERIFY(picture.pixel(panel + QPoint(60, 60)) != rgb(yellow));
        // In the gap between two grids the title shows.
        QCOMPARE(picture.pixel(panel + QPoint(125, 60)), rgb(yellow));
    }

    void image2NeverShows()
    {
        ShownPage shown(PageLayout::landscape(), ShownPage::landscapeClient());
        const QImage before = shown.capture();
        // The picture has exactly the box's size and a colour unlike the page's, so it would
        // change the capture if the box were drawn. Setting a picture must not make the hidden box
        // appear.
        QImage red(105, 56, QImage::Format_RGB32);
        red.fill(Qt::red);
        shown.page().Image2().setPicture(red);
        QCOMPARE(shown.capture(), before);
    }

    void narrowerClientCutsOnTheRight()
    {
        ShownPage full(PageLayout::portrait(), ShownPage::portraitClient());
        ShownPage narrow(PageLayout::portrait(), QSize(300, 692));
        const QImage cut = narrow.capture();
        QCOMPARE(cut.size(), QSize(300, 692));
        // The page is neither scaled nor moved to fit: the narrow picture equals the first 300
        // columns of the full one.
        QCOMPARE(cut, full.capture().copy(0, 0, 300, 692));
    }

    void emptyClientGivesEmptyPicture()
    {
        ShownPage shown(PageLayout::portrait(), QSize(0, 692));
        // An image with either side zero is a null QImage, so a width of 0 is enough despite the
        // height of 692.
        QVERIFY(shown.capture().isNull());
    }

    // The landscape page scrolls when its client area is smaller: the picture holds the
    // part in view.
    void scrolledLandscapeCapturesPartInView()
    {
        ShownPage full(PageLayout::landscape(), ShownPage::landscapeClient());
        // Smaller than Panel1's 737 by 457 in both directions, so part of the page is out of view.
        ShownPage small(PageLayout::landscape(), QSize(400, 300));
        QScrollBar *horizontal = small.view.horizontalScrollBar();
        // With a maximum of 0 the scroll bar would hold setValue(100) at 0, and no scrolled view
        // would be tested.
        QVERIFY(horizontal->maximum() > 0);
        horizontal->setValue(100);
        const QImage part = small.capture();
        // Scroll bars can take room from the 400 by 300, so the size is compared with the viewport
        // and not with the client size.
        QCOMPARE(part.size(), small.view.viewport()->size());
        // Only the horizontal bar was moved, so the part begins at (100, 0) of the full page. Its
        // size comes from the capture, which keeps the test independent of how thick the scroll
        // bars are.
        QCOMPARE(part, full.capture().copy(QRect(QPoint(100, 0), part.size())));
    }
};

ALMAVERA_TEST_MAIN(TestPagePicture)
#include "tst_pagepicture.moc"
