#pragma once

#include <QImage>
#include <QString>

// Writes a page picture to a file chosen by its name: ".bmp" (any case) BMP and any
// other name JPEG, through the program's own writers; ".png" (any case) PNG. A file is
// replaced only once the new one is complete, so a failure leaves nothing half-written.
// Fails with a RenderFailure of status OutputNotWritable.
namespace PageOutput {

void write(const QImage &pagePicture, const QString &fileName);

} // namespace PageOutput
