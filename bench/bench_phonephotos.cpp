// SPDX-License-Identifier: GPL-3.0-or-later
// Phone photos against plain ones, through whole renderer runs.
//
// The photo is a 6000 x 4000 camera-like JPEG (quality 90); the same file as a phone
// stores a portrait photo (EXIF orientation 6) and as a camera set to Adobe RGB does (its
// ICC profile embedded). Each is drawn at its own size on the portrait page, written as
// BMP, and measured less the page without a photo: the wall time (best of seven, taken
// in turn with the plain photo's) and the peak memory (maximum resident set, least of
// the runs). Targets:
// orientation 6 at most 1.2 times the plain photo's time and 1.15 times its memory,
// Adobe RGB at most 1.5 times its time. Then the same memory comparison for the largest
// photo the readers take, 14000 x 10500 (147 megapixels; 200 are refused), with
// orientation 6 (best of three; target: at most 1.15 times).
//
//   bench_phonephotos [RENDERER]   measures RENDERER in place of the one built here

#include "pictures/ExtensionRule.h"
#include "pictures/PictureFile.h"

#include "CameraLikePicture.h"
#include "PhotoMarkers.h"
#include "ProcessRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

QString renderer;

struct Figures
{
    double seconds = 1e300;
    long peakKilobytes = LONG_MAX;
};

// The best of each over runs taken in turn, so that a busy moment weighs on all alike.
std::vector<Figures> bestInTurn(int runs, const std::vector<QStringList> &pages, const QString &out)
{
    std::vector<Figures> best(pages.size());
    for (int i = 0; i < runs; ++i)
        for (size_t page = 0; page < pages.size(); ++page) {
            const ProcessRun run = ProcessRun::of(renderer, QStringList(pages[page]) << QStringLiteral("--out=") + out);
            best[page].seconds = std::min(best[page].seconds, run.seconds);
            best[page].peakKilobytes = std::min(best[page].peakKilobytes, run.peakKilobytes);
        }
    return best;
}

QStringList pageWith(const QString &photo)
{
    QStringList page{QStringLiteral("--year=2025")};
    if (!photo.isEmpty())
        page << QStringLiteral("--picture=") + photo;
    return page;
}

void report(const char *what, const Figures &photo, const Figures &plain, const Figures &empty, const char *targets)
{
    const double time = (photo.seconds - empty.seconds) / (plain.seconds - empty.seconds);
    const double memory = double(photo.peakKilobytes - empty.peakKilobytes) / double(plain.peakKilobytes - empty.peakKilobytes);
    std::printf("  %-20s %7.3f s, peak %8ld KB: %.2f x the time, %.2f x the memory (%s)\n", what, photo.seconds,
                photo.peakKilobytes, time, memory, targets);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    renderer = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ALMAVERA_RENDER);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("page.bmp"));

    const QString plain = dir.filePath(QStringLiteral("plain.jpg"));
    const QString oriented = dir.filePath(QStringLiteral("oriented.jpg"));
    const QString adobe = dir.filePath(QStringLiteral("adobe.jpg"));
    PictureFile::writePagePicture(cameraLikePicture(6000, 4000), ExtensionRule::choiceFor(plain));
    const QByteArray profile = PhotoMarkers::iccMarker(QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc"));
    if (!PhotoMarkers::writeWithMarker(plain, oriented, 0xE1, PhotoMarkers::exifOrientation6()) || profile.isEmpty()
        || !PhotoMarkers::writeWithMarker(plain, adobe, 0xE2, profile)) {
        std::fprintf(stderr, "cannot make the photos (is colord-data installed?)\n");
        return 1;
    }
    const std::vector<Figures> figures =
        bestInTurn(7, {pageWith(QString()), pageWith(plain), pageWith(oriented), pageWith(adobe)}, out);
    std::printf("6000 x 4000 photo at its own size, whole renderer runs, best of 7, less the empty page:\n");
    std::printf("  %-20s %7.3f s, peak %8ld KB\n", "no photo", figures[0].seconds, figures[0].peakKilobytes);
    std::printf("  %-20s %7.3f s, peak %8ld KB\n", "plain photo", figures[1].seconds, figures[1].peakKilobytes);
    report("orientation 6", figures[2], figures[1], figures[0], "targets <= 1.2, <= 1.15");
    report("Adobe RGB profile", figures[3], figures[1], figures[0], "target <= 1.5 x the time");

    const QString largePlain = dir.filePath(QStringLiteral("large.jpg"));
    const QString largeOriented = dir.filePath(QStringLiteral("large-oriented.jpg"));
    PictureFile::writePagePicture(cameraLikePicture(14000, 10500), ExtensionRule::choiceFor(largePlain));
    if (!PhotoMarkers::writeWithMarker(largePlain, largeOriented, 0xE1, PhotoMarkers::exifOrientation6())) {
        std::fprintf(stderr, "cannot make the 147-megapixel photo\n");
        return 1;
    }
    const std::vector<Figures> large =
        bestInTurn(3, {pageWith(QString()), pageWith(largePlain), pageWith(largeOriented)}, out);
    std::printf("14000 x 10500 photo (147 megapixels), best of 3:\n");
    std::printf("  %-20s %7.3f s, peak %8ld KB\n", "plain photo", large[1].seconds, large[1].peakKilobytes);
    report("orientation 6", large[2], large[1], large[0], "target <= 1.15 x the memory");
    return 0;
}
