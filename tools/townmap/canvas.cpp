/*
 * Holds the shared drawing state of the town map and the tests that keep its labels apart.
 * MapCanvas bundles the painter, the town, the image, a Ground mask of built area, the water
 * outline and a LabelSpace of claimed label polygons. placeCentred and placeOnPath test a label
 * against LabelSpace and the streets; when it passes, they add its boxes and draw it with
 * drawHaloText. separated is the overlap test behind LabelSpace, overLandmark and callers in other
 * files.
 */
#include "townmap/canvas.h"
#include "townmap/render.h"

#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <QtMath>

#include <algorithm>

namespace {

constexpr double gridGap = 3; // no numeral or level name this close to a grid line

} // namespace

// A fixed pixel size with hinting off, so text widths measured with these fonts follow their
// outlines.
QFont pixelFont(const QString &family, int px, bool bold, bool italic)
{
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// origin is the left end of the text's baseline.
QPainterPath textPath(const QFont &font, const QString &text, QPointF origin)
{
    QPainterPath path;
    path.addText(origin, font, text);
    return path;
}

// Strokes the outline in nearly opaque white, 2 * halo wide, then fills the glyphs over it, which
// leaves a white rim halo px wide around each glyph.
void drawHaloText(QPainter &p, const QPainterPath &text, const QColor &fill, double halo)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 235), 2 * halo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(text);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(text);
}

QPainterPath linePath(const QPolygonF &line)
{
    QPainterPath p;
    p.addPolygon(line);
    return p;
}

// Separating-axis test: for each edge of either polygon, both polygons are projected onto that
// edge's normal, and a gap between the two ranges proves they are apart. Ranges that only touch
// count as overlap. For example, squares spanning x 0..1 and x 2..3 give disjoint ranges on the
// normal of a vertical edge, so the result is true.
bool separated(const QPolygonF &a, const QPolygonF &b)
{
    for (const QPolygonF *poly : {&a, &b})
        for (qsizetype i = 0; i < poly->size(); ++i) {
            const QPointF e = (*poly)[(i + 1) % poly->size()] - (*poly)[i];
            const QPointF n(-e.y(), e.x());
            double minA = 1e18, maxA = -1e18, minB = 1e18, maxB = -1e18;
            for (const QPointF &p : a) {
                const double d = QPointF::dotProduct(p, n);
                minA = std::min(minA, d);
                maxA = std::max(maxA, d);
            }
            for (const QPointF &p : b) {
                const double d = QPointF::dotProduct(p, n);
                minB = std::min(minB, d);
                maxB = std::max(maxB, d);
            }
            if (maxA < minB || maxB < minA)
                return true;
        }
    return false;
}

bool LabelSpace::isFree(const QPolygonF &box) const
{
    // Only boxes registered in the grid cells under this box's bounding rectangle are tested.
    const QRect cells = cellsOf(box);
    for (int y = cells.top(); y <= cells.bottom(); ++y)
        for (int x = cells.left(); x <= cells.right(); ++x)
            for (int index : m_cells.value(key(x, y)))
                if (!separated(box, m_boxes[index]))
                    return false;
    return true;
}

// The box's index goes into every cell its bounding rectangle covers, so isFree finds the box from
// any of those cells.
void LabelSpace::add(const QPolygonF &box)
{
    m_boxes << box;
    const QRect cells = cellsOf(box);
    for (int y = cells.top(); y <= cells.bottom(); ++y)
        for (int x = cells.left(); x <= cells.right(); ++x)
            m_cells[key(x, y)] << int(m_boxes.size() - 1);
}

QRect LabelSpace::cellsOf(const QPolygonF &box)
{
    const QRectF r = box.boundingRect();
    // floor rather than truncation, so a coordinate just below zero falls in cell -1 instead of
    // sharing cell 0.
    return QRect(QPoint(int(std::floor(r.left() / cell)), int(std::floor(r.top() / cell))),
                 QPoint(int(std::floor(r.right() / cell)), int(std::floor(r.bottom() / cell))));
}

