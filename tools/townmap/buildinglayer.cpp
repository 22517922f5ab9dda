/*
 * Lines the streets with houses and then numbers the front row. drawBuildings walks every street,
 * on both sides and three rows deep. It draws each house on the canvas and paints a slightly
 * larger copy into canvas.ground, so each later house, on any street, tests against the ground
 * already taken. drawHouseNumbers takes the front-row houses it returns and places their numbers
 * against canvas.labels.
 */
#include "townmap/buildinglayer.h"

#include "townmap/canvas.h"
#include "townmap/render.h"

#include <QFontMetricsF>
#include <QtMath>

#include <algorithm>

namespace {

void buildRow(MapCanvas &canvas, const Street &s, int side, int row, QPainter *g, QList<House> &houses,
              RenderedMap &out)
{
    QPainter &p = canvas.p;
    Random &random = canvas.random;
    const double length = polylineLength(s.line);
    // On the street named here, side -1 gets wider and deeper buildings.
    const bool industrial = s.name == QStringLiteral("Заводская улица") && side < 0;
    double along = 12 + random.between(0, 10);
    while (along < length - 12) {
        const double w = industrial ? random.between(40, 80) : random.between(15, 36);
        const double d = industrial ? random.between(22, 34) : random.between(11, 22);
        double angle = 0;
        const QPointF at = pointAtLength(s.line, along + w / 2, &angle);
        const double a = qDegreesToRadians(angle);
        // Unit normal to the line at this point; side picks which side of the street it points to.
        const QPointF normal(-std::sin(a) * side, std::cos(a) * side);
        // Half the street's width, a 6 px gap, 30 px for each row further back, half the house's
        // depth and up to 3 px of jitter. For a 10 px street, row 1 and a 16 px deep house this is
        // 5 + 6 + 30 + 8 = 49 px, plus the jitter.
        const double offset = s.width() / 2 + 6 + row * 30 + d / 2 + random.between(0, 3);
        const QPolygonF outline = orientedBox(at + normal * offset, w, d, angle);
        // The test box is 6 px larger than the house and the reserved box 5 px larger, so
        // neighbouring houses keep a strip of ground between them.
        if (canvas.ground.clear(orientedBox(at + normal * offset, w + 6, d + 6, angle))) {
            p.drawPolygon(outline);
            out.buildings << outline;
            g->drawPolygon(orientedBox(at + normal * offset, w + 5, d + 5, angle));
            if (row == 0)
                houses << House{outline, at + normal * offset, angle, w, along, side, s.name};
            along += w + random.between(3, 9);
        } else {
            // A blocked spot moves on 7 px and tries again with a new size.
            along += 7;
        }
    }
}

// Too near a numeral, or in its row, where it would read as one more number of the row.
bool nearNumeral(const QPolygonF &box, const QList<QRectF> &numeralZones)
{
    // True when the box meets either a zone grown by houseNumberGap on every side, or a band that
    // is houseNumberRow wide and numeralRowSlack high around the zone.
    for (const QRectF &zone : numeralZones)
        if (!separated(box, QPolygonF(zone.adjusted(-houseNumberGap, -houseNumberGap, houseNumberGap, houseNumberGap)))
            || !separated(box, QPolygonF(zone.adjusted(-houseNumberRow, -numeralRowSlack, houseNumberRow, numeralRowSlack))))
            return true;
    return false;
}

} // namespace

QList<House> drawBuildings(MapCanvas &canvas, RenderedMap &out)
{
    QPainter &p = canvas.p;
    QList<House> houses;
    QPainter *g = canvas.ground.painter();
    p.setPen(QPen(colour::buildingEdge, 1));
    p.setBrush(colour::building);
    for (const Street &s : canvas.town.streets)
        for (int side : {-1, 1})
            for (int row = 0; row < 3; ++row)
                buildRow(canvas, s, side, row, g, houses, out);
    canvas.ground.done();
    return houses;
}

void drawHouseNumbers(MapCanvas &canvas, const QList<House> &houses, const QList<QRectF> &numeralZones,
                      RenderedMap &out)
{
    QPainter &p = canvas.p;
    const QFont font = pixelFont("DejaVu Sans", 8);
    const QFontMetricsF fm(font);
    QHash<QString, QList<const House *>> byStreet;
    for (const House &h : houses)
        byStreet[h.street + (h.side < 0 ? "<" : ">")] << &h;
    QStringList rows = byStreet.keys();
    // QHash keys come in no fixed order; sorting them makes the rows claim label space in the same
    // order on every run.
    rows.sort();
    for (const QString &key : rows) {
        QList<const House *> row = byStreet.value(key);
        std::sort(row.begin(), row.end(), [](const House *a, const House *b) { return a->along < b->along; });
        // Side -1 counts 1, 3, 5 and side 1 counts 2, 4, 6. A skipped house still uses up its
        // number.
        int number = row.isEmpty() || row.first()->side < 0 ? 1 : 2;
        for (const House *h : row) {
            const QString text = QString::number(number);
            number += 2;
            const double w = fm.horizontalAdvance(text);
            if (w + 3 > h->width)
                continue;
            double angle = h->angle;
            if (angle > 90)
                angle -= 180;
            if (angle < -90)
                angle += 180;
            const QPolygonF box = orientedBox(h->centre, w + 2, fm.ascent() + 1, angle);
            if (!canvas.labels.isFree(box) || nearNumeral(box, numeralZones))
                continue;
            canvas.labels.add(box);
            out.houseNumbers << box;
            p.save();
            p.translate(h->centre);
            p.rotate(angle);
            p.setPen(QColor(110, 60, 50));
            p.setFont(font);
            p.drawText(QPointF(-w / 2, fm.ascent() / 2 - 0.5), text);
            p.restore();
        }
    }
}
