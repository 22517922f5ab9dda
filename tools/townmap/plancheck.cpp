/*
 * Checks a built town and its rendered map for faults a reader would trip on, and returns one text
 * line per fault. gridFaults needs only the town and runs before rendering. numeralFaults and
 * streetNameFaults measure what placement produced, reusing numeralBox and numeralGap so they see
 * the same boxes. numeralStance only counts and never faults.
 */
#include "townmap/plancheck.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QtMath>

#include <algorithm>

namespace {

// No dot this close to a grid line.
constexpr double dotClearance = 6;

struct Interval
{
    double lo, hi;
};

// The stretches of the street that a route walks, as arc positions along its line.
QList<Interval> routeStretches(const Town &town, const Street &street)
{
    QList<Interval> out;
    for (const Task &task : town.tasks)
        for (qsizetype i = 1; i < task.route.size(); ++i)
            if (town.joiningStreet(task.route[i - 1], task.route[i]) == street.name) {
                // Each consecutive pair of route points joined by this street gives one interval
                // between their projections onto the street line, in whichever order they come.
                const double a = projectOnto(street.line, town.point(task.route[i - 1])->pos);
                const double b = projectOnto(street.line, town.point(task.route[i])->pos);
                out << Interval{std::min(a, b), std::max(a, b)};
            }
    return out;
}

// Where the grid line at `at` (vertical when `vertical`) runs within `reach` of the street's
// line over the given stretches: each run as an interval along the grid line.
QList<Interval> runsAlong(const Street &street, const QList<Interval> &stretches, bool vertical, double at, double reach)
{
    QList<Interval> pieces;
    double arc = 0;
    for (qsizetype i = 1; i < street.line.size(); ++i) {
        const QPointF a = street.line[i - 1], b = street.line[i];
        const double length = QLineF(a, b).length();
        bool walked = false;
        for (const Interval &s : stretches)
            walked |= arc + length >= s.lo && arc <= s.hi;
        arc += length;
        const double across1 = vertical ? a.x() : a.y(), across2 = vertical ? b.x() : b.y();
        // Segments lying wholly more than reach to one side of the grid line are skipped.
        if (!walked || std::min(across1, across2) > at + reach || std::max(across1, across2) < at - reach)
            continue;
        const double along1 = vertical ? a.y() : a.x(), along2 = vertical ? b.y() : b.x();
        double first = 1e18, last = -1e18;
        // Samples the grid line every 1 px over the segment's extent, plus reach at each end. It
        // keeps the first and last samples within reach of the segment. A zero-length segment
        // measures to its one point.
        for (double u = std::min(along1, along2) - reach; u <= std::max(along1, along2) + reach; u += 1) {
            const QPointF p = vertical ? QPointF(at, u) : QPointF(u, at);
            const QPointF d = b - a;
            const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / (length * length), 0.0, 1.0) : 0;
            if (QLineF(p, a + d * t).length() <= reach) {
                first = std::min(first, u);
                last = std::max(last, u);
            }
        }
        if (first <= last)
            pieces << Interval{first, last};
    }
    std::sort(pieces.begin(), pieces.end(), [](const Interval &x, const Interval &y) { return x.lo < y.lo; });
    QList<Interval> runs;
    for (const Interval &piece : pieces) {
        // Merges pieces that overlap or sit within the 1 px sampling step. [10, 40] and [41, 60]
        // become [10, 60], while [10, 40] and [43, 60] stay apart.
        if (!runs.isEmpty() && piece.lo <= runs.last().hi + 1)
            runs.last().hi = std::max(runs.last().hi, piece.hi);
        else
            runs << piece;
    }
    return runs;
}

bool overlapsInterval(double lo, double hi, const QList<double> &lines, double margin)
{
    // Strict on both sides, so a line exactly margin away does not count.
    for (const double at : lines)
        if (at > lo - margin && at < hi + margin)
            return true;
    return false;
}

} // namespace

