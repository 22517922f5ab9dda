#pragma once

#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

struct MapCanvas;
struct RenderedMap;

// A house of the front row along a named street, which may carry a house number.
struct House
{
    QPolygonF outline;
    QPointF centre;
    double angle;
    double width;
    double along; // arc position on its street
    int side;     // -1 left of the street's direction, 1 right
    QString street;
};

// Rows of houses along every street, set back from the kerb, wherever the ground is clear;
// returns the front rows.
QList<House> drawBuildings(MapCanvas &canvas, RenderedMap &out);
// House numbers rising along each street, odd on one side and even on the other, kept away
// from the numerals and out of their rows.
void drawHouseNumbers(MapCanvas &canvas, const QList<House> &houses, const QList<QRectF> &numeralZones,
                      RenderedMap &out);
