// The PDF page with a 6000 x 4000 camera-like JPEG (quality 90) against img2pdf, the
// lower bound for putting a JPEG into a PDF without decoding it.
//
// Prints, for img2pdf and for whole almavera-render processes writing the portrait PDF
// page with the photo stretched and at its own size: the wall time and peak memory
// (maximum resident set), each the median of seven runs taken in turn, and the
// renderer's ratios to img2pdf (targets: at most 1.2 times the time and 1.5 times the
// peak memory).

#include "pictures/ExtensionRule.h"
#include "pictures/PictureFile.h"

#include "CameraLikePicture.h"
#include "ProcessRun.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Subject
{
    const char *name;
    QString program;
    QStringList arguments;
    std::vector<ProcessRun> runs;

    ProcessRun median()
    {
        std::vector<ProcessRun> byTime = runs;
        std::sort(byTime.begin(), byTime.end(), [](const ProcessRun &a, const ProcessRun &b) { return a.seconds < b.seconds; });
        std::vector<long> peaks;
        for (const ProcessRun &run : runs)
            peaks.push_back(run.peakKilobytes);
        std::sort(peaks.begin(), peaks.end());
        return {byTime[byTime.size() / 2].seconds, peaks[peaks.size() / 2]};
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QString img2pdf = QStandardPaths::findExecutable(QStringLiteral("img2pdf"));
    if (img2pdf.isEmpty()) {
        std::fprintf(stderr, "img2pdf is not installed\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    PictureFile::writePagePicture(cameraLikePicture(6000, 4000), ExtensionRule::choiceFor(photo));
    const QString render = QStringLiteral(ALMAVERA_RENDER);
    const QStringList page{QStringLiteral("--year=2025"), QStringLiteral("--picture=") + photo};
    std::vector<Subject> subjects{
        {"img2pdf", img2pdf, {photo, QStringLiteral("-o"), dir.filePath(QStringLiteral("img2pdf.pdf"))}, {}},
        {"PDF page, stretched", render,
         QStringList(page) << QStringLiteral("--stretch") << QStringLiteral("--out=") + dir.filePath(QStringLiteral("stretched.pdf")),
         {}},
        {"PDF page, own size", render, QStringList(page) << QStringLiteral("--out=") + dir.filePath(QStringLiteral("own.pdf")), {}},
    };
    // Taken in turn, so that a busy moment of the machine falls on all alike.
    for (int round = 0; round < 7; ++round) {
        for (Subject &subject : subjects)
            subject.runs.push_back(ProcessRun::of(subject.program, subject.arguments));
    }

    std::printf("6000 x 4000 JPEG photo, %lld bytes; whole processes, median of 7 taken in turn:\n",
                QFileInfo(photo).size());
    const ProcessRun lowerBound = subjects.front().median();
    for (Subject &subject : subjects) {
        const ProcessRun run = subject.median();
        std::printf("  %-20s %6.3f s  %7ld KB  %5.2f x time (<= 1.2)  %5.2f x memory (<= 1.5)\n", subject.name,
                    run.seconds, run.peakKilobytes, run.seconds / lowerBound.seconds,
                    double(run.peakKilobytes) / lowerBound.peakKilobytes);
    }
    std::printf("  file sizes: img2pdf %lld, stretched %lld, own size %lld bytes\n",
                QFileInfo(dir.filePath(QStringLiteral("img2pdf.pdf"))).size(),
                QFileInfo(dir.filePath(QStringLiteral("stretched.pdf"))).size(),
                QFileInfo(dir.filePath(QStringLiteral("own.pdf"))).size());
    return 0;
}
