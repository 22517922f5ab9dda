#include "mapdecoder/zeroedbitmap.h"

#include <cstdlib>

// calloc hands a large block out as fresh zero pages, untouched until the decoder writes them.
QImage zeroedBitmap(QSize size, QImage::Format format)
{
    const qsizetype bytesPerLine = (qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() / 8 + 3) & ~qsizetype(3);
    const size_t length = size_t(bytesPerLine) * size_t(size.height());
    void *address = length == 0 ? nullptr : std::calloc(1, length);
    if (!address)
        return {};
    return QImage(static_cast<uchar *>(address), size.width(), size.height(), bytesPerLine, format,
                  [](void *pixels) { std::free(pixels); }, address);
}
