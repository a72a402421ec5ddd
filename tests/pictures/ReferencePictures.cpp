/*
 * Connects the tests with outside programs and gives them pictures to compare. Commands run
 * through one helper that returns their output or nothing, and PNM is the format in which pixels
 * are exchanged with them. A generated picture serves as repeatable input. Two comparisons judge
 * the results, one exact for lossless formats and one averaged for lossy ones.
 */
#include "ReferencePictures.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>

namespace ReferencePictures {

// An empty list counts as available.
bool toolsAvailable(const QStringList &programs)
{
    return std::all_of(programs.begin(), programs.end(), [](const QString &program) {
        return !QStandardPaths::findExecutable(program).isEmpty();
    });
}

std::optional<QByteArray> run(const QStringList &command, bool warningsAllowed)
{
    QProcess process;
    process.start(command.first(), command.mid(1));
    // command must not be empty. A program that cannot start, crashes or takes longer than 60
    // seconds gives nothing.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    const int code = process.exitCode();
    if (code != 0 && !(warningsAllowed && code == 2))
        return std::nullopt;
    return process.readAllStandardOutput();
}

namespace {

// Reads the next header number of a PNM, skipping white space and comments.
int pnmNumber(const QByteArray &pnm, qsizetype &at)
{
    // White space and comments may alternate, so after each comment the search starts again.
    for (;;) {
        while (at < pnm.size() && QChar::isSpace(pnm.at(at)))
            ++at;
        if (at < pnm.size() && pnm.at(at) == '#') {
            while (at < pnm.size() && pnm.at(at) != '\n')
                ++at;
            continue;
        }
        break;
    }
    int value = 0;
    // Tells a written 0 from a missing number, which gives -1.
    bool digits = false;
    while (at < pnm.size() && pnm.at(at) >= '0' && pnm.at(at) <= '9') {
        value = value * 10 + (pnm.at(at++) - '0');
        digits = true;
    }
    return digits ? value : -1;
}

} // namespace

QImage fromPnm(const QByteArray &pnm)
{
    // Only the binary kinds are read; the text variants of PNM give a null picture.
    if (pnm.size() < 2 || pnm.at(0) != 'P' || (pnm.at(1) != '5' && pnm.at(1) != '6'))
        return QImage();
    const bool grey = pnm.at(1) == '5';
    qsizetype at = 2;
    const int width = pnmNumber(pnm, at);
    const int height = pnmNumber(pnm, at);
    const int maximum = pnmNumber(pnm, at);
    // pnmNumber() stops right behind the last digit. Skipping more than one character here could
    // swallow samples that happen to look like white space.
    ++at; // the single white-space character before the samples
    const int channels = grey ? 1 : 3;
    // The length is checked before the copy, in 64 bits so that a large width and height do not
    // overflow the product.
    if (width <= 0 || height <= 0 || maximum != 255
        || pnm.size() - at < qsizetype(width) * height * channels)
        return QImage();
    QImage picture(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    // PNM rows follow each other without gaps, while QImage pads its rows to 4 bytes: 5 RGB pixels
    // are 15 bytes in one and 16 in the other. Hence the copy goes row by row.
    for (int y = 0; y < height; ++y)
        std::copy_n(pnm.constData() + at + qsizetype(y) * width * channels, width * channels,
                    picture.scanLine(y));
    return picture;
}

QImage decodedByImageMagick(const QString &path)
{
    const auto ppm = run({QStringLiteral("convert"), path, QStringLiteral("-depth"),
                          QStringLiteral("8"), QStringLiteral("ppm:-")});
    // A failed run and output that cannot be read both end as a null picture.
    return ppm ? fromPnm(*ppm) : QImage();
}

QByteArray toPpm(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray ppm = QStringLiteral("P6\n%1 %2\n255\n").arg(rgb.width()).arg(rgb.height()).toLatin1();
    // Only the pixel bytes are taken, without the padding at the end of the QImage row.
    for (int y = 0; y < rgb.height(); ++y)
        ppm.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
    return ppm;
}

QImage colourful(int width, int height)
{
    // The fixed seed gives the same picture for the same size on each call, so a test can make it
    // again instead of keeping it.
    QRandomGenerator noise(20090101);
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Ranges from -8 to 8.
            const int grain = int(noise.bounded(17)) - 8;
            // max() keeps a picture one pixel wide from dividing by zero.
            const int red = std::clamp(255 * x / std::max(1, width - 1) + grain, 0, 255);
            const int green = std::clamp(255 * y / std::max(1, height - 1) - grain, 0, 255);
            // Blocks of 5 x 4 pixels alternate between 40 and 210, which makes the sharp edges.
            const int blue = (x / 5 + y / 4) % 2 == 0 ? 40 : 210;
            row[x] = qRgb(red, green, blue);
        }
    }
    return picture;
}

QString firstDifference(const QImage &actual, const QImage &expected)
{
    // Sizes must match before pixels are read at the same coordinates. Two null pictures have the
    // same size and no pixels, so they count as equal.
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    // Goes row by row from the top, and the mask leaves alpha out of the comparison.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (e.pixel(x, y) & 0xFFFFFF))
                return QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                    .arg(x).arg(y)
                    .arg(a.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(e.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    return QString();
}

// Both pictures must have the same size and at least one pixel. A single pixel that is off by 3, 0
// and 6 gives 3.0.
double meanChannelDifference(const QImage &a, const QImage &b)
{
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    qint64 total = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                     + std::abs(qBlue(p) - qBlue(q));
        }
    return double(total) / (3.0 * first.width() * first.height());
}

} // namespace ReferencePictures
