// Decodes a JPEG file once with the map's decoder, the way the first paint does, and exits.
// Exit code 0 when the picture decoded without a fatal error. With --size it only reads the
// header and prints the width and height.

#include "mapdecoder/jpegpicture.h"

#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    const bool sizeOnly = argc > 2 && std::strcmp(argv[1], "--size") == 0;
    if (sizeOnly) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: decodemap [--size] FILE [--eight-bit]\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "decodemap: cannot open %s\n", argv[1]);
        return 2;
    }
    int code = 0;
    const auto picture = JpegPicture::fromData(file.readAll(), &code);
    if (!picture) {
        std::fprintf(stderr, "decodemap: JPEG error #%d\n", code);
        return 1;
    }
    if (sizeOnly) {
        std::printf("%d %d\n", picture->size().width(), picture->size().height());
        return 0;
    }
    const bool eightBit = argc > 2 && std::strcmp(argv[2], "--eight-bit") == 0;
    const DecodeResult result = picture->decode(eightBit);
    return result.errorCode == 0 ? 0 : 1;
}
