// lumora-picture-check FILE: whether the picture in FILE shows the animation
// (tests/support/PictureCheck.h); status 0, or 1 with what is wrong on
// standard output.
#include "tests/support/PictureCheck.h"

#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: lumora-picture-check FILE\n", stderr);
        return 2;
    }
    const QString fault = PictureCheck::fault(QImage(QString::fromLocal8Bit(argv[1])));
    if (fault.isEmpty())
        return 0;
    std::printf("%s\n", qPrintable(fault));
    return 1;
}
