#pragma once

#include "jpegencoder/jpegencoder.h"

#include <cstdint>
#include <string>
#include <vector>

// A small deterministic picture for seeds and tests made by our own hands, in the settings
// given. Components 1 (grey), 3 (RGB in, YCbCr stored) or 4 (CMYK).
struct JpegEncoding : JpegSettings
{
    int width = 16;
    int height = 16;
    int components = 3;
};

inline std::string encodeJpeg(const JpegEncoding &e)
{
    const int bytesPerLine = e.width * e.components;
    std::vector<std::uint8_t> pixels(std::size_t(bytesPerLine * e.height));
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x)
            for (int c = 0; c < e.components; ++c)
                pixels[std::size_t(y * bytesPerLine + x * e.components + c)] =
                    std::uint8_t((x * 37 + y * 11 + c * 80 + (x ^ y) * 5) & 0xFF);
    return encodeJpeg(pixels.data(), bytesPerLine, e.width, e.height, e.components, e).toStdString();
}
