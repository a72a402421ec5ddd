// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"

#include "page/Failure.h"
#include "page/YearText.h"

// Each row from conversion_data() runs conversion() once. Accepted texts are compared with a
// number and refused ones with the message of the Failure they raise.
class TestYearText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conversion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("value");

        // Blanks are allowed in front of the number only; "2009 " further down is refused.
        QTest::newRow("decimal") << "2009" << true << 2009;
        QTest::newRow("leading blank") << " 2009" << true << 2009;
        QTest::newRow("plus") << "+2009" << true << 2009;
        QTest::newRow("minus") << "-1" << true << -1;
        QTest::newRow("dollar hex") << "$7D9" << true << 2009;
        QTest::newRow("x hex") << "x7d9" << true << 2009;
        QTest::newRow("X hex") << "X7D9" << true << 2009;
        QTest::newRow("0x hex") << "0x7d9" << true << 2009;
        QTest::newRow("0X hex") << "0X7D9" << true << 2009;
        // The sign comes before the prefix: $10 is 16, so the result is -16.
        QTest::newRow("signed hex") << "-$10" << true << -16;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // 2147483648 does not fit an int, so the literal is made as long long, negated and then
        // narrowed.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks only") << "   " << false << 0;
        QTest::newRow("trailing blank") << "2009 " << false << 0;
        QTest::newRow("letter inside") << "20a9" << false << 0;
        QTest::newRow("too large") << "99999999999" << false << 0;
        QTest::newRow("just too large") << "2147483648" << false << 0;
        // 0x80000000 is 2147483648, one past the largest int, and must be refused instead of
        // wrapping to a negative number.
        QTest::newRow("hex too large") << "$80000000" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("prefix only") << "$" << false << 0;
        QTest::newRow("hex digits without prefix") << "7D9" << false << 0;
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("٢٠٠٩") << false << 0;
    }

    // The value column counts only for accepted rows; refused rows hold 0 there as a filler.
    void conversion()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(int, value);
        try {
            const int converted = YearText::toInteger(typed);
            QVERIFY2(accepted, "the text should have been refused");
            QCOMPARE(converted, value);
        } catch (const Failure &failure) {
            QVERIFY2(!accepted, "the text should have been accepted");
            // The message quotes the text as typed, blanks included.
            QCOMPARE(failure.message(), QStringLiteral("'%1' is not a valid integer value").arg(typed));
        }
    }
};

ALMAVERA_TEST_MAIN(TestYearText)
#include "tst_yeartext.moc"
