/*
 * Puts the names of landmarks, squares, water, green areas and districts on the map. Each function
 * lists candidate spots in order of preference, skips any whose box meets a label already in
 * canvas.labels or breaks its own street, landmark or outline rule, then claims the first spot
 * that passes by adding its box to canvas.labels and drawing the text with a white halo. Boxes
 * claimed earlier block later ones, so the order of calls decides which name wins the space.
 * placeLandmarkNames reads out.numeralOrigin, so numerals must be placed first, and it records
 * each caption box in out.captions.
 */
#include "townmap/arealabels.h"

#include "townmap/canvas.h"
#include "townmap/render.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QtMath>

#include <algorithm>

// A landmark's caption goes inside its footprint, along it and as near its numeral as
// it fits, or else beside it on the side nearest the numeral.
void placeLandmarkNames(MapCanvas &canvas, RenderedMap &out)
{
    QPainter &p = canvas.p;
    const Town &town = canvas.town;
    const QFont font = pixelFont("DejaVu Sans", 11, true);
    const QFontMetricsF fm(font);
    for (const Landmark &l : town.landmarks) {
        const QPolygonF &f = l.footprint;
        const QRectF r = f.boundingRect();
        // The first and third corners are taken as opposite corners of the footprint, so the
        // footprint needs at least three points; u runs along its first edge and depth is the
        // length of its second edge.
        const QPointF centre = (f[0] + f[2]) / 2;
        QPointF u = f[1] - f[0];
        const double length = std::hypot(u.x(), u.y());
        u /= length;
        const double depth = QLineF(f[1], f[2]).length();
        // Folded into -90..90 so the caption never reads upside down: an edge at 150 degrees gives
        // -30.
        double angle = qRadiansToDegrees(std::atan2(u.y(), u.x()));
        if (angle > 90)
            angle -= 180;
        if (angle < -90)
            angle += 180;
        const double w = fm.horizontalAdvance(l.caption);
        const TownPoint *pt = town.landmarkPoint(l.name);
        // Without a placed numeral, the caption aims at the footprint's centre.
        QPointF target = centre;
        if (pt && out.numeralOrigin.contains(pt->number))
            target = numeralBox(pt->number, out.numeralOrigin.value(pt->number)).center();
        struct Spot { QPointF at; double angle; bool inside; };
        QList<Spot> spots;
        // Spots inside are tried only when the caption fits along the footprint with 4 px to spare
        // at each end, and a line of text fits across it.
        if (w + 8 <= length && fm.height() + 2 <= depth) {
            const QPointF v(-u.y(), u.x());
            // Half the room the caption's centre may move along and across; 16 is the box height
            // used below. A 120 px edge and a 60 px caption give along = (120 - 60) / 2 - 4 = 26.
            const double along = (length - w) / 2 - 4, across = (depth - 16) / 2 - 2;
            const double t = std::clamp(QPointF::dotProduct(target - centre, u), -along, along);
            const double n = std::clamp(QPointF::dotProduct(target - centre, v), -across, across);
            // Five spots, from the clamped point nearest the numeral back to the centre in quarter
            // steps.
            for (const double f : {1.0, 0.75, 0.5, 0.25, 0.0})
                spots << Spot{centre + (u * t + v * n) * f, angle, true};
        }
        // Below, above, right and left of the bounding box: 9 px off the top and bottom, and 5 px
        // clear of the sides.
        QList<QPointF> outside{QPointF(r.center().x(), r.bottom() + 9), QPointF(r.center().x(), r.top() - 9),
                               QPointF(r.right() + w / 2 + 5, r.center().y()), QPointF(r.left() - w / 2 - 5, r.center().y())};
        // stable_sort keeps the order below, above, right, left among spots equally far from the
        // target.
        std::stable_sort(outside.begin(), outside.end(), [&](QPointF a, QPointF b) {
            return QLineF(a, target).length() < QLineF(b, target).length();
        });
        for (const QPointF &c : outside)
            spots << Spot{c, 0, false};
        bool placed = false;
        for (const Spot &spot : spots) {
            const QPolygonF box = orientedBox(spot.at, w + 4, 16, spot.angle);
            // A spot inside only needs free label space; a spot outside must also stay off the
            // streets and clear of every landmark.
            if (!canvas.labels.isFree(box) || (!spot.inside && (!canvas.boxOffStreets(box.boundingRect()) || canvas.overLandmark(box.boundingRect()))))
                continue;
            canvas.labels.add(box);
            out.captions.insert(l.name, box);
            p.save();
            p.translate(spot.at);
            p.rotate(spot.angle);
            // Drawn about the origin after translate and rotate: -w/2 centres the caption, and
            // ascent/2 - 1 lowers the baseline so the text sits across the spot.
            drawHaloText(p, textPath(font, l.caption, QPointF(-w / 2, fm.ascent() / 2 - 1)), QColor(90, 30, 20), 1.5);
            p.restore();
            placed = true;
            break;
        }
        if (!placed)
            canvas.warnings << QStringLiteral("no room for the caption %1").arg(l.caption);
    }
}

