#pragma once

#include "design/windowdesign.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// Start-up scaling of the stored layout, which is kept for a text height of 16 at 120 pixels
// per inch. Edges are scaled, not sizes, so that neighbouring controls stay flush after rounding.
class LayoutScale
{
public:
    explicit LayoutScale(int textHeight) : m_textHeight(textHeight) { }

    bool isIdentity() const { return m_textHeight == WindowDesign::textHeight; }
    int textHeight() const { return m_textHeight; }

    // Rounded to the nearest whole number, halves away from zero.
    int edge(int value) const;
    QRect bounds(const QRect &design) const;

private:
    int m_textHeight;
};

// The stored layout as a screen of `dpi` logical pixels per inch shows it: the window font's
// height follows the dpi, and the text height T that font gives scales everything else when it
// is not 16. A font of a control's own keeps its design height in pixels when nothing is scaled;
// otherwise its size in whole points at this dpi is scaled by T / 16 and rounded to whole points.
class ScreenLayout
{
public:
    explicit ScreenLayout(int dpi);

    int dpi() const { return m_dpi; }
    const LayoutScale &scale() const { return m_scale; }
    QFont windowFont() const { return m_windowFont; }

    QRect bounds(const QRect &design) const { return m_scale.isIdentity() ? design : m_scale.bounds(design); }
    int fontPixels(int designPixels) const;
    QFont font(const WindowDesign::Font &design) const;

    // The window keeps its design size, except that above a text height of 16 it grows with
    // the controls, which would otherwise lie partly outside it.
    QSize outerSize() const { return grown(WindowDesign::outerSize); }
    QSize clientSize() const { return grown(WindowDesign::clientSize); }
    // The route row's cells keep their design size, except that below a text height of 16
    // they shrink with the row, which would otherwise hide its last cells.
    QSize routeCellSize() const;
    // Room for a control's text, from its left edge to the client area's right edge; what
    // lies beyond is cut off.
    int textRoom(const WindowDesign::Control &control) const
    {
        return clientSize().width() - bounds(control.bounds).left();
    }

private:
    QSize grown(QSize design) const;

    int m_dpi;
    QFont m_windowFont;
    LayoutScale m_scale;
};

// The screens a text of the quiz must fit on: the usual desktop, the design's, and 150 %.
inline constexpr int commonDpis[] = {96, 120, 144};

// Where `text`, shown in `control`'s own font, runs past the window's right edge on one of the
// common screens: the first such screen, the text's width there and the room it has. Needs a
// QGuiApplication for the font metrics.
struct TextOverflow
{
    int dpi;
    double width;
    int room;
};
std::optional<TextOverflow> overflowOnCommonScreens(const WindowDesign::Control &control, const QString &text);

// The window font's pixel height on a screen of the given logical dpi.
int windowFontPixels(int logicalDpi);
// The text height T of a window font: Qt measures no height of the text "0" as the design's
// library did; the font's height, rounded up, is 16 for the design font at 120 dpi as T is.
int textHeightOf(const QFont &windowFont);
