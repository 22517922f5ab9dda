#pragma once

#include <QColor>
#include <QImage>

// Rows of the image that hold anything other than `background`, grouped into bands of ink:
// one band per line of text drawn.
inline int inkBands(const QImage &image, QColor background)
{
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = image.pixelColor(x, y) != background;
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    return bands;
}
