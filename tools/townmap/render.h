#pragma once

#include "townmap/town.h"

#include <QFont>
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
    QString text;    // the name as printed, maybe shortened
    QFont font;
    double lowestAngle = 0; // the turn of its letters, degrees, y down; 0 for level ones
    double highestAngle = 0;
    QRectF levelBox;        // a level name set beside a street running up and down: its box
};

// How near the box comes to the street's band; negative where it lies on it.
double bandClearance(const QRectF &box, const Street &street);
// Names run along their streets, turned with them; a level name beside a street running up and
// down is the last resort, only on a stretch between two points too short for the name along
// it with levelNameEnds px to spare at each end, and only where the street runs beside the
// whole height of its box, up to levelNameReach px from the kerb.
constexpr double levelNameEnds = 30;
constexpr double levelNameReach = 14;
bool roomAlong(const Town &town, const Street &street, double at, double width);
bool runsBeside(const QRectF &box, const Street &own);
// A level street name keeps at least this much farther from every other street than from its
// own, and no other street comes within its own length beyond its far end.
constexpr double levelNameMargin = 20;
QRectF levelNameRoom(const QRectF &box, const Street &own);
// Letters may lean this far past the vertical on a street running up and down; farther they
// would start to stand on their heads.
constexpr double uprightLimit = 100;

// The height of a name's lettering in a font, from the top of its capitals to the bottom of
// its descenders.
double letteringHeight(const QFont &font);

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

// How a numeral stands by its dot: up-right of it as the legend shows wherever that corner is
// free, never farther than maxNumeralGap from it; nothing else comes nearer than these.
constexpr double preferredNumeralGap = 30; // up-right up to this gap before any other corner
constexpr double maxNumeralGap = 36;
constexpr double landmarkGap = 3;      // between a numeral and a landmark's footprint
constexpr double houseNumberGap = 50;  // no house number this close to a numeral, nor
constexpr double houseNumberRow = 110; // this near beside it in its row,
constexpr double numeralRowSlack = 6;  // give or take this much up or down

// The numeral of a route point as the map draws it, with its baseline starting at origin.
QPainterPath numeralPath(int number, QPointF origin);
// The space a numeral keeps to itself: its glyphs and their halo.
QRectF numeralBox(int number, QPointF origin);
// A box of the given size set gap px from the dot in a direction (degrees, y down): off the
// axes its corner nearest the dot lies on that direction, on an axis the middle of its near edge.
QRectF numeralZoneAt(QPointF dot, double directionDeg, double gap, QSizeF size);
// How far the box lies from the dot; 0 when it covers it.
double numeralGap(QPointF dot, const QRectF &box);