QStringList gridFaults(const Town &town)
{
    QStringList faults;
    const QList<double> columns = town.grid.columnLines(town.size.width());
    const QList<double> rows = town.grid.rowLines(town.size.height());
    for (const Street &street : town.streets) {
        const QList<Interval> stretches = routeStretches(town, street);
        // Streets that no route walks are not checked.
        if (stretches.isEmpty())
            continue;
        const double reach = street.width() / 2 + kerbMargin;
        // A grid line crossing the band at kerbCrossingDeg or steeper spends at most this length
        // in it. For a 20 px street, reach is 16 and crossing is 32 / sin 35°, about 55.8 px.
        const double crossing = 2 * reach / std::sin(qDegreesToRadians(kerbCrossingDeg));
        for (const bool vertical : {true, false})
            for (const double at : vertical ? columns : rows)
                for (const Interval &run : runsAlong(street, stretches, vertical, at, reach))
                    if (run.hi - run.lo > crossing)
                        faults << QStringLiteral("the grid line %1 = %2 runs along %3 from %4 to %5")
                                      .arg(vertical ? "x" : "y").arg(at).arg(street.name)
                                      .arg(qRound(run.lo)).arg(qRound(run.hi));
    }
    for (const TownPoint &p : town.points)
        if (overlapsInterval(p.pos.x(), p.pos.x(), columns, dotClearance)
            || overlapsInterval(p.pos.y(), p.pos.y(), rows, dotClearance))
            faults << QStringLiteral("a grid line passes the dot of %1").arg(p.number);
    return faults;
}

