/*
 * Paints the map's ground and, alongside it, marks the canvas's ground mask where no house may go.
 * drawGround works in a fixed order: the mask first, then the filled areas, then the water over
 * them, then the landmarks over the water. Woods and parks draw their trees from the canvas's
 * shared random generator, so their look depends on the order the areas come in.
 */
#include "townmap/groundlayer.h"

#include "townmap/canvas.h"

#include <QLineF>

namespace {

void markGround(MapCanvas &canvas)
{
    const Town &town = canvas.town;
    QPainter *g = canvas.ground.painter();
    // Without antialiasing the mask marks get hard edges. Areas, water and both frames are filled
    // with whatever brush the mask painter already holds, and industry is left out, so houses may
    // stand on it.
    g->setRenderHint(QPainter::Antialiasing, false);
    for (const Area &a : town.areas)
        if (a.kind != Area::Industry)
            g->drawPolygon(a.outline);
    g->drawPath(canvas.water);
    for (const QRectF &frame : {cartoucheRect, legendRect})
        g->drawRect(frame);
    // With the brush cleared, only the strokes mark the mask: 40 px for the railway, and each
    // street's width plus 8, which is 4 px beyond each kerb.
    g->setBrush(Qt::NoBrush);
    g->setPen(QPen(Qt::white, 40, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g->drawPolyline(town.railway);
    for (const Street &s : town.streets) {
        g->setPen(QPen(Qt::white, s.width() + 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g->drawPolyline(s.line);
    }
    canvas.ground.done();
}

// Draws what follows inside the outline only, until the painter is restored; gives the area's
// bounds.
QRectF clipTo(QPainter &p, const QPolygonF &outline)
{
    // Each call must be matched by a restore in the caller, which also removes the clip.
    p.save();
    QPainterPath clip;
    clip.addPolygon(outline);
    p.setClipPath(clip);
    return outline.boundingRect();
}

void drawWood(QPainter &p, Random &random, const QPolygonF &outline)
{
    p.setPen(QPen(colour::tree.darker(115), 1.2));
    p.setBrush(colour::wood);
    p.drawPolygon(outline);
    const QRectF r = clipTo(p, outline);
    p.setPen(Qt::NoPen);
    // Trees sit on a staggered 16 px grid over the bounds, and rows where int(y)/16 is odd start 8
    // px later. With the top at 0, the row at y=16 starts at left+8. Each tree is jittered and
    // gets a smaller, darker disc down and to the right of it.
    for (double y = r.top(); y < r.bottom(); y += 16)
        for (double x = r.left() + (int(y) / 16 % 2) * 8; x < r.right(); x += 16) {
            const QPointF c(x + random.between(-4, 4), y + random.between(-4, 4));
            p.setBrush(colour::tree);
            p.drawEllipse(c, 4.2, 4.2);
            p.setBrush(colour::tree.darker(112));
            p.drawEllipse(c + QPointF(1, 1.2), 1.6, 1.6);
        }
    p.restore();
}

void drawPark(QPainter &p, Random &random, const QPolygonF &outline)
{
    p.setPen(QPen(colour::tree, 1.2));
    p.setBrush(colour::park);
    p.drawPolygon(outline);
    const QRectF r = clipTo(p, outline);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(238, 228, 200), 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath paths;
    paths.moveTo(r.left(), r.center().y());
    // An S-curve of path runs from the middle of the left edge to the middle of the right. A
    // second path runs from top to bottom, bowed 60 px either side of the centre.
    paths.cubicTo(r.left() + r.width() / 3, r.top(), r.right() - r.width() / 3, r.bottom(), r.right(), r.center().y());
    paths.moveTo(r.center().x(), r.top());
    paths.cubicTo(r.center().x() + 60, r.center().y(), r.center().x() - 60, r.center().y(), r.center().x(), r.bottom());
    p.drawPath(paths);
    p.setPen(Qt::NoPen);
    // One tree per 900 square px of the bounding box, so 300 by 150 gives 50. On a non-rectangular
    // outline, the clip cuts away those that fall outside.
    for (int i = 0; i < int(r.width() * r.height() / 900); ++i) {
        const QPointF c(random.between(r.left(), r.right()), random.between(r.top(), r.bottom()));
        p.setBrush(colour::tree);
        p.drawEllipse(c, 5, 5);
    }
    p.restore();
}

void drawAreas(MapCanvas &canvas)
{
    QPainter &p = canvas.p;
    for (const Area &a : canvas.town.areas) {
        switch (a.kind) {
        case Area::Wood:
            drawWood(p, canvas.random, a.outline);
            break;
        case Area::Park:
            drawPark(p, canvas.random, a.outline);
            break;
        case Area::Square:
            p.setPen(QPen(colour::buildingEdge, 1.2));
            p.setBrush(colour::square);
            p.drawPolygon(a.outline);
            break;
        case Area::Industry:
            p.setPen(Qt::NoPen);
            p.setBrush(colour::industry);
            p.drawPolygon(a.outline);
            break;
        case Area::Water:
            // Water is painted as one path by drawGround, after all the areas.
            break;
        }
    }
}

void drawLandmarks(MapCanvas &canvas)
{
    QPainter &p = canvas.p;
    QPainter *g = canvas.ground.painter();
    for (const Landmark &l : canvas.town.landmarks) {
        const QRectF r = l.footprint.boundingRect();
        if (l.name == QStringLiteral("стадион")) {
            // The track fills the footprint, turned with it, so nothing set beside the
            // footprint stands on the track.
            const QPolygonF &f = l.footprint;
            // The sides come from the footprint's first two edges. The centre is the midpoint of
            // the diagonal from corner 0 to corner 2.
            const double w = QLineF(f[0], f[1]).length(), h = QLineF(f[1], f[2]).length();
            p.save();
            p.translate((f[0] + f[2]) / 2);
            // QLineF::angle counts counter-clockwise while rotate turns clockwise on screen, so
            // the sign flip lays the x axis along corner 0 to corner 1.
            p.rotate(QLineF(f[0], f[1]).angle() * -1);
            const QRectF track(-w / 2, -h / 2, w, h);
            p.setPen(QPen(colour::landmarkEdge, 1.5));
            p.setBrush(colour::landmark);
            p.drawEllipse(track);
            p.setBrush(QColor(120, 180, 100));
            // The pitch is the track inset by 48 px at the ends and 36 px at the sides, so a 300
            // by 200 footprint gives a 204 by 128 pitch. The white line halves it.
            p.drawRoundedRect(track.adjusted(48, 36, -48, -36), 6, 6);
            p.setPen(QPen(Qt::white, 1.2));
            p.drawLine(QPointF(0, track.top() + 36), QPointF(0, track.bottom() - 36));
            p.restore();
        } else {
            p.setPen(QPen(colour::landmarkEdge, 1.5));
            p.setBrush(colour::landmark);
            p.drawPolygon(l.footprint);
        }
        if (l.name == QStringLiteral("пристань")) {
            p.setPen(QPen(QColor(120, 110, 100), 7, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(r.center(), r.center() + QPointF(30, 95));
        }
        // The mask gets the landmark's axis-aligned bounds widened by 6 px, including the turned
        // track.
        g->drawRect(r.adjusted(-6, -6, 6, 6));
    }
    canvas.ground.done();
}

} // namespace

void drawGround(MapCanvas &canvas)
{
    markGround(canvas);
    drawAreas(canvas);
    QPainter &p = canvas.p;
    p.setPen(QPen(colour::shore, 2));
    p.setBrush(colour::water);
    p.drawPath(canvas.water);
    drawLandmarks(canvas);
}
