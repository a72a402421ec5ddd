#pragma once

#include <QString>

// What a confirmed picture file dialog reports: the full path of the chosen file and
// whether its extension differs from "bmp" (then the file is read or written as JPEG).
struct PictureFileChoice
{
    QString fileName;
    bool extensionDifferent = false;
};