QStringList numeralFaults(const Town &town, const RenderedMap &map)
{
    QStringList faults;
    const QList<double> columns = town.grid.columnLines(town.size.width());
    const QList<double> rows = town.grid.rowLines(town.size.height());
    for (const TownPoint &p : town.points) {
        // A missing numeral is reported once and its other checks are skipped.
        if (!map.numeralOrigin.contains(p.number)) {
            faults << QStringLiteral("%1 has no numeral").arg(p.number);
            continue;
        }
        const QRectF box = numeralBox(p.number, map.numeralOrigin.value(p.number));
        const QPolygonF outline(box);
        auto fault = [&](const QString &what) { faults << QStringLiteral("%1: %2").arg(p.number).arg(what); };
        // The box already carries its 2 px margin, and a line within a further 1 px counts.
        if (overlapsInterval(box.left(), box.right(), columns, 1) || overlapsInterval(box.top(), box.bottom(), rows, 1))
            fault(QStringLiteral("a grid line runs through the numeral"));
        for (const QPolygonF &house : map.buildings)
            if (house.intersects(outline))
                fault(QStringLiteral("on the house at %1, %2").arg(qRound(house.boundingRect().center().x()))
                          .arg(qRound(house.boundingRect().center().y())));
        for (const Landmark &l : town.landmarks)
            if (gapBetween(l.footprint, outline) < landmarkGap - 0.5)
                fault(QStringLiteral("on or against the landmark ") + l.name);
        // Any house number too near the numeral, or in the band widened houseNumberRow to each
        // side and numeralRowSlack up and down, is a fault.
        const QRectF row = box.adjusted(-houseNumberRow, -numeralRowSlack, houseNumberRow, numeralRowSlack);
        for (const QPolygonF &number : map.houseNumbers)
            if (gapBetween(number, outline) < houseNumberGap || number.intersects(QPolygonF(row)))
                fault(QStringLiteral("among the house numbers at %1, %2").arg(qRound(number.boundingRect().center().x()))
                          .arg(qRound(number.boundingRect().center().y())));
        const double gap = numeralGap(p.pos, box);
        if (gap > maxNumeralGap)
            fault(QStringLiteral("%1 px from its dot").arg(qRound(gap)));
    }
    // A hint names the square of the task's start: its dot and numeral are both in it.
    for (const Task &task : town.tasks) {
        // A task with an empty route asks for the default id, and one whose start is unknown or
        // has no numeral is skipped.
        const TownPoint *start = town.point(task.route.value(0));
        if (!start || !map.numeralOrigin.contains(start->number))
            continue;
        const QString square = town.grid.square(start->pos);
        const QRectF box = numeralBox(start->number, map.numeralOrigin.value(start->number));
        // All four box corners must share the dot's square. The break keeps it to one fault per
        // task.
        for (const QPointF &corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            if (town.grid.square(corner) != square) {
                faults << QStringLiteral("the numeral of %1, where \"%2\" starts, reaches out of square %3")
                              .arg(start->number).arg(task.text, square);
                break;
            }
    }
    return faults;
}

QStringList streetNameFaults(const Town &town, const RenderedMap &map)
{
    QStringList faults;
    for (const StreetLabel &label : map.streetLabels) {
        const Street *own = town.street(label.street);
        // A label without a levelBox follows its street.
        if (own && label.levelBox.isEmpty()) {
            // Along the street its letters turn as the street does under them.
            double direction = 0;
            pointAtLength(own->line, (label.from + label.to) / 2, &direction);
            const double middle = (label.lowestAngle + label.highestAngle) / 2;
            // std::remainder against 180 treats the reversed direction as the same. Letters turned
            // 20..40 degrees allow 10 + 10 = 20 from their middle of 30. A street at 205 degrees
            // gives remainder(175, 180) = -5, which passes.
            if (std::abs(std::remainder(direction - middle, 180.0))
                > (label.highestAngle - label.lowestAngle) / 2 + followSlackDeg)
                faults << QStringLiteral("\"%1\" does not follow %2").arg(label.text, own->name);
        }
        // A level name must not fit along the street, and must run beside its own street. No other
        // street may be nearer than its own clearance, taken as at least 0, plus levelNameMargin,
        // nor enter the room beyond it.
        if (own && !label.levelBox.isEmpty()) {
            const double width = QFontMetricsF(label.font).horizontalAdvance(label.text);
            if (roomAlong(town, *own, (label.from + label.to) / 2, width))
                faults << QStringLiteral("\"%1\" stands level where it fits along its street").arg(label.text);
            if (!runsBeside(label.levelBox, *own))
                faults << QStringLiteral("\"%1\" stands level where its street does not run beside it").arg(label.text);
            const double mine = bandClearance(label.levelBox, *own);
            const QRectF room = levelNameRoom(label.levelBox, *own);
            for (const Street &other : town.streets)
                if (&other != own && (bandClearance(label.levelBox, other) < std::max(mine, 0.0) + levelNameMargin
                                      || bandClearance(room, other) < 0))
                    faults << QStringLiteral("\"%1\" stands as near %2 as its own street").arg(label.text, other.name);
        }
        // The height and upright checks apply even to labels whose street is not found.
        const double height = letteringHeight(label.font);
        if (height < minLetteringHeight)
            faults << QStringLiteral("\"%1\" lettered %2 px high").arg(label.text).arg(height, 0, 'f', 1);
        if (label.lowestAngle < -uprightLimit || label.highestAngle > uprightLimit)
            faults << QStringLiteral("\"%1\" upside down").arg(label.text);
    }
    return faults;
}

NumeralStance numeralStance(const Town &town, const RenderedMap &map)
{
    NumeralStance stance;
    QList<double> gaps;
    for (const TownPoint &p : town.points) {
        if (!map.numeralOrigin.contains(p.number))
            continue;
        const QRectF box = numeralBox(p.number, map.numeralOrigin.value(p.number));
        // A bool adds 0 or 1. The probe is 20 px right of and above the dot.
        stance.upRightCorners += town.inCorner(p, p.pos + QPointF(20, -20));
        // Up-right means the whole box lies right of the dot's x and above its y, with y growing
        // downward.
        if (box.left() >= p.pos.x() && box.bottom() <= p.pos.y())
            ++stance.upRight;
        else
            ++stance.elsewhere;
        gaps << numeralGap(p.pos, box);
    }
    std::sort(gaps.begin(), gaps.end());
    if (!gaps.isEmpty()) {
        // An even count takes the upper middle value, so four gaps give the third smallest. With
        // no numerals both values stay 0.
        stance.medianGap = gaps[gaps.size() / 2];
        stance.largestGap = gaps.last();
    }
    return stance;
}
