// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"

#include "print/DialogPlacement.h"
#include "print/MulDiv.h"
#include "print/PrintedSize.h"

#include <limits>

// Tables of exact results for the integer arithmetic behind printing. The size rows build on the
// rounding that the MulDiv rows pin down, so when both fail, look at MulDiv first.
class TestPrintScaling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mulDiv_data();
    void mulDiv();
    void printedSize_data();
    void printedSize();
    void dialogTopLeft_data();
    void dialogTopLeft();
};

// The rows describe x * y / z rounded to the nearest integer, halves away from zero, with -1 for a
// zero divisor or a result outside int.
void TestPrintScaling::mulDiv_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("expected");

    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int intMin = std::numeric_limits<int>::min();
    // 492 * 6600 / 692 is 4692.49 and the next row's quotient is 4819.75, so truncating would pass
    // here and fail there.
    QTest::newRow("4692.49 down") << 492 << 6600 << 692 << 4692;
    QTest::newRow("4819.75 up") << 492 << 6779 << 692 << 4820;
    QTest::newRow("half up") << 5 << 1 << 2 << 3;
    QTest::newRow("negative half away from zero") << -5 << 1 << 2 << -3;
    QTest::newRow("negative divisor half") << 5 << 1 << -2 << -3;
    QTest::newRow("both negative half") << -5 << 1 << -2 << 3;
    QTest::newRow("below half") << 5 << 1 << 4 << 1;
    // -1.25 rounds to -1, the same value that reports a failure, so a caller cannot tell the two
    // apart by the result alone.
    QTest::newRow("negative below half") << -5 << 1 << 4 << -1;
    QTest::newRow("negative above half") << -7 << 1 << 4 << -2;
    QTest::newRow("divisor 0") << 3 << 4 << 0 << -1;
    QTest::newRow("zero over zero") << 0 << 0 << 0 << -1;
    // The product needs about 62 bits although the quotient fits, so the multiplication must be
    // done in a wider type.
    QTest::newRow("product beyond 32 bits") << intMax << intMax << intMax << intMax;
    QTest::newRow("quotient too large") << intMax << 2 << 1 << -1;
    QTest::newRow("quotient too small") << intMin << 2 << 1 << -1;
    QTest::newRow("smallest int fits") << intMin << 1 << 1 << intMin;
    // The result would be 2147483648, one more than the largest int.
    QTest::newRow("negated smallest int") << intMin << -1 << 1 << -1;
}

void TestPrintScaling::mulDiv()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, z);
    QFETCH(int, expected);
    QCOMPARE(MulDiv(x, y, z), expected);
}