// The caller draws the ground it takes in white with this painter and then ends it with done, as
// drawBuildings does.
QPainter *Ground::painter()
{
    m_painter.begin(&m_mask);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(Qt::white);
    return &m_painter;
}

bool Ground::clear(const QPolygonF &poly) const
{
    const QRectF r = poly.boundingRect();
    // A shape within 2 px of the image's left or top edge, or 3 px of its right or bottom edge, is
    // never clear.
    if (r.left() < 2 || r.top() < 2 || r.right() > m_mask.width() - 3 || r.bottom() > m_mask.height() - 3)
        return false;
    // Samples every second pixel of the bounding box that lies inside the polygon; any non-zero
    // mask byte there means the ground is taken.
    for (int y = int(r.top()); y <= int(r.bottom()); y += 2)
        for (int x = int(r.left()); x <= int(r.right()); x += 2)
            if (poly.containsPoint(QPointF(x, y), Qt::OddEvenFill) && m_mask.constScanLine(y)[x])
                return false;
    return true;
}

namespace {

// The water areas plus the river stroked to its full width with flat ends, merged by simplified
// into one outline so that intersects tests a single shape.
QPainterPath waterPath(const Town &town)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const Area &a : town.areas)
        if (a.kind == Area::Water)
            path.addPolygon(a.outline);
    QPainterPath river;
    river.addPolygon(town.river);
    QPainterPathStroker stroker;
    stroker.setWidth(town.riverWidth);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    path.addPath(stroker.createStroke(river));
    return path.simplified();
}

} // namespace

MapCanvas::MapCanvas(const Town &t, QImage &img) : town(t), image(img), ground(img.size()), water(waterPath(t)) { }

bool MapCanvas::overLandmark(const QRectF &box) const
{
    // The box grows by landmarkGap on every side before the test.
    const QPolygonF b(box.adjusted(-landmarkGap, -landmarkGap, landmarkGap, landmarkGap));
    for (const Landmark &l : town.landmarks)
        if (!separated(b, l.footprint))
            return true;
    return false;
}

double MapCanvas::streetClearance(QPointF at) const
{
    double best = 1e18;
    for (const Street &s : town.streets) {
        double d = 0;
        projectOnto(s.line, at, &d);
        // Distance beyond the street's edge, less a 2 px margin; the railway needs 5 px from its
        // line. A negative result means the point is too close.
        best = std::min(best, d - s.width() / 2 - 2);
    }
    double d = 0;
    projectOnto(town.railway, at, &d);
    return std::min(best, d - 5);
}

bool MapCanvas::boxOffStreets(const QRectF &box) const
{
    // Samples a grid at most 6 px apart. For a 100 x 16 box the steps are 6 and 5.33, which gives
    // four rows; the 0.1 lets the far edge count despite rounding.
    const double stepX = std::min(box.width() / 4, 6.0);
    const double stepY = std::min(box.height() / 3, 6.0);
    for (double y = box.top(); y <= box.bottom() + 0.1; y += stepY)
        for (double x = box.left(); x <= box.right() + 0.1; x += stepX)
            if (streetClearance(QPointF(x, y)) < 0)
                return false;
    return true;
}

bool MapCanvas::acrossGrid(const QRectF &box) const
{
    for (const double x : town.grid.columnLines(image.width()))
        if (x > box.left() - gridGap && x < box.right() + gridGap)
            return true;
    for (const double y : town.grid.rowLines(image.height()))
        if (y > box.top() - gridGap && y < box.bottom() + gridGap)
            return true;
    return false;
}

