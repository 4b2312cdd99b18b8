// lumora-picture-check [--frame-rate] FILE: whether the picture in FILE shows
// the animation (tests/support/PictureCheck.h), and with --frame-rate also
// the frame-rate box of --fps; status 0, or 1 with what is wrong on standard
// output.
#include "tests/support/PictureCheck.h"

#include <QImage>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    const bool frameRate = argc == 3 && std::strcmp(argv[1], "--frame-rate") == 0;
    if (argc != 2 && !frameRate) {
        std::fputs("usage: lumora-picture-check [--frame-rate] FILE\n", stderr);
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[argc - 1]));
    QString fault = PictureCheck::fault(image);
    if (fault.isEmpty() && frameRate)
        fault = PictureCheck::frameRateFault(image);
    if (fault.isEmpty())
        return 0;
    std::printf("%s\n", qPrintable(fault));
    return 1;
}