// A square's name goes inside it, as near the landmark standing on it as it fits, so that
// the two are read together.
void placeSquareNames(MapCanvas &canvas)
{
    QPainter &p = canvas.p;
    const Town &town = canvas.town;
    const QFont font = pixelFont("DejaVu Serif", 12, false, true);
    const QFontMetricsF fm(font);
    for (const Area &a : town.areas) {
        if (a.kind != Area::Square)
            continue;
        const QRectF bounds = a.outline.boundingRect();
        // near ends at the centre of the last landmark standing in the square, or at the square's
        // own centre when there is none.
        QPointF near = bounds.center();
        for (const Landmark &l : town.landmarks)
            if (a.outline.containsPoint(l.footprint.boundingRect().center(), Qt::OddEvenFill))
                near = l.footprint.boundingRect().center();
        const double w = fm.horizontalAdvance(a.name), h = fm.ascent() + 4;
        QList<QPointF> spots;
        // Candidate centres every 3 px, inset by half the box so it stays within the bounding box;
        // a square smaller than the name gives no spots, and so a warning.
        for (double y = bounds.top() + h / 2; y <= bounds.bottom() - h / 2; y += 3)
            for (double x = bounds.left() + w / 2; x <= bounds.right() - w / 2; x += 3)
                spots << QPointF(x, y);
        std::stable_sort(spots.begin(), spots.end(), [&](QPointF p1, QPointF p2) {
            return QLineF(p1, near).length() < QLineF(p2, near).length();
        });
        bool placed = false;
        for (const QPointF &c : spots) {
            const QRectF box(c.x() - w / 2, c.y() - h / 2, w, h);
            const QPolygonF outline(box);
            // All four corners must lie inside the outline, as well as passing the label, street
            // and landmark tests.
            if (!a.outline.containsPoint(box.topLeft(), Qt::OddEvenFill) || !a.outline.containsPoint(box.bottomRight(), Qt::OddEvenFill)
                || !a.outline.containsPoint(box.topRight(), Qt::OddEvenFill) || !a.outline.containsPoint(box.bottomLeft(), Qt::OddEvenFill)
                || !canvas.labels.isFree(outline) || !canvas.boxOffStreets(box) || canvas.overLandmark(box))
                continue;
            canvas.labels.add(outline);
            drawHaloText(p, textPath(font, a.name, QPointF(box.left(), box.top() + 2 + fm.ascent())), QColor(90, 60, 40), 1.5);
            placed = true;
            break;
        }
        if (!placed)
            canvas.warnings << QStringLiteral("no room for the square's name %1").arg(a.name);
    }
}

void placeWaterAndGreenNames(MapCanvas &canvas)
{
    const Town &town = canvas.town;
    const QFont font = pixelFont("DejaVu Serif", 15, false, true);
    const QString name = QStringLiteral("река Береста");
    const double w = QFontMetricsF(font).horizontalAdvance(name);
    const double length = polylineLength(town.river);
    // The first copy is tried 250 px down the river. After a copy is drawn, the next try is w +
    // 700 px further on; after a failure it is 20 px further. The loop stops once the name would
    // run past the river's end.
    for (double from = 250; from + w < length;) {
        if (canvas.placeOnPath(town.river, from, name, font, colour::waterText))
            from += w + 700;
        else
            from += 20;
    }
    const QFont big = pixelFont("DejaVu Serif", 22, false, true);
    for (const Area &a : town.areas) {
        if (a.kind == Area::Water) {
            // A name starting with the word shown is centred on its own area; any other water name
            // goes to the fixed map point given.
            const QPointF c = a.name.startsWith(QStringLiteral("озеро")) ? a.outline.boundingRect().center()
                                                                        : QPointF(2700, 2420);
            canvas.placeCentred(a.name, big, c, colour::waterText);
        } else if (a.kind == Area::Park || a.kind == Area::Wood) {
            // On the green itself, not on a lake inside it.
            const QFont font = pixelFont("DejaVu Serif", 14, false, true);
            const double w = QFontMetricsF(font).horizontalAdvance(a.name);
            QPointF c = a.outline.boundingRect().center();
            // Moves the label up 10 px at a time while its 28 px high box meets water, but not
            // above the area's top. Failures in this function add no warning.
            while (canvas.water.intersects(QRectF(c.x() - w / 2 - 4, c.y() - 14, w + 8, 28)) && c.y() > a.outline.boundingRect().top())
                c.ry() -= 10;
            canvas.placeCentred(a.name, font, c, QColor(40, 100, 40));
        }
    }
}

void placeDistrictNames(MapCanvas &canvas)
{
    const QFont font = pixelFont("DejaVu Sans", 26, true);
    struct D { const char *name; QPointF at; };
    const D districts[] = {
        {"СЛОБОДА", {640, 250}},       {"ПРИВОКЗАЛЬНЫЙ", {2520, 160}}, {"ЗАПАДНЫЙ", {420, 920}},
        {"СТАРЫЙ ГОРОД", {1900, 1300}}, {"ЮЖНЫЙ", {1050, 2150}},        {"ЗАРЕЧЬЕ", {3700, 620}},
        {"ВОСТОЧНЫЙ", {4080, 1900}},    {"ПОРТОВЫЙ", {2050, 1900}},     {"ФАБРИЧНЫЙ", {2500, 580}},
    };
    // Letter spacing of 9 and the street-avoiding search of placeCentred, which moves each name
    // outward from its given point.
    for (const D &d : districts)
        if (!canvas.placeCentred(QString::fromUtf8(d.name), font, d.at, colour::district, 9, true))
            canvas.warnings << QStringLiteral("no room for district %1").arg(QString::fromUtf8(d.name));
}
