#include "townmap/editoricon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Drawn on a grid of 32 units, as the quiz's icon is.
void drawMap(QPainter &p)
{
    // A map folded in three, its middle panel a shade darker.
    const QColor land(214, 236, 196), fold(190, 220, 170), edge(60, 90, 50);
    p.setPen(QPen(edge, 1));
    p.setBrush(land);
    p.drawPolygon(QPolygonF{{2.5, 6.5}, {11.5, 3.5}, {20.5, 6.5}, {29.5, 3.5}, {29.5, 25.5}, {20.5, 28.5}, {11.5, 25.5}, {2.5, 28.5}});
    p.setBrush(fold);
    p.drawPolygon(QPolygonF{{11.5, 3.5}, {20.5, 6.5}, {20.5, 28.5}, {11.5, 25.5}});
    // Streets.
    p.setPen(QPen(QColor(255, 255, 255), 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(3.5, 16), QPointF(28.5, 14));
    p.drawLine(QPointF(8, 6), QPointF(9, 26.5));
    p.drawLine(QPointF(24.5, 6), QPointF(24, 26));
    // The route, with its first and last point.
    p.setPen(QPen(QColor(210, 20, 20), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{8.5, 24}, {8.6, 15.6}, {24.2, 14.4}, {24.3, 8.5}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 20, 20));
    p.drawEllipse(QPointF(8.5, 24), 2.2, 2.2);
    p.drawEllipse(QPointF(24.3, 8.5), 2.2, 2.2);
}

void drawPencil(QPainter &p)
{
    // Lying from the lower right towards the route's middle, its point down and to the left.
    p.save();
    p.translate(17, 19);
    p.rotate(-45);
    const QColor outline(40, 30, 10);
    p.setPen(QPen(outline, 0.8));
    p.setBrush(QColor(250, 200, 30));
    p.drawRect(QRectF(4, -2.4, 14, 4.8));
    p.setBrush(QColor(235, 120, 150));
    p.drawRect(QRectF(18, -2.4, 3.5, 4.8));
    p.setBrush(QColor(240, 215, 170));
    p.drawPolygon(QPolygonF{{4, -2.4}, {4, 2.4}, {-1.5, 0}});
    p.setBrush(outline);
    p.drawPolygon(QPolygonF{{0.4, -0.85}, {0.4, 0.85}, {-1.5, 0}});
    p.restore();
}

} // namespace

QImage editorIconPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, size > 16);
    p.scale(size / 32.0, size / 32.0);
    drawMap(p);
    drawPencil(p);
    p.end();
    return image;
}
