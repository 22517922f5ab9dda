#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <string_view>

// How a picture is written: libjpeg's defaults unless set here. A picture of three components
// is stored as YCbCr, one of one as grey, one of four as CMYK.
struct JpegSettings
{
    int quality = 75;
    bool progressive = false; // libjpeg's standard progression
    bool optimise = false;    // Huffman tables fitted to the picture
    bool arithmetic = false;
    int restartInterval = 0;  // in MCUs; 0 writes no restart markers
    int horizontalSampling = 2; // of the first of three components; the others 1
    int verticalSampling = 2;
    int dotsPerInch = 0;      // 0: no unit, square pixels
    std::string_view comment; // empty: no comment marker
};

// Encodes height rows of width pixels of components bytes each (grey, RGB or CMYK), the rows
// bytesPerLine apart, with libjpeg into memory.
QByteArray encodeJpeg(const std::uint8_t *pixels, qsizetype bytesPerLine, int width, int height, int components,
                      const JpegSettings &settings);

// How the coefficients are laid out in the file: one scan with libjpeg's standard Huffman
// tables or with tables fitted to the picture, or libjpeg's standard progression (whose tables
// are always fitted).
enum class JpegCoding { Baseline, OptimisedBaseline, Progressive };

// Encodes a picture as our tools write every JPEG: JFIF 1.01 at 72 dpi, YCbCr sampled
// 2x2, 1x1, 1x1 and a comment marker naming the tool. The picture is converted to 24-bit RGB first.
QByteArray encodeJpeg(const QImage &image, int quality, JpegCoding coding, std::string_view comment);
