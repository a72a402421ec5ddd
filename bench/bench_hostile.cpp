// What hostile pictures cost: small files that declare huge pictures, repeat a
// progressive scan or loop their EXIF block (tests/support/HostilePictures).
//
// For each it prints the renderer's wall time, peak memory and exit status, through
// /usr/bin/time, for a PNG page (and a PDF page where the PDF path differs); and the
// time and peak memory of the program's insertion: the file read as File > Inserisci
// Immagine reads it and set into a picture box of the portrait frame's size, drawn at
// its own size and stretched, in a child process of its own. Every run is stopped after
// 120 s. Targets: no run above about 1.5 GB, no insertion more than a second longer than
// its decode.
//   bench_hostile [RENDERER]   (RENDERER: another almavera-render to compare with)

#include "pictures/ExtensionRule.h"
#include "pictures/PictureFile.h"
#include "page/PictureBox.h"

#include "HostilePictures.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Bomb
{
    const char *name;
    const char *fileName;
    QByteArray bytes;
    bool pdf;
};

void renderOnce(const QString &renderer, const QString &picture, const QString &out)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/time"),
                  {QStringLiteral("-v"), QStringLiteral("timeout"), QStringLiteral("120"), renderer,
                   QStringLiteral("--picture"), picture, QStringLiteral("--out"), out});
    process.waitForFinished(-1);
    const QString report = QString::fromLocal8Bit(process.readAllStandardError());
    const auto field = [&report](const QString &name) {
        const QRegularExpressionMatch match =
            QRegularExpression(QRegularExpression::escape(name) + QStringLiteral(": (.*)")).match(report);
        return match.hasMatch() ? match.captured(1).trimmed() : QStringLiteral("?");
    };
    const QString status = report.contains(QLatin1String("Command terminated by signal"))
        ? QStringLiteral("signal")
        : field(QStringLiteral("Exit status"));
    std::printf("  renderer %-4s %10s s %8.0f MB  status %s\n", qPrintable(out.section(QLatin1Char('.'), -1)),
                qPrintable(field(QStringLiteral("Elapsed (wall clock) time (h:mm:ss or m:ss)"))),
                field(QStringLiteral("Maximum resident set size (kbytes)")).toDouble() / 1024,
                qPrintable(status));
}

// In a child, so that each insertion's peak is its own and a refusal cannot leak into
// the next.
void insertOnce(const QString &picture)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        QElapsedTimer timer;
        timer.start();
        QString outcome = QStringLiteral("inserted");
        qint64 decoded = 0;
        try {
            const QImage image = PictureFile::read(ExtensionRule::choiceFor(picture), false);
            decoded = timer.elapsed();
            PictureBox box;
            box.resize(480, 320);
            box.setPicture(image);
            box.setStretch(true);
        } catch (const std::exception &failure) {
            decoded = timer.elapsed();
            outcome = QStringLiteral("refused: ") + QString::fromUtf8(failure.what());
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("  program  read %6.2f s, in all %6.2f s %8.0f MB  %s\n", decoded / 1000.0,
                    timer.elapsed() / 1000.0, usage.ru_maxrss / 1024.0, qPrintable(outcome.left(70)));
        std::fflush(stdout);
        _exit(0);
    }
    const QDeadlineTimer deadline(120000);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (deadline.hasExpired()) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            std::printf("  program  still reading after 120 s\n");
            return;
        }
        usleep(100000);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QString renderer = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ALMAVERA_RENDER);
    QTemporaryDir dir;
    using namespace HostilePictures;
    const QList<Bomb> bombs = {
        {"progressive 8000 x 8000, 1000 scans", "scans1000.jpg", progressiveGreyJpeg(8000, 8000, 1000), false},
        {"progressive 8000 x 8000, 10000 scans", "scans10000.jpg", progressiveGreyJpeg(8000, 8000, 10000), false},
        {"RLE8 BMP declaring 26700 x 26700", "rle26700.bmp", runLengthBmp(26700, 26700), true},
        {"RLE8 BMP declaring 26800 x 26800", "rle26800.bmp", runLengthBmp(26800, 26800), true},
        {"RLE4 BMP declaring 40000 x 20000", "rle4.bmp", runLengthBmp(40000, 20000, true), true},
        {"RLE8 BMP declaring 12000 x 12000", "rle12000.bmp", runLengthBmp(12000, 12000), true},
        {"grey JPEG declaring 32000 x 32000", "grey32000.jpg", greyJpeg(32000, 32000), false},
        {"64 KB EXIF of looping directories", "exifloops.jpg", jpegWithLoopingExif(65000), false},
    };
    for (const Bomb &bomb : bombs) {
        const QString picture = dir.filePath(QLatin1String(bomb.fileName));
        QFile file(picture);
        if (!file.open(QIODevice::WriteOnly) || file.write(bomb.bytes) != bomb.bytes.size())
            return 1;
        file.close();
        std::printf("%s (%lld bytes)\n", bomb.name, qlonglong(bomb.bytes.size()));
        renderOnce(renderer, picture, dir.filePath(QStringLiteral("page.png")));
        if (bomb.pdf)
            renderOnce(renderer, picture, dir.filePath(QStringLiteral("page.pdf")));
        insertOnce(picture);
    }
    return 0;
}
