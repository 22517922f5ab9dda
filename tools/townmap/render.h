#pragma once

#include "townmap/town.h"

#include <QHash>
#include <QImage>
#include <QPainterPath>

// Draws the town map. The route numerals are placed first, before any building, and drawn
// last, so nothing covers them; every other label is placed against collision boxes.
struct StreetLabel
{
    QString street;
    double from = 0; // arc positions along the street's line covered by the name
    double to = 0;
};

struct RenderedMap
{
    QImage image;                       // RGB888, the size of the town
    QHash<int, QPointF> numeralOrigin;  // point number -> baseline origin of its numeral
    QList<QPolygonF> buildings;         // every house drawn
    QList<QPolygonF> houseNumbers;      // the box of every house number drawn
    QList<StreetLabel> streetLabels;    // every street name drawn
    QHash<QString, QPolygonF> captions; // landmark name -> box of its caption
    QStringList warnings;               // labels that found no free place
};

RenderedMap renderMap(const Town &town);

// The numeral of a route point as the map draws it, with its baseline starting at origin.
QPainterPath numeralPath(int number, QPointF origin);
// The space a numeral keeps to itself: its glyphs and their halo.
QRectF numeralBox(int number, QPointF origin);
