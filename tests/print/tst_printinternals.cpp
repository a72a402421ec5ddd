// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"

#include "print/AllPagesOnly.h"
#include "print/CupsOptions.h"
#include "print/PdfJpegPicture.h"
#include "print/SpoolerTimeout.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

// The pieces of Qt's print support and of libcups that printing relies on: the controls
// of Qt's print dialog held at all pages, the print engine's private key for the
// spooler's job options, libcups' private default connection, and the image that Qt's
// PDF writer makes of a black and white placeholder, in whose place a JPEG photo goes
// into a PDF page as its own data. A library that renames, drops or changes one fails
// here, with the piece named.
class TestPrintInternals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Missing library internal")));
    }

    void printDialogControls()
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        QPrintDialog dialog(&printer);
        new AllPagesOnly(&dialog);
    }

    // The spooler's engine keeps the options under the key, and Qt's dialog reads them
    // from there: a key the engine does not know keeps nothing.
    void cupsOptionsKey()
    {
        if (QPrinterInfo::defaultPrinter().isNull())
            QSKIP("needs the CUPS server that CUPS_SERVER names, with a default printer");
        QPrinter printer(QPrinterInfo::defaultPrinter());
        QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
        CupsOptions::setValue(printer, QStringLiteral("media-source"), QStringLiteral("tray-1"));
        QCOMPARE(CupsOptions::value(printer, QStringLiteral("media-source")), QStringLiteral("tray-1"));
    }

    void cupsDefaultConnection()
    {
        SpoolerTimeout::boundDefaultConnection();
    }

    void pdfWriterPlaceholder()
    {
        QVERIFY(PdfJpegPicture::writerKeepsPlaceholder());
    }
};

ALMAVERA_TEST_MAIN(TestPrintInternals)
#include "tst_printinternals.moc"
