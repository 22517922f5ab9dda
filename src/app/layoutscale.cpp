#include "layoutscale.h"

#include <cmath>

// Rounding is to the nearest whole number, halves away from zero, as std::lround does.
int LayoutScale::edge(int value) const
{
    return int(std::lround(double(value) * m_textHeight / designTextHeight));
}

QRect LayoutScale::bounds(const QRect &design) const
{
    const int left = edge(design.x());
    const int top = edge(design.y());
    const int width = edge(design.x() + design.width()) - left;
    const int height = edge(design.y() + design.height()) - top;
    return QRect(left, top, width, height);
}

int windowFontPixels(int logicalDpi)
{
    return int(std::lround(13.0 * logicalDpi / LayoutScale::designDpi));
}

int pointsToPixels(int points, int logicalDpi)
{
    return int(std::lround(double(points) * logicalDpi / 72.0));
}
