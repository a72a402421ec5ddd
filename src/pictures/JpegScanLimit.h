#pragma once

#include <QByteArray>

// A bound on the scans of a JPEG file. libjpeg decodes a progressive picture anew at
// every scan, and a scan may be a few bytes, so a file that repeats one costs a pass
// over the whole picture per repetition: a thousand scans of an 8000 x 8000 picture
// took half a minute. Encoders write about ten (libjpeg's progressive script: 10 for
// colour, 6 for grey; optimising ones a few more); libjpeg-turbo's own tools take a
// bound (-maxscans) for the same reason. A file over it is taken as damaged, by the
// readers and by the PDF page, which would hand it on to every PDF reader.
namespace JpegScanLimit {

constexpr int maxScans = 100;

// The scans of the JPEG data, as its marker segments give them up to the end of the
// image, without decoding: start-of-scan markers outside other segments (an EXIF
// thumbnail's are inside its APP1 segment) and outside the coded data.
int scanCount(const QByteArray &data);

// Throws Failure when the data holds more than maxScans scans.
void check(const QByteArray &data);

} // namespace JpegScanLimit
