/*
 * Scales the stored window layout to a screen's logical dpi. ScreenLayout sets the window font's
 * pixel height in proportion to the dpi, measures that font's text height T and builds a
 * LayoutScale from it. Control edges and control fonts are then scaled by T/16 through mulDiv.
 * overflowOnCommonScreens builds such a layout for each common dpi to test whether a text fits.
 */
#include "design/layoutscale.h"

#include <QFontMetricsF>
#include <QtMath>

#include <cmath>

namespace {

// a * b / c, rounded to the nearest whole number, halves away from zero.
int mulDiv(int a, int b, int c)
{
    // For example, mulDiv(13, 96, 120) = lround(10.4) = 10.
    return int(std::lround(double(a) * b / c));
}

} // namespace

int LayoutScale::edge(int value) const
{
    return mulDiv(value, m_textHeight, WindowDesign::textHeight);
}

QRect LayoutScale::bounds(const QRect &design) const
{
    const int left = edge(design.x());
    const int top = edge(design.y());
    // Width and height are differences of scaled edges. At T = 20, left 8 and width 785 give left
    // 10 and right lround(991.25) = 991, so the width is 981.
    const int width = edge(design.x() + design.width()) - left;
    const int height = edge(design.y() + design.height()) - top;
    return QRect(left, top, width, height);
}

int windowFontPixels(int logicalDpi)
{
    return mulDiv(WindowDesign::windowFont.pixels, logicalDpi, WindowDesign::dpi);
}

int textHeightOf(const QFont &windowFont)
{
    return qCeil(QFontMetricsF(windowFont).height());
}

ScreenLayout::ScreenLayout(int dpi)
    : m_dpi(dpi),
      m_windowFont(WindowDesign::mappedFont(WindowDesign::windowFont, windowFontPixels(dpi))),
      m_scale(textHeightOf(m_windowFont))
{
}

int ScreenLayout::fontPixels(int designPixels) const
{
    if (m_scale.isIdentity())
        return designPixels;
    // The font is scaled in whole points. For example, at dpi 96 and T = 13, a 23-pixel font is 17
    // points, scaled to 14 points, which is 19 pixels.
    const int points = mulDiv(designPixels, 72, m_dpi);
    return mulDiv(m_scale.edge(points), m_dpi, 72);
}

QFont ScreenLayout::font(const WindowDesign::Font &design) const
{
    return WindowDesign::mappedFont(design, fontPixels(design.pixels));
}

QSize ScreenLayout::grown(QSize design) const
{
    // Only a larger text height grows the window; a smaller one keeps the design size.
    if (m_scale.textHeight() <= WindowDesign::textHeight)
        return design;
    return m_scale.bounds(QRect(QPoint(0, 0), design)).size();
}

QSize ScreenLayout::routeCellSize() const
{
    if (m_scale.textHeight() >= WindowDesign::textHeight)
        return WindowDesign::routeCellSize;
    return {m_scale.edge(WindowDesign::routeCellSize.width()), m_scale.edge(WindowDesign::routeCellSize.height())};
}

std::optional<TextOverflow> overflowOnCommonScreens(const WindowDesign::Control &control, const QString &text)
{
    // The screens are tried in the order 96, 120, 144, and the first one where the text runs past
    // the edge is reported.
    for (const int dpi : commonDpis) {
        const ScreenLayout layout(dpi);
        const QFont font = control.font ? layout.font(*control.font) : layout.windowFont();
        const double width = QFontMetricsF(font).horizontalAdvance(text);
        if (width > layout.textRoom(control))
            return TextOverflow{dpi, width, layout.textRoom(control)};
    }
    return std::nullopt;
}
