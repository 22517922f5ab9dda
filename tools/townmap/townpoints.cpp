/*
 * Builds a PointMap from a Town: each route point, keyed by number, gets its grid square and
 * printed numeral origin, then every adjacency becomes a street join.
 */
#include "townmap/townpoints.h"

#include "townmap/render.h"
#include "townmap/town.h"

PointMap townPointMap(const Town &town, const RenderedMap *map)
{
    PointMap points;
    for (const TownPoint &p : town.points) {
        const QPointF origin = map ? map->numeralOrigin.value(p.number) : QPointF();
        const QString name = p.name.isEmpty() ? QStringLiteral("перекрёсток") : p.name;
        points.points.insert(p.number, MapPoint{p.number, p.pos, name, p.streets, origin, town.grid.square(p.pos)});
    }
    // Joins are added only after all points are inserted.
    for (const Adjacency &a : town.adjacencies)
        points.addJoin({a.from, a.to, a.street});
    return points;
}