bool MapCanvas::placeCentred(const QString &text, const QFont &font, QPointF c, const QColor &fill, double spacing,
                             bool offStreets)
{
    QFont f = font;
    if (spacing > 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    const QFontMetricsF fm(f);
    const double w = fm.horizontalAdvance(text);
    QList<QPointF> shifts{QPointF(0, 0), QPointF(0, -40), QPointF(0, 40), QPointF(-80, 0), QPointF(80, 0),
                          QPointF(0, -80), QPointF(0, 80)};
    // Rings of radius 0, 12, ... 360. Each ring tries its left and right sides, at every 12 px of
    // height and twice as far out as it reaches up or down, so names drift sideways first. A
    // radius of 12 gives six shifts.
    if (offStreets) {
        shifts.clear();
        for (int r = 0; r <= 360; r += 12)
            for (int dy = -r; dy <= r; dy += 12)
                for (int dx : {-2 * r, 2 * r})
                    shifts << QPointF(r ? dx : 0, dy);
    }
    for (const QPointF &shift : shifts) {
        const QPointF at = c + shift;
        const QRectF box(at.x() - w / 2, at.y() - fm.ascent() / 2 - 2, w, fm.ascent() + 4);
        if (!labels.isFree(QPolygonF(box)) || (offStreets && !boxOffStreets(box)))
            continue;
        labels.add(QPolygonF(box));
        drawHaloText(p, textPath(f, text, QPointF(at.x() - w / 2, at.y() + fm.ascent() / 2 - 2)), fill, 1.5);
        return true;
    }
    return false;
}

bool MapCanvas::placeOnPath(const QPolygonF &line, double s, const QString &text, const QFont &font, const QColor &fill,
                            double *lowestAngle, double *highestAngle)
{
    const QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(text);
    // Near the vertical a text reads upwards, as printed plans turn it; elsewhere left to right.
    const QPointF chord = pointAtLength(line, s + w) - pointAtLength(line, s);
    const bool reversed = std::abs(chord.x()) < std::abs(chord.y()) * std::tan(qDegreesToRadians(uprightLimit - 90))
                              ? chord.y() > 0
                              : chord.x() < 0;
    QPainterPath path;
    QList<QPolygonF> boxes;
    double previous = qQNaN(), lowest = 1e9, highest = -1e9;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const double offset = fm.horizontalAdvance(text.left(i));
        const double advance = fm.horizontalAdvance(text.at(i));
        const double arc = reversed ? s + w - offset - advance / 2 : s + offset + advance / 2;
        const QPointF at = pointAtLength(line, arc);
        const QPointF t = pointAtLength(line, arc + 5) - pointAtLength(line, arc - 5);
        double angle = qRadiansToDegrees(std::atan2(t.y(), t.x())) + (reversed ? 180 : 0);
        // Each angle is unwound against the previous glyph's angle, so a turn of more than 9
        // degrees between neighbours fails, and lowest and highest stay comparable across the
        // 180-degree seam.
        if (!qIsNaN(previous)) {
            const double turn = std::remainder(angle - previous, 360.0);
            if (std::abs(turn) > 9)
                return false;
            angle = previous + turn;
        } else {
            angle = std::remainder(angle, 360.0);
        }
        previous = angle;
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
        boxes << orientedBox(at, advance + 1.5, fm.height() + 1, angle);
        QTransform place;
        place.translate(at.x(), at.y());
        place.rotate(angle);
        // Each glyph is centred on its point of the line: by advance/2 across, and by half of
        // ascent minus descent up and down.
        path.addPath(place.map(textPath(font, text.at(i), QPointF(-advance / 2, (fm.ascent() - fm.descent()) / 2))));
    }
    const QRectF inside = QRectF(image.rect()).adjusted(4, 4, -4, -4);
    // Fails if the angles spread over more than 45 degrees, tilt past uprightLimit either way, or
    // leave the image less a 4 px border.
    if (highest - lowest > 45 || lowest < -uprightLimit || highest > uprightLimit || !inside.contains(path.boundingRect()))
        return false;
    // Every box is checked before any is added, so a failed placement claims no space.
    for (const QPolygonF &box : boxes)
        if (!labels.isFree(box))
            return false;
    for (const QPolygonF &box : boxes)
        labels.add(box);
    drawHaloText(p, path, fill, 1.5);
    if (lowestAngle)
        *lowestAngle = lowest;
    if (highestAngle)
        *highestAngle = highest;
    return true;
}
