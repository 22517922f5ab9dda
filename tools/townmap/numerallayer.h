#pragma once

#include <QList>
#include <QPair>
#include <QPointF>
#include <QRectF>

class QPainter;
struct MapCanvas;
struct RenderedMap;

// Where a numeral goes: up and to the right of its dot, as the legend shows, as close as the
// streets allow; only where that corner is taken, in the nearest other corner of the point.
// The first place in a corner of the point that is clear wins.
constexpr double numeralDirections[] = {-45, -135, 45, 135, 0, -90, 180, 90};

struct PlacedNumerals
{
    QList<QPair<int, QPointF>> origins; // point number and its numeral's baseline origin
    QList<QRectF> zones;                // what each numeral keeps clear, the disc of 49 included
};

// Places every route point's numeral, before any house, and keeps the ground under it clear;
// a point that finds no place is a warning on the canvas.
PlacedNumerals placeNumerals(MapCanvas &canvas, RenderedMap &out);
// The dots and, over everything else, the numerals.
void drawNumerals(MapCanvas &canvas, const PlacedNumerals &numerals);
void drawDot(QPainter &p, QPointF at);
