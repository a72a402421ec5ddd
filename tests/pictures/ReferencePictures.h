#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

// Pictures made and decoded by other programs (ImageMagick, libjpeg-turbo's tools),
// against which the program's own coders are judged.
namespace ReferencePictures {

// Whether every one of programs can be found on the PATH.
bool toolsAvailable(const QStringList &programs);

// Runs command (program first) and returns its standard output; nothing when it could
// not start or ended with an exit code other than 0 or, if warningsAllowed, 2 (the
// libjpeg tools' "finished with warnings").
std::optional<QByteArray> run(const QStringList &command, bool warningsAllowed = false);

// A binary 8-bit PGM (P5) or PPM (P6) as Format_Grayscale8 or Format_RGB888; a null
// picture when pnm is not one.
QImage fromPnm(const QByteArray &pnm);

// The picture at path as ImageMagick decodes it, 8 bits per channel.
QImage decodedByImageMagick(const QString &path);

// A binary PPM of picture, as the libjpeg tools read it.
QByteArray toPpm(const QImage &picture);

// A deterministic picture with smooth gradients, a few sharp edges and some noise,
// which exercises every coder without being trivially compressible.
QImage colourful(int width, int height);

// Empty when actual and expected have the same size and the same red, green and blue
// at every pixel; otherwise a description of the first difference.
QString firstDifference(const QImage &actual, const QImage &expected);

// The mean difference of red, green and blue between two pictures of the same size.
double meanChannelDifference(const QImage &a, const QImage &b);

} // namespace ReferencePictures
