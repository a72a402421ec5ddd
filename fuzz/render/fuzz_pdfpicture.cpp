// SPDX-License-Identifier: GPL-3.0-or-later
// Renders a PDF page through the renderer's own entry, its command line, with the
// input as the picture file (named .bmp when it starts as a BMP does, else .jpg, the
// name choosing the reader), and judges the file's structure with libqpdf: it must
// parse without the library repairing anything, and every stream must decode through
// its general filters. The JPEG data of a picture that goes in as its own bytes is the
// file's, not decoded here: the renderer does not decode it either.
//
// Every input is drawn in the one page window made before the first input, where no
// unit timeout runs: making the window took a fifth of each input on a quiet machine,
// and on a busy one longer than an input may take.
//
// A picture the readers refuse makes the renderer fail with its own status; that is
// not a finding. It may not crash, hang (60 s), leak, read or write outside its
// buffers, allocate over 256 MiB at once or keep over 2 GiB resident (run_fuzzer.sh
// holds it to those bounds), nor write a PDF that fails the judge. A header that names
// a picture beyond the renderer's size limit must be refused as not readable before
// anything of it is made, however small the file; other inputs whose header names a
// picture over 1 MiB of pixels are skipped, as they are slow to decode (the tests hold
// those that only the PDF page refuses).
#include "pictures/BmpHeader.h"
#include "pictures/JpegReader.h"
#include "pictures/PictureSizeLimit.h"
#include "page/Failure.h"
#include "render/KeptPageWindow.h"
#include "render/RenderFailure.h"
#include "render/RenderTool.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHashSeed>
#include <QTemporaryDir>

#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr qint64 largestPicturePixels = qint64(1) << 20;

bool isBmp(const QByteArray &bytes)
{
    return bytes.startsWith("BM");
}

enum class DeclaredSize { Small, Large, BeyondTheLimit };

// The header's size, read as the readers read it; at one byte a pixel, the fewest a
// picture can decode to, one beyond the limit is beyond it whatever it decodes to.
DeclaredSize declaredSize(const QByteArray &bytes)
{
    qint64 width = 0;
    qint64 height = 0;
    if (isBmp(bytes)) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        try {
            const BmpHeader header = BmpHeader::read(buffer, bytes.size());
            width = header.width;
            height = header.height;
        } catch (const Failure &) {
            return DeclaredSize::Small; // refused before any picture is made
        }
    } else if (const std::optional<JpegReader::Frame> frame = JpegReader::frame(bytes)) {
        width = frame->width;
        height = frame->height;
    }
    if (PictureSizeLimit::heldBytes(width, height, 1, 0, PictureSizeLimit::drawingBytesPerPixel)
        > PictureSizeLimit::maxDecodedBytes)
        return DeclaredSize::BeyondTheLimit;
    return width * height <= largestPicturePixels ? DeclaredSize::Small : DeclaredSize::Large;
}

// No repair of the cross-reference table or the objects, every stream's length right
// and its general filters decodable.
bool judgedSound(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pdf = file.readAll();
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("page", pdf.constData(), size_t(pdf.size()));
        for (QPDFObjectHandle &object : document.getAllObjects()) {
            if (!object.isStream())
                continue;
            // The picture's own JPEG data is read as it is.
            const bool ownJpeg = object.getDict().getKey("/Filter").isNameAndEquals("/DCTDecode");
            Pl_Discard discard;
            bool filtered = false;
            if (!object.pipeStreamData(&discard, &filtered, 0, ownJpeg ? qpdf_dl_none : qpdf_dl_generalized))
                return false;
        }
        return !document.anyWarnings();
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "qpdf: %s\n", failure.what());
        return false;
    }
}

void keepOnlyCriticalMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

struct Setting
{
    Setting()
    {
        qInstallMessageHandler(keepOnlyCriticalMessages);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("SOURCE_DATE_EPOCH", "0");
        QHashSeed::setDeterministicGlobalSeed();
    }
};

// What every input shares, made once, before the first input, where no unit timeout runs.
struct Renderer
{
    Setting setting;
    int argc = 1;
    char name[16] = "almavera-render";
    char *argv[2] = {name, nullptr};
    QApplication application{argc, argv};
    QTemporaryDir dir;
    KeptPageWindow window;

    Renderer() { window.window(RenderOptions::Layout::Portrait); }
};

// Ended with the process, the window before the application, as a program ends them.
Renderer &renderer()
{
    static Renderer shared;
    return shared;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    renderer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QTemporaryDir &dir = renderer().dir;

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const DeclaredSize declared = declaredSize(bytes);
    if (declared == DeclaredSize::Large)
        return 0;
    const QString picture = dir.filePath(isBmp(bytes) ? QStringLiteral("picture.bmp") : QStringLiteral("picture.jpg"));
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QFile::remove(pdf);
    QFile file(picture);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    const int status = RenderTool::run({QStringLiteral("almavera-render"), QStringLiteral("--year=2025"),
                                        QStringLiteral("--picture=") + picture, QStringLiteral("--out=") + pdf},
                                       &renderer().window);
    if (status == RenderFailure::PictureNotReadable) // refused as the readers refuse it
        return 0;
    if (declared == DeclaredSize::BeyondTheLimit) {
        std::fprintf(stderr, "a picture beyond the limit was not refused (status %d)\n", status);
        std::abort();
    }
    if (status != 0) {
        std::fprintf(stderr, "the renderer failed with status %d\n", status);
        std::abort();
    }
    if (!judgedSound(pdf)) {
        std::fprintf(stderr, "the PDF page is not sound\n");
        std::abort();
    }
    return 0;
}
