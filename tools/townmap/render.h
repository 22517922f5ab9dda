#pragma once

#include "town.h"

#include <QHash>
#include <QImage>
#include <QPainterPath>

// Draws the town map. Every label is placed against collision boxes, the route numerals
// first and drawn last, so nothing covers them.
struct RenderedMap
{
    QImage image;                     // RGB888, the size of the town
    QHash<int, QPointF> numeralOrigin; // point number -> baseline origin of its numeral
    QStringList warnings;              // labels that found no free place
};

RenderedMap renderMap(const Town &town);

// The numeral of a route point as the map draws it, with its baseline starting at origin.
QPainterPath numeralPath(int number, QPointF origin);
