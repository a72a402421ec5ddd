#include "TestMain.h"

#include "render/PdfJpegPicture.h"

#include <QRegularExpression>

// A JPEG photo goes into a PDF page as its own data, in the place of a black and white
// placeholder that Qt's PDF writer writes as one image of one bit per pixel. A Qt that
// writes it otherwise fails here, with the piece named.
class TestPdfWriterInternals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placeholderKept()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Missing library internal")));
        QVERIFY(PdfJpegPicture::writerKeepsPlaceholder());
    }
};

ALMAVERA_TEST_MAIN(TestPdfWriterInternals)
#include "tst_pdfwriterinternals.moc"
