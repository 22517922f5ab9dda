/*
 * Walks polylines by arc length, counted from the first point, and builds and spaces convex
 * outlines. A position found by projectOnto can be handed back to pointAtLength to get the point
 * and heading there.
 */
#include "townmap/town.h"

#include <QLineF>
#include <QtMath>

double polylineLength(const QPolygonF &line)
{
    double length = 0;
    for (qsizetype i = 1; i < line.size(); ++i)
        length += QLineF(line[i - 1], line[i]).length();
    return length;
}

QPointF pointAtLength(const QPolygonF &line, double s, double *angleDeg)
{
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QLineF segment(line[i - 1], line[i]);
        const double length = segment.length();
        // A position past the end falls to the last segment and clamps to its end point; a
        // negative one clamps to the first point. For (0,0),(10,0),(10,10) and s=15, the first
        // segment takes 10 and leaves 5 on the second, giving (10,5) at 90 degrees.
        if (s <= length || i == line.size() - 1) {
            if (angleDeg)
                *angleDeg = qRadiansToDegrees(std::atan2(segment.dy(), segment.dx()));
            return segment.pointAt(length > 0 ? std::clamp(s / length, 0.0, 1.0) : 0.0);
        }
        s -= length;
    }
    // With fewer than two points the result is the first point, or the origin when the line is
    // empty, and the angle is left untouched.
    return line.isEmpty() ? QPointF() : line.first();
}

double projectOnto(const QPolygonF &line, QPointF p, double *distance)
{
    double best = 1e18;
    double bestS = 0;
    double s = 0;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QLineF segment(line[i - 1], line[i]);
        const double length = segment.length();
        double t = 0;
        if (length > 0) {
            const QPointF d = segment.p2() - segment.p1();
            t = std::clamp(QPointF::dotProduct(p - segment.p1(), d) / (length * length), 0.0, 1.0);
        }
        const double dist = QLineF(p, segment.pointAt(t)).length();
        // Only a strictly smaller distance replaces the best, so on a tie the earlier segment's
        // position is kept.
        if (dist < best) {
            best = dist;
            bestS = s + t * length;
        }
        s += length;
    }
    if (distance)
        *distance = best;
    return bestS;
}

QPolygonF orientedBox(QPointF centre, double w, double h, double angleDeg)
{
    const double a = qDegreesToRadians(angleDeg);
    const QPointF u(std::cos(a) * w / 2, std::sin(a) * w / 2);
    const QPointF v(-std::sin(a) * h / 2, std::cos(a) * h / 2);
    // The corners run around the box: at angle 0, with centre (0,0), w=4 and h=2, they are
    // (-2,-1), (2,-1), (2,1), (-2,1).
    return QPolygonF{centre - u - v, centre + u - v, centre + u + v, centre - u + v};
}

namespace {

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0.0;
    return QLineF(p, a + d * t).length();
}

} // namespace

double gapBetween(const QPolygonF &a, const QPolygonF &b)
{
    if (a.intersects(b))
        return 0;
    double best = 1e18;
    // For outlines that do not meet, the nearest pair is a corner of one against an edge of the
    // other, so testing corners both ways finds it. Edges wrap from the last corner to the first.
    for (const QPolygonF *from : {&a, &b}) {
        const QPolygonF &to = from == &a ? b : a;
        for (const QPointF &p : *from)
            for (qsizetype i = 0; i < to.size(); ++i)
                best = std::min(best, distanceToSegment(p, to[i], to[(i + 1) % to.size()]));
    }
    return best;
}
