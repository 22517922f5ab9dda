/*
 * Places the route points' numerals and draws them, together with the geometry helpers that other
 * code reuses to measure them. placeNumerals must run before houses are set. It claims each
 * numeral's zone in the label index and marks it, widened, on the ground mask. The origins it
 * returns feed both drawNumerals and the rendered map's numeralOrigin. numeralBox and numeralGap
 * let the checks measure a drawn numeral the same way placement did.
 */
#include "townmap/numerallayer.h"

#include "townmap/canvas.h"
#include "townmap/render.h"

#include <QtMath>

#include <algorithm>

namespace {

// Applied on each side of the zone on the ground mask.
constexpr double buildingGap = 10; // no house this close to a numeral

} // namespace

// The numerals go first: in a corner of their point, off every street, landmark, grid line
// and water, and the ground under them is kept free of houses.
PlacedNumerals placeNumerals(MapCanvas &canvas, RenderedMap &out)
{
    const Town &town = canvas.town;
    PlacedNumerals result;
    QPainter *g = canvas.ground.painter();
    // Direction and gap: the preferred corner first, its nearest free place, the numeral's
    // corner sliding along the kerbs round the diagonal; then the other corners alike.
    QList<QPair<double, double>> tries;
    // Diagonal directions also try turns of 10, 20 and 30 degrees either way, so sweep(-45, 3)
    // adds -45, -55, -35, -65, -25, -75 and -15. Directions that are multiples of 90 get only
    // themselves.
    auto sweep = [&](double deg, double gap) {
        tries << qMakePair(deg, gap);
        if (std::fmod(std::abs(deg), 90) == 0)
            return;
        for (const double turn : {10.0, 20.0, 30.0})
            tries << qMakePair(deg - turn, gap) << qMakePair(deg + turn, gap);
    };
    // One try list, built once and shared by every point, where earlier entries win. Every gap in
    // the preferred direction, up to preferredNumeralGap, comes before any other direction is
    // tried.
    for (double gap = 3; gap <= preferredNumeralGap; gap += 1)
        sweep(numeralDirections[0], gap);
    for (double gap = 3; gap <= maxNumeralGap; gap += 1)
        for (const double deg : numeralDirections)
            sweep(deg, gap);
    for (const TownPoint &pt : town.points) {
        const QRectF glyph = numeralPath(pt.number, {}).boundingRect();
        QSizeF size = numeralBox(pt.number, {}).size();
        // The zone is square at the glyph width plus 20. The disc drawn later is the glyph width
        // plus 18 across, so the zone clears it by 1 px on each side.
        if (pt.number == 49) // it stands in a disc
            size = QSizeF(glyph.width() + 20, glyph.width() + 20);
        bool placed = false;
        for (const auto &[deg, gap] : tries) {
            const QRectF zone = numeralZoneAt(pt.pos, deg, gap, size);
            // The zone's centre must lie in a corner of the point, not across one of its streets.
            if (!town.inCorner(pt, zone.center()))
                continue;
            if (!canvas.boxOffStreets(zone) || canvas.overLandmark(zone) || canvas.water.intersects(zone) || canvas.acrossGrid(zone)
                || !canvas.labels.isFree(QPolygonF(zone.adjusted(-2, -2, 2, 2))))
                continue;
            // Centres the glyph in the zone, and for 49 its disc as well.
            const QPointF origin = zone.center() - glyph.center();
            canvas.labels.add(QPolygonF(zone.adjusted(-2, -2, 2, 2)));
            result.zones << zone;
            // Widened by buildingGap so no house comes within 10 px of the numeral.
            g->drawRect(zone.adjusted(-buildingGap, -buildingGap, buildingGap, buildingGap));
            out.numeralOrigin.insert(pt.number, origin);
            result.origins << qMakePair(pt.number, origin);
            placed = true;
            break;
        }
        if (!placed)
            canvas.warnings << QStringLiteral("no corner for the numeral %1").arg(pt.number);
    }
    canvas.ground.done();
    return result;
}

void drawNumerals(MapCanvas &canvas, const PlacedNumerals &numerals)
{
    QPainter &p = canvas.p;
    // Every point gets its dot, even one whose numeral found no place.
    for (const TownPoint &pt : canvas.town.points)
        drawDot(p, pt.pos);
    for (const auto &[number, origin] : numerals.origins) {
        const QPainterPath path = numeralPath(number, origin);
        if (number == 49) {
            p.setPen(QPen(QColor(220, 200, 90), 1));
            p.setBrush(QColor(255, 246, 160));
            const QRectF r = path.boundingRect();
            // Radius is half the glyph width plus 9, centred on the glyph.
            p.drawEllipse(r.center(), r.width() / 2 + 9, r.width() / 2 + 9);
        }
        drawHaloText(p, path, colour::numeral, 1.6);
    }
}

void drawDot(QPainter &p, QPointF at)
{
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(colour::numeral);
    p.drawEllipse(at, 2.5, 2.5);
}

QPainterPath numeralPath(int number, QPointF origin)
{
    // A bold 18 px outline whose baseline starts at origin.
    return textPath(pixelFont("Liberation Serif", 18, true), QString::number(number), origin);
}

QRectF numeralBox(int number, QPointF origin)
{
    // The path's bounds with a 2 px margin. Placement sizes and checks both use this same box.
    return numeralPath(number, origin).boundingRect().adjusted(-2, -2, 2, 2);
}

QRectF numeralZoneAt(QPointF dot, double directionDeg, double gap, QSizeF size)
{
    const double a = qDegreesToRadians(directionDeg);
    const QPointF u(std::cos(a), std::sin(a));
    const QPointF near = dot + u * gap;
    // A component within 0.01 of zero counts as none, so the box is centred on that axis. For -45
    // degrees the box's lower-left corner sits at dot + gap along the diagonal. For 0 degrees it
    // starts at dot.x + gap and is centred vertically.
    const double left = u.x() > 0.01 ? near.x() : u.x() < -0.01 ? near.x() - size.width() : near.x() - size.width() / 2;
    const double top = u.y() > 0.01 ? near.y() : u.y() < -0.01 ? near.y() - size.height() : near.y() - size.height() / 2;
    return QRectF(QPointF(left, top), size);
}

double numeralGap(QPointF dot, const QRectF &box)
{
    // The distance from the dot to the nearest point of the box, and 0 when the dot lies inside
    // it. With the dot at (100, 100) and a box spanning x 104..130 and y 80..97, dx is 4, dy is 3,
    // and the gap is 5.
    const double dx = std::max({box.left() - dot.x(), 0.0, dot.x() - box.right()});
    const double dy = std::max({box.top() - dot.y(), 0.0, dot.y() - box.bottom()});
    return std::hypot(dx, dy);
}
