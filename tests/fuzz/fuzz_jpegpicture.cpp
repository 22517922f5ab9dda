// The map picture: reading the header either fails with a libjpeg message code or gives a
// size; decoding gives a bitmap of exactly that size, whatever error stops it, and an 8-bit
// bitmap names only colours of its table. Pictures above
// 2000 x 2000 are skipped before decoding, so that a fuzzed header cannot ask for gigabytes.
#include "fuzzcheck.h"

#include "mapdecoder/jpegpicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    int code = -1;
    const std::optional<JpegPicture> picture =
        JpegPicture::fromData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &code);
    if (!picture) {
        FUZZ_CHECK(code > 0);
        return 0;
    }
    FUZZ_CHECK(code == 0);
    const QSize pictureSize = picture->size();
    FUZZ_CHECK(pictureSize.width() > 0 && pictureSize.height() > 0);
    if (pictureSize.width() > 2000 || pictureSize.height() > 2000)
        return 0;

    const DecodeResult full = picture->decode(false);
    FUZZ_CHECK(full.errorCode >= 0);
    FUZZ_CHECK(full.image.size() == pictureSize);
    FUZZ_CHECK(full.image.format() == QImage::Format_RGB888);
    // The two-pass quantiser costs far more; small pictures suffice for it.
    if (qint64(pictureSize.width()) * pictureSize.height() <= 256 * 256) {
        const DecodeResult palette = picture->decode(true);
        FUZZ_CHECK(palette.image.size() == pictureSize);
        FUZZ_CHECK(palette.image.format() == QImage::Format_Indexed8);
        FUZZ_CHECK(palette.errorCode >= 0);
        // Every pixel must name a colour of the table, or drawing it would read past the table.
        const int colours = palette.image.colorCount();
        FUZZ_CHECK(colours >= 1 && colours <= 256);
        for (int y = 0; y < pictureSize.height(); ++y) {
            const uchar *row = palette.image.constScanLine(y);
            for (int x = 0; x < pictureSize.width(); ++x)
                FUZZ_CHECK(row[x] < colours);
        }
    }
    return 0;
}
