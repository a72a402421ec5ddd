// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoMarkers.h"

#include <QFile>

namespace PhotoMarkers {

bool writeWithMarker(const QString &path, const QString &out, int code, const QByteArray &contents)
{
    QFile in(path);
    QFile file(out);
    if (!in.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray jpeg = in.readAll();
    // A segment's length counts its own two bytes but not the FF and code before them: 14 bytes of
    // contents give 16. It must fit 16 bits.
    const int length = int(contents.size()) + 2;
    QByteArray marker;
    marker.append(char(0xFF)).append(char(code)).append(char(length >> 8)).append(char(length & 0xFF));
    // The start-of-image marker, the first two bytes, must stay in front.
    return file.write(jpeg.left(2) + marker + contents + jpeg.mid(2)) == jpeg.size() + length + 2;
}

QByteArray exifOrientation6()
{
    static const char block[] = "Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0";
    // Leaves out the null that ends the literal.
    return QByteArray(block, sizeof block - 1);
}

QByteArray iccMarker(const QString &profilePath)
{
    QFile profile(profilePath);
    if (!profile.open(QIODevice::ReadOnly))
        return QByteArray();
    // The explicit 14 keeps the null after ICC_PROFILE; the two 1s mean segment 1 of 1.
    return QByteArray("ICC_PROFILE\0\x01\x01", 14) + profile.readAll();
}

} // namespace PhotoMarkers
