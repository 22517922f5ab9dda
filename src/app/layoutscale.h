#pragma once

#include <QRect>

// Start-up scaling of the stored layout, which is kept for a text height of 16 at 120 pixels
// per inch. Edges are scaled, not sizes, so that neighbouring controls stay flush after rounding.
class LayoutScale
{
public:
    explicit LayoutScale(int textHeight) : m_textHeight(textHeight) { }

    static constexpr int designTextHeight = 16;
    static constexpr int designDpi = 120;

    bool isIdentity() const { return m_textHeight == designTextHeight; }
    int textHeight() const { return m_textHeight; }

    int edge(int value) const;
    QRect bounds(const QRect &design) const;
    int pointSize(int designPoints) const { return edge(designPoints); }

private:
    int m_textHeight;
};

// The window font's pixel height on a screen of the given logical dpi.
int windowFontPixels(int logicalDpi);
// Pixel height of a font given in points on a screen of the given logical dpi.
int pointsToPixels(int points, int logicalDpi);
