#include "PhotoJpeg.h"
#include "TestMain.h"

#include "pictures/JpegPrimaryImage.h"

#include <QPainter>

namespace {

// What a photo's metadata would give away; none of it may reach the primary image.
const QByteArray secret("Poggibonsi 43.4667N 11.8833E");

QByteArray segment(int code, const QByteArray &contents)
{
    const int length = int(contents.size()) + 2;
    return QByteArray(1, char(0xFF)) + char(code) + char(length >> 8) + char(length & 0xFF) + contents;
}

QImage photo()
{
    QImage picture(64, 48, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 64, 48);
    gradient.setColorAt(0, QColor(250, 230, 60));
    gradient.setColorAt(1, QColor(20, 40, 150));
    painter.fillRect(picture.rect(), gradient);
    painter.fillRect(10, 10, 20, 8, Qt::red);
    return picture;
}

// libjpeg's own JPEG: a JFIF marker without a thumbnail, the tables, the frame and one
// scan; nothing a primary image leaves out.
QByteArray plainJpeg()
{
    return PhotoJpeg::plain(photo());
}

// The JFIF marker of plainJpeg with a 2 x 1 thumbnail of six bytes after it.
QByteArray withJfifThumbnail(const QByteArray &jpeg)
{
    const int length = (uchar(jpeg[4]) << 8) | uchar(jpeg[5]);
    QByteArray jfif = jpeg.mid(6, length - 2);
    jfif[12] = 2;
    jfif[13] = 1;
    return jpeg.left(2) + segment(0xE0, jfif + secret.left(6)) + jpeg.mid(4 + length);
}

} // namespace

// The primary image of a JPEG file keeps exactly what decoding needs and nothing of the
// metadata around it or of what follows it, and a stream that is not whole gives none.
class TestJpegPrimaryImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void primaryImage_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("primary"); // empty: none

        const QByteArray plain = plainJpeg();
        const QByteArray exif = PhotoJpeg::exifWithOrientation(6) + secret;
        QByteArray phone = plain;
        phone = PhotoJpeg::withSegment(phone, 0xFE, secret);                                        // comment
        phone = PhotoJpeg::withSegment(phone, 0xED, QByteArrayLiteral("Photoshop 3.0\0") + secret);                     // IPTC
        phone = PhotoJpeg::withSegment(phone, 0xEB, QByteArrayLiteral("JP") + secret);                                  // JUMBF
        phone = PhotoJpeg::withSegment(phone, 0xE2, QByteArray("MPF\0II*\0", 8) + secret);          // multi-picture
        phone = PhotoJpeg::withSegment(phone, 0xE1, QByteArrayLiteral("http://ns.adobe.com/xap/1.0/\0") + secret);      // XMP
        phone = PhotoJpeg::withApp1(phone, exif);
        QTest::newRow("EXIF, XMP, MPF, IPTC, JUMBF and a comment") << phone << plain;
        QTest::newRow("a JFIF thumbnail") << withJfifThumbnail(plain) << plain;
        QTest::newRow("a gain map, another picture and a video after the end")
            << PhotoJpeg::withApp1(plain, exif) + PhotoJpeg::withApp1(plain, exif) + QByteArrayLiteral("\0\0\0\x18" "ftypmp42") + secret << plain;
        const QByteArray profile = QByteArray("\0\0\x01\0", 4) + QByteArray(252, 'p');
        QTest::newRow("the ICC profile is kept") << PhotoJpeg::withApp1(PhotoJpeg::withIccProfile(plain, profile), exif)
                                                  << PhotoJpeg::withIccProfile(plain, profile);
        const QByteArray adobe("Adobe\0\x64\0\0\0\0\x01", 12);
        QTest::newRow("Adobe's transform is kept, what follows it not")
            << PhotoJpeg::withSegment(plain, 0xEE, adobe + secret) << PhotoJpeg::withSegment(plain, 0xEE, adobe);
        QTest::newRow("fill bytes before a marker")
            << plain.left(2) + QByteArray(3, char(0xFF)) + plain.mid(2) << plain;

        QTest::newRow("cut short in the scan") << plain.chopped(20) << QByteArray();
        QTest::newRow("cut short before the end of image") << plain.chopped(2) << QByteArray();
        QTest::newRow("cut short in a segment") << PhotoJpeg::withApp1(plain, exif).left(40) << QByteArray();
        QTest::newRow("a segment longer than the file")
            << plain.left(2) + QByteArray("\xFF\xE1\xFF\xF0", 4) + secret << QByteArray();
        QTest::newRow("garbage between segments") << plain.left(2) + "x" + plain.mid(2) << QByteArray();
        QTest::newRow("not a JPEG") << QByteArray("BM") + plain << QByteArray();
    }

    void primaryImage()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, primary);
        const std::optional<QByteArray> image = JpegPrimaryImage::of(file);
        if (primary.isEmpty()) {
            QVERIFY(!image);
            return;
        }
        QVERIFY(image);
        QCOMPARE(image->toHex(' '), primary.toHex(' '));
        QVERIFY(!image->contains(secret.left(10)));
    }
};

ALMAVERA_TEST_MAIN(TestJpegPrimaryImage)
#include "tst_jpegprimaryimage.moc"
