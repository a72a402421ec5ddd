#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// The image data of a PNG file for an 8-bit RGB picture: every row with the Up filter,
// deflated into one zlib stream, in pieces that the cores deflate side by side, each
// piece a band of rows primed with the rows before it, so that the stream is about as
// small as one deflated at once. The bands have a fixed size, so the same picture gives
// the same bytes on any machine.
namespace PngImageData {

// The zlib stream of rgb, a Format_RGB888 picture, in pieces to be written in turn, one
// IDAT chunk each. Throws Failure "Stream write error" when deflating fails.
std::vector<QByteArray> deflated(const QImage &rgb);

} // namespace PngImageData