void TestPrintScaling::printedSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<PrintScale>("scale");
    QTest::addColumn<QSize>("printableArea");
    QTest::addColumn<int>("printerDpiX");
    QTest::addColumn<int>("printerDpiY");
    QTest::addColumn<int>("pixelsPerInch");
    QTest::addColumn<QSize>("expected");

    const auto fit = PrintScale::poPrintToFit;
    const auto proportional = PrintScale::poProportional;
    // Filling the height gives the width 492 * 6600 / 692 = 4692, which is less than 4800, so the
    // height is filled.
    QTest::newRow("fit: fills the height, blank at the right")
        << QSize(492, 692) << fit << QSize(4800, 6600) << 600 << 600 << 96 << QSize(4692, 6600);
    // Filling the height would need a width of 4820, more than 4760. The width is filled instead,
    // and the height is 692 * 4760 / 492 = 6694.96, rounded to 6695.
    QTest::newRow("fit: fills the width, blank at the bottom")
        << QSize(492, 692) << fit << QSize(4760, 6779) << 600 << 600 << 96 << QSize(4760, 6695);
    QTest::newRow("fit: exact width")
        << QSize(3, 2) << fit << QSize(6, 4) << 600 << 600 << 96 << QSize(6, 4);
    // The rounded height-filling width 1 (from 1.33) equals the printable width, so the
    // width branch gives the height 3 and not the printable height 4.
    QTest::newRow("fit: equal after rounding takes the width")
        << QSize(1, 3) << fit << QSize(1, 4) << 600 << 600 << 96 << QSize(1, 3);
    QTest::newRow("fit ignores the resolutions")
        << QSize(492, 692) << fit << QSize(4800, 6600) << 300 << 1200 << 120 << QSize(4692, 6600);
    // 738 * 600 / 96 is 4612.5 and 466 * 600 / 96 is 2912.5; both round up. The printable area
    // plays no part in this scale.
    QTest::newRow("proportional: halves rounded up")
        << QSize(738, 466) << proportional << QSize(4800, 6600) << 600 << 600 << 96
        << QSize(4613, 2913);
    QTest::newRow("proportional: 120 pixels per inch")
        << QSize(738, 466) << proportional << QSize(4800, 6600) << 600 << 600 << 120
        << QSize(3690, 2330);
    // 100 * 300 / 96 = 312.5 across and 100 * 600 / 96 = 625 down: a square picture gets unequal
    // pixel counts so that it stays square on paper.
    QTest::newRow("proportional: each direction its own resolution")
        << QSize(100, 100) << proportional << QSize(4800, 6600) << 300 << 600 << 96
        << QSize(313, 625);
    // 1200 * 600 / 96 = 7500 exceeds the 4800 printable pixels and is returned as it is; cutting
    // is not part of this function.
    QTest::newRow("proportional: wider than the printable area is not scaled down")
        << QSize(1200, 466) << proportional << QSize(4800, 6600) << 600 << 600 << 96
        << QSize(7500, 2913);
    QTest::newRow("none: one printer pixel per picture pixel")
        << QSize(738, 466) << PrintScale::poNone << QSize(4800, 6600) << 600 << 600 << 96
        << QSize(738, 466);
}

void TestPrintScaling::printedSize()
{
    QFETCH(QSize, picture);
    QFETCH(PrintScale, scale);
    QFETCH(QSize, printableArea);
    QFETCH(int, printerDpiX);
    QFETCH(int, printerDpiY);
    QFETCH(int, pixelsPerInch);
    QFETCH(QSize, expected);
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside the class.
    QCOMPARE(::printedSize(picture, scale, printableArea, printerDpiX, printerDpiY, pixelsPerInch),
             expected);
}

void TestPrintScaling::dialogTopLeft_data()
{
    QTest::addColumn<QRect>("monitor");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<QPoint>("expected");

    // Half of the spare width and a third of the spare height: (1600 - 400) / 2 = 600 and (1200 -
    // 300) / 3 = 300.
    QTest::newRow("centred across, a third down")
        << QRect(0, 0, 1600, 1200) << QSize(400, 300) << QPoint(600, 300);
    // The spare space is divided before the monitor's origin is added: 779 / 2 gives 389, plus
    // 1600 is 1989, and 622 / 3 gives 207.
    QTest::newRow("second monitor, truncated")
        << QRect(1600, 0, 1280, 1024) << QSize(501, 402) << QPoint(1989, 207);
    // -1280 + 780 / 2 = -890 and -100 + 624 / 3 = 108.
    QTest::newRow("monitor left of the primary")
        << QRect(-1280, -100, 1280, 1024) << QSize(500, 400) << QPoint(-890, 108);
    // -1 / 2 gives 0 and -5 / 3 gives -1, as C++ integer division does. Rounding down would give
    // -1 and -2.
    QTest::newRow("dialog larger than the monitor: toward zero")
        << QRect(0, 0, 800, 600) << QSize(801, 605) << QPoint(0, -1);
}

void TestPrintScaling::dialogTopLeft()
{
    QFETCH(QRect, monitor);
    QFETCH(QSize, dialog);
    QFETCH(QPoint, expected);
    QCOMPARE(DialogPlacement::topLeft(monitor, dialog), expected);
}

ALMAVERA_TEST_MAIN(TestPrintScaling)
#include "tst_printscaling.moc"
