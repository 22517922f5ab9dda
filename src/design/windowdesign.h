#pragma once

#include <QFont>
#include <QRect>
#include <QRgb>
#include <QSize>

// The main window as it is designed, for a screen of 120 pixels per inch with a text height of
// 16: its size, the places, fonts and captions of its labels, route row and buttons, and the
// fonts of this system that stand for the design's. QtGui only, so that a tool measures a text
// in the font and the room the window gives it.
namespace WindowDesign {

constexpr int dpi = 120;
constexpr int textHeight = 16;
// The outer size takes in the frame and title bar; the client size is what the design's frame
// left of it, and what the window takes where no window manager tells the frame.
constexpr QSize outerSize(808, 569);
constexpr QSize clientSize(800, 538);

// "MS Sans Serif" and "Times New Roman".
enum class Family { SansSerif, Serif };

struct Font
{
    Family family;
    int pixels; // character height at 120 pixels per inch
    bool bold;
    QRgb colour; // 0: the system's window text colour
};

struct Control
{
    const char *name;
    QRect bounds;
    const Font *font; // null: the window font
    bool visible;
    const char *caption; // UTF-8
    const char *glyph;   // a button's picture, as a resource path
};

extern const Font windowFont;

extern const Control Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8;
extern const Control StringGrid1, BitBtn2, BitBtn3, BitBtn1, BitBtn4;

// The font of this system that shows a design font, at `pixels` character height.
QFont mappedFont(const Font &font, int pixels);
// The same at the design size: what the window shows on a screen of 120 pixels per inch.
inline QFont designFont(const Font &font)
{
    return mappedFont(font, font.pixels);
}

// Room for a control's text at the design size, from its left edge to the client area's right
// edge; what lies beyond is cut off.
constexpr int visibleWidth(const Control &control)
{
    return clientSize.width() - control.bounds.left();
}

} // namespace WindowDesign
