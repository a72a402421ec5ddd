// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"

#include "page/LibraryInternals.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

// What the program says when a library no longer has a piece it relies on.
class TestLibraryInternals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A piece that is there is handed over without a word; one that is not is named
    // once, however often it is looked for.
    void missingPieceReportedOnce()
    {
        QWidget owner;
        auto *present = new QLabel(&owner);
        present->setObjectName(QStringLiteral("present"));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("present")));
        QCOMPARE(LibraryInternals::child<QLabel>(owner, "present"), present);
        // Without a name, the child of any name.
        QCOMPARE(LibraryInternals::child<QLabel>(owner), present);

        QTest::ignoreMessage(QtWarningMsg, "Missing library internal: QWidget's child QLabel \"absent\"; the feature "
                                           "built on it is left out (the library has changed)");
        QTest::failOnWarning(QRegularExpression(QStringLiteral("absent")));
        QCOMPARE(LibraryInternals::child<QLabel>(owner, "absent"), nullptr);
        QCOMPARE(LibraryInternals::child<QLabel>(owner, "absent"), nullptr);
        LibraryInternals::reportMissing(QStringLiteral("QWidget's child QLabel \"absent\""));
    }
};

ALMAVERA_TEST_MAIN(TestLibraryInternals)
#include "tst_libraryinternals.moc"
