// Whole runs of almavera-render on print pages.
//
// Prints, for a portrait page with a stretched 6000 x 4000 camera-like JPEG (quality 90):
// the wall time and peak memory (maximum resident set) of one whole renderer process
// writing the 96-dpi PNG page, the 300-dpi PNG page (9.8 times the pixels; target: at
// most 4 times the 96-dpi time) and the PDF page, each the median of five runs; and the
// PDF file's size against the photo's (target: at most the photo plus 300 KB).

#include "pictures/PictureFile.h"
#include "pictures/ExtensionRule.h"

#include "CameraLikePicture.h"
#include "ProcessRun.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

ProcessRun median(const QStringList &arguments)
{
    std::vector<ProcessRun> runs;
    for (int i = 0; i < 5; ++i)
        runs.push_back(ProcessRun::of(QStringLiteral(ALMAVERA_RENDER), arguments));
    std::sort(runs.begin(), runs.end(), [](const ProcessRun &a, const ProcessRun &b) { return a.seconds < b.seconds; });
    return runs[runs.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    PictureFile::writePagePicture(cameraLikePicture(6000, 4000), ExtensionRule::choiceFor(photo));
    const QStringList page{QStringLiteral("--year=2025"), QStringLiteral("--picture=") + photo, QStringLiteral("--stretch")};

    const ProcessRun at96 = median(QStringList(page) << QStringLiteral("--out=") + dir.filePath(QStringLiteral("page96.png")));
    const ProcessRun at300 = median(QStringList(page) << QStringLiteral("--dpi=300")
                                               << QStringLiteral("--out=") + dir.filePath(QStringLiteral("page300.png")));
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    const ProcessRun asPdf = median(QStringList(page) << QStringLiteral("--out=") + pdf);

    std::printf("stretched 6000 x 4000 JPEG photo, %lld bytes; whole renderer runs, median of 5:\n",
                QFileInfo(photo).size());
    std::printf("  96-dpi PNG page:  %6.3f s, peak %6ld KB\n", at96.seconds, at96.peakKilobytes);
    std::printf("  300-dpi PNG page: %6.3f s, peak %6ld KB, %.2f x the 96-dpi time (target <= 4)\n", at300.seconds,
                at300.peakKilobytes, at300.seconds / at96.seconds);
    std::printf("  PDF page:         %6.3f s, peak %6ld KB, %.2f x the 96-dpi time\n", asPdf.seconds,
                asPdf.peakKilobytes, asPdf.seconds / at96.seconds);
    const qint64 extra = QFileInfo(pdf).size() - QFileInfo(photo).size();
    std::printf("  PDF size: %lld bytes, the photo plus %lld bytes (target <= %d)\n", QFileInfo(pdf).size(), extra,
                300 * 1024);
    return 0;
}
