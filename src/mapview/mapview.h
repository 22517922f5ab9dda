#pragma once

#include <QRect>

#include <functional>

class JpegPicture;
class QWidget;
class ScrollBox;

// The map view as the window's design rows ScrollBox1 and Image1 describe it, on `form`: at 120
// dpi the box at 8, 8, 785 × 313 holding the image of 4400 × 2640 with the view at column 1522,
// row 0, where the image's stored place puts it. On a layout scaled
// at start-up, `scaled` maps design bounds to this screen's: the view then starts at the origin,
// and the control is scaled too but never made smaller than the picture, or the map's right and
// bottom parts, where route points stand, would be lost.
ScrollBox *createMapView(QWidget *form, JpegPicture picture,
                         const std::function<QRect(const QRect &)> &scaled = {});
