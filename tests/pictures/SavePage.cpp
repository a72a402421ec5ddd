// Saves the colourful page picture of the given size as the user it runs as, so that a
// test can save as a user other than its own: savepage FILE WIDTH HEIGHT. Prints the
// failure's message and ends with 1 when the save fails.
#include "ReferencePictures.h"

#include "pictures/ExtensionRule.h"
#include "pictures/PictureFile.h"
#include "page/Failure.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const QImage picture = ReferencePictures::colourful(std::atoi(argv[2]), std::atoi(argv[3]));
    try {
        PictureFile::writePagePicture(picture, ExtensionRule::choiceFor(QString::fromLocal8Bit(argv[1])));
    } catch (const Failure &failure) {
        std::printf("%s", failure.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
