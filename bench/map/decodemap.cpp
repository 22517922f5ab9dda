// Decodes a JPEG file once with the map's decoder, the way the first paint does, and exits.
// Exit code 0 when the picture decoded without a fatal error.

#include "jpegpicture.h"

#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: decodemap FILE [--eight-bit]\n");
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
    const bool eightBit = argc > 2 && std::strcmp(argv[2], "--eight-bit") == 0;
    const DecodeResult result = picture->decode(eightBit);
    return result.errorCode == 0 ? 0 : 1;
}
