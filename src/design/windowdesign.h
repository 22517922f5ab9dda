#pragma once

#include <QFont>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <span>
#include <string_view>

// The main window as it is designed, for a screen of 120 pixels per inch with a text height of
// 16: its size, and one row for each of its controls with everything the window sets on it. The
// window builds itself from these rows, the map view's builder reads its two, and the tools and
// tests measure and check what the window shows by them. QtGui only.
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

// Which edges of its parent's client area a control keeps its distances to: all four (it grows
// with the window), the right and bottom ones (it moves with the bottom-right corner), or the
// left and top ones (it stays where it is).
enum class Anchors { AllSides, RightBottom, LeftTop };

struct Control
{
    const char *name;
    // In the window's client area; the image's in its scroll box, whose view starts where the
    // image's top-left corner lies left of and above the box's origin.
    QRect bounds;
    const Font *font; // null: the window font
    const char *caption; // UTF-8
    const char *glyph;   // a button's picture, as a resource path
    Anchors anchors;
    int tabOrder;    // the place in the window's focus order, from 1; 0: none (a label)
    bool visible;    // at start
    const char *accessibleName;        // null: none set; a button speaks by its caption
    const char *accessibleDescription; // UTF-8
    const char *toolTip;               // null: none
};

extern const Font windowFont;
// The control that has the focus when the window is first shown.
inline constexpr const char *activeControl = "StringGrid1";
// Each of the route row's cells: its column width and row height, without the grid lines.
inline constexpr QSize routeCellSize(35, 24);

// The window's controls, in the order of the window's members.
std::span<const Control> controls();
// The row of the control called name; the design has one for every name the window uses.
const Control &control(std::string_view name);

// The font of this system that shows a design font, at `pixels` character height.
QFont mappedFont(const Font &font, int pixels);

} // namespace WindowDesign
