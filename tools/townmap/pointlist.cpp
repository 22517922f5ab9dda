/*
 * Formats the town as tab-separated UTF-8 text with a comment header line: a point list sorted by
 * number, and the street graph in the town's own order.
 */
#include "pointlist.h"

#include <algorithm>

QByteArray pointListText(const Town &town, const RenderedMap *map)
{
    // Sorts a copy, so the town's order is left untouched.
    QList<TownPoint> points = town.points;
    std::sort(points.begin(), points.end(), [](const TownPoint &a, const TownPoint &b) { return a.number < b.number; });
    QString out = QStringLiteral("# number\tx\ty\tname\tstreets\tnumeral x\tnumeral y\n");
    for (const TownPoint &p : points) {
        // With no map, or no origin for this number, the numeral columns read 0.00.
        const QPointF origin = map ? map->numeralOrigin.value(p.number) : QPointF();
        // Positions are rounded to whole px, while numeral origins keep two decimals. Unnamed
        // points get a fixed word, and streets are joined with "; ".
        out += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                   .arg(p.number)
                   .arg(qRound(p.pos.x()))
                   .arg(qRound(p.pos.y()))
                   .arg(p.name.isEmpty() ? QStringLiteral("перекрёсток") : p.name)
                   .arg(p.streets.join(QStringLiteral("; ")))
                   .arg(origin.x(), 0, 'f', 2)
                   .arg(origin.y(), 0, 'f', 2);
    }
    return out.toUtf8();
}

QByteArray streetGraphText(const Town &town)
{
    QString out = QStringLiteral("# number\tnumber\tstreet\n");
    // One line per adjacency, neither sorted nor de-duplicated.
    for (const Adjacency &a : town.adjacencies)
        out += QStringLiteral("%1\t%2\t%3\n").arg(a.from).arg(a.to).arg(a.street);
    return out.toUtf8();
}
