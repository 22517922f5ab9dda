/*
 * Builds the single fixed town that the map and the quiz are made from, and throws
 * std::runtime_error through fail on any inconsistent plan. The river, then the streets (smoothed,
 * with ends snapped onto their junctions), the railway and the areas come first. Points follow at
 * landmarks and at every street crossing, numbered by a seeded shuffle. Then come the adjacencies
 * between neighbouring points on each street, the places where one street's name gives way to
 * another's, and the tasks, whose routes walk those points. The order matters: points need the
 * final street lines, and routes and hints need numbered points. The Town and Grid methods answer
 * lookups by linear search.
 */
#include "townmap/town.h"

#include "quiz/quizdimensions.h"
#include "townmap/random.h"

#include <QHash>
#include <QLineF>
#include <QSet>
#include <QtMath>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace {

// Being noreturn lets the lookup lambdas below end in a call to it without a return statement.
[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

// Catmull-Rom spline through the raw points. Each segment is sampled at t from 0 up to but not
// including 1, with the end points repeated as outer controls. Lines of fewer than 3 points come
// back unchanged.
QPolygonF smooth(const QPolygonF &raw)
{
    if (raw.size() < 3)
        return raw;
    QPolygonF out;
    for (qsizetype i = 0; i + 1 < raw.size(); ++i) {
        const QPointF p0 = raw[std::max<qsizetype>(i - 1, 0)];
        const QPointF p1 = raw[i];
        const QPointF p2 = raw[i + 1];
        const QPointF p3 = raw[std::min<qsizetype>(i + 2, raw.size() - 1)];
        // About one sample every 18 px, at least 2; a 90 px segment gets 5.
        const int steps = std::max(2, int(QLineF(p1, p2).length() / 18));
        for (int k = 0; k < steps; ++k) {
            const double t = double(k) / steps;
            const double t2 = t * t;
            const double t3 = t2 * t;
            // At t = 0 this gives p1 exactly, so every raw point lies on the curve; the last one
            // is added after the loop.
            out << 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2
                          + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
        }
    }
    out << raw.last();
    return out;
}

// Moves each vertex d px along the normal of the chord joining its neighbours. At the two ends the
// chord starts or ends at the vertex itself. Opposite signs of d give the two sides.
QPolygonF offsetLine(const QPolygonF &line, double d)
{
    QPolygonF out;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QPointF a = line[std::max<qsizetype>(i - 1, 0)];
        const QPointF b = line[std::min<qsizetype>(i + 1, line.size() - 1)];
        QPointF t = b - a;
        const double len = std::hypot(t.x(), t.y());
        t /= len;
        out << line[i] + QPointF(-t.y(), t.x()) * d;
    }
    return out;
}

// Drops vertices outside [y0, y1] without interpolating, so the result ends at the last vertex
// inside the band, not on the band's edge.
QPolygonF clipToY(const QPolygonF &line, double y0, double y1)
{
    QPolygonF out;
    for (const QPointF &p : line)
        if (p.y() >= y0 && p.y() <= y1)
            out << p;
    return out;
}

// Only a hit lying within both segments counts.
std::optional<QPointF> segmentCrossing(QPointF a, QPointF b, QPointF c, QPointF d)
{
    QPointF hit;
    if (QLineF(a, b).intersects(QLineF(c, d), &hit) != QLineF::BoundedIntersection)
        return std::nullopt;
    return hit;
}

// A hit within 20 px of one already found is dropped. Otherwise a crossing at a shared vertex,
// found on two adjacent segments, would count twice.
QList<QPointF> allCrossings(const QPolygonF &a, const QPolygonF &b)
{
    QList<QPointF> hits;
    for (qsizetype i = 1; i < a.size(); ++i)
        for (qsizetype j = 1; j < b.size(); ++j)
            if (auto hit = segmentCrossing(a[i - 1], a[i], b[j - 1], b[j])) {
                bool known = false;
                for (const QPointF &h : hits)
                    known |= QLineF(h, *hit).length() < 20;
                if (!known)
                    hits << *hit;
            }
    return hits;
}

// 72 vertices; the radius is modulated by two harmonics phased by the seed, and wobble 0 gives a
// plain ellipse.
QPolygonF ellipse(QPointF c, double rx, double ry, double wobble, int seed)
{
    QPolygonF out;
    for (int i = 0; i < 72; ++i) {
        const double a = 2 * M_PI * i / 72;
        const double r = 1 + wobble * std::sin(3 * a + seed) + 0.5 * wobble * std::cos(5 * a + 2 * seed);
        out << c + QPointF(rx * r * std::cos(a), ry * r * std::sin(a));
    }
    return out;
}

// raw holds the control points before smoothing; an empty snap name leaves that end as planned.
struct StreetPlan
{
    QString name;
    StreetClass cls;
    QPolygonF raw;
    QString snapStart = {}; // street the start is extended to meet, if any
    QString snapEnd = {};
};

// Extends an end of the line along its direction until it meets the other street.
void snapEnd(QPolygonF &line, const QPolygonF &target, bool atStart, const QString &what)
{
    // Reversing the line lets only the last end be handled; the second reversal restores the
    // order.
    if (atStart)
        std::reverse(line.begin(), line.end());
    const QPointF end = line.last();
    // The direction of the last segment, so the line needs at least two points.
    QPointF dir = end - line[line.size() - 2];
    dir /= std::hypot(dir.x(), dir.y());
    // The probe runs from 150 px behind the end to 260 px beyond it. An end can thus be trimmed
    // back to a junction it overshoots, or extended to one it falls short of. The hit nearest the
    // back of the probe wins.
    const QPointF far = end + dir * 260;
    const QPointF back = end - dir * 150;
    std::optional<QPointF> best;
    for (qsizetype j = 1; j < target.size(); ++j)
        if (auto hit = segmentCrossing(back, far, target[j - 1], target[j]))
            if (!best || QLineF(back, *hit).length() < QLineF(back, *best).length())
                best = hit;
    if (!best)
        fail("street end does not reach its junction: " + what);
    // Vertices lying beyond the hit are removed, but at least two are kept so a direction remains.
    while (line.size() > 2 && QLineF(back, line.last()).length() > QLineF(back, *best).length())
        line.removeLast();
    // The end overshoots the hit by 2 px so the two lines really cross and the crossing search
    // finds the junction.
    line.last() = *best + dir * 2;
    if (atStart)
        std::reverse(line.begin(), line.end());
}

QPolygonF poly(std::initializer_list<QPointF> points)
{
    return QPolygonF(QList<QPointF>(points));
}

QPolygonF riverLine()
{
    return smooth(poly({{3280, -20}, {3250, 300}, {3110, 600}, {2990, 900}, {2880, 1200},
                        {2700, 1480}, {2480, 1780}, {2340, 2050}, {2300, 2260}}));
}

QList<StreetPlan> streetPlans(const QPolygonF &river)
{
    using C = StreetClass;
    // The two river banks, 115 px either side of the river and clipped to their y ranges, become
    // the riverside streets' lines.
    const QPolygonF west = clipToY(offsetLine(river, 115), 430, 2120);
    const QPolygonF east = clipToY(offsetLine(river, -115), 420, 2160);
    return {
        {"Полевая улица", C::Side, poly({{-10, 105}, {560, 92}, {1150, 80}, {1700, 72}, {2350, 88}, {3020, 118}})},
        {"Станционная улица", C::Main, poly({{-10, 345}, {550, 305}, {1100, 255}, {1650, 205}, {2150, 200}, {2650, 232}, {3080, 300}})},
        {"Школьная улица", C::Side, poly({{330, -10}, {345, 435}})},
        {"Кленовая улица", C::Side, poly({{930, -10}, {910, 396}})},
        {"улица Гоголя", C::Main, poly({{1640, -10}, {1655, 300}, {1672, 520}, {1705, 820}, {1750, 1150}})},
        {"улица Чехова", C::Side, poly({{2380, -10}, {2400, 300}})},
        {"Весёлый переулок", C::Lane, poly({{345, 200}, {620, 190}, {910, 182}}), "Школьная улица", "Кленовая улица"},
        {"Липовая улица", C::Side, poly({{-10, 620}, {500, 600}, {1000, 590}, {1350, 575}, {1650, 582}}), {}, "улица Гоголя"},
        {"проспект Мира", C::Avenue, poly({{-10, 800}, {700, 775}, {1300, 752}, {1700, 740}, {2200, 735}, {2700, 760}, {3200, 800}, {3800, 820}, {4410, 850}})},
        {"Садовая улица", C::Main, poly({{-10, 1080}, {420, 1045}, {850, 1000}, {1180, 1005}, {1400, 1075}}), {}, "Бульварная улица"},
        {"улица Ломоносова", C::Side, poly({{470, 470}, {485, 800}, {450, 1200}, {400, 1500}, {375, 1830}})},
        {"улица Пушкина", C::Main, poly({{1005, 430}, {1020, 760}, {1060, 1000}, {1110, 1300}, {1130, 1470}}), {}, "Сиреневая улица"},
        {"Октябрьский проспект", C::Avenue, poly({{-10, 1520}, {600, 1430}, {1150, 1320}, {1480, 1220}, {1750, 1150}, {2100, 1120}, {2550, 1110}, {2900, 1160}, {3300, 1150}, {3800, 1100}, {4410, 1080}})},
        {"Бульварная улица", C::Main, poly({{2020, 935}, {1880, 870}, {1750, 850}, {1600, 870}, {1480, 930}, {1420, 1040}, {1420, 1150}, {1450, 1280}, {1530, 1380}, {1650, 1440}, {1765, 1450}}), "Монастырская улица", "проспект Победы"},
        {"Торговая улица", C::Side, poly({{1490, 925}, {1600, 945}, {1715, 955}}), "Бульварная улица", "улица Гоголя"},
        {"Монастырская улица", C::Side, poly({{2045, 760}, {2040, 940}, {2065, 1030}, {2090, 1110}}), "проспект Мира", "Октябрьский проспект"},
        {"Кузнечный переулок", C::Lane, poly({{1535, 1370}, {1620, 1330}, {1760, 1320}}), "Бульварная улица", "проспект Победы"},
        {"проспект Победы", C::Avenue, poly({{1750, 1150}, {1775, 1450}, {1760, 1750}, {1700, 2000}, {1660, 2250}, {1630, 2370}}), {}, "Набережная"},
        {"Заводская улица", C::Main, poly({{1680, 430}, {2100, 425}, {2500, 440}, {2900, 480}, {3000, 490}}), "улица Гоголя", "Речная улица"},
        {"Речная улица", C::Main, west, "Заводская улица", "Набережная"},
        {"улица Некрасова", C::Side, poly({{2250, 440}, {2270, 740}, {2300, 1110}}), "Заводская улица", "Октябрьский проспект"},
        {"улица Толстого", C::Side, poly({{1790, 1445}, {2010, 1385}, {2300, 1390}, {2580, 1420}}), "проспект Победы", "Речная улица"},
        {"улица Гагарина", C::Main, poly({{-10, 1760}, {450, 1720}, {850, 1920}, {1250, 1950}, {1700, 2000}, {2000, 2030}, {2150, 2040}}), {}, "Речная улица"},
        {"Сиреневая улица", C::Side, poly({{398, 1560}, {640, 1527}, {870, 1500}, {1340, 1478}, {1630, 1445}}), "улица Ломоносова", "Бульварная улица"},
        {"Каштановая улица", C::Side, poly({{1450, 1500}, {1440, 1700}, {1430, 1930}}), "Сиреневая улица", "улица Гагарина"},
        {"улица Мичурина", C::Side, poly({{660, 1520}, {690, 1650}, {700, 1800}}), "Сиреневая улица", "улица Гагарина"},
        {"Рыбацкая улица", C::Side, poly({{2010, 2040}, {2030, 2150}, {2040, 2190}}), "улица Гагарина", "Набережная"},
        {"Набережная", C::Main, poly({{1290, 2650}, {1450, 2470}, {1620, 2375}, {1900, 2245}, {2200, 2140}, {2450, 2150}, {2700, 2190}, {3100, 2270}, {3600, 2240}, {4000, 2150}, {4410, 2095}})},
        {"Береговая улица", C::Main, east, {}, "Набережная"},
        {"улица Строителей", C::Side, poly({{3500, 415}, {3480, 800}, {3450, 1120}, {3430, 1500}, {3400, 1800}, {3350, 2100}, {3340, 2250}}), {}, "Набережная"},
        {"Лесная улица", C::Side, poly({{3950, 385}, {3980, 820}, {3990, 1085}}), {}, "Октябрьский проспект"},
        {"Озёрная улица", C::Side, poly({{3420, 1790}, {3800, 1800}, {4410, 1780}}), "улица Строителей"},
        {"Стадионная улица", C::Side, poly({{2660, 1600}, {3050, 1620}, {3420, 1650}}), "Береговая улица", "улица Строителей"},
        {"улица Королёва", C::Side, poly({{3120, 960}, {3470, 960}, {3980, 950}, {4410, 940}}), "Береговая улица"},
        {"Цветочная улица", C::Side, poly({{2480, 1950}, {2900, 1990}, {3360, 2010}, {3800, 1990}, {4410, 1950}}), "Береговая улица"},
        {"Луговая улица", C::Side, poly({{-10, 1290}, {450, 1300}, {820, 1260}, {1090, 1200}}), {}, "улица Пушкина"},
        {"Вишнёвая улица", C::Side, poly({{905, 1930}, {890, 2200}, {870, 2420}, {860, 2650}}), "улица Гагарина"},
        {"Яблоневая улица", C::Side, poly({{660, 2215}, {1000, 2200}, {1350, 2215}, {1650, 2230}}), {}, "проспект Победы"},
        {"Ясеневая улица", C::Lane, poly({{3990, 620}, {4200, 612}, {4410, 606}}), "Лесная улица"},
        {"Берёзовая улица", C::Lane, poly({{190, 625}, {205, 800}, {190, 1055}}), "Липовая улица", "Садовая улица"},
        {"Рябиновая улица", C::Lane, poly({{815, 605}, {825, 780}, {812, 1000}}), "Липовая улица", "Садовая улица"},
    };
}

QList<Street> buildStreets(const QPolygonF &river)
{
    const QList<StreetPlan> plans = streetPlans(river);
    QList<Street> streets;
    for (const StreetPlan &plan : plans)
        streets << Street{plan.name, plan.cls, smooth(plan.raw)};
    // Throws on a name missing from the plans, so a misspelt snap target fails the build.
    auto find = [&](const QString &name) -> Street & {
        for (Street &s : streets)
            if (s.name == name)
                return s;
        fail("no street " + name);
    };
    // Junction ends are fitted in the order of the plans; a street snapped to one planned
    // later sees that street's final line only if it has no snapped ends of its own.
    for (int pass = 0; pass < 2; ++pass)
        for (const StreetPlan &plan : plans) {
            Street &s = find(plan.name);
            if (!plan.snapStart.isEmpty())
                snapEnd(s.line, find(plan.snapStart).line, true, plan.name + " / " + plan.snapStart);
            if (!plan.snapEnd.isEmpty())
                snapEnd(s.line, find(plan.snapEnd).line, false, plan.name + " / " + plan.snapEnd);
        }
    return streets;
}

// Fixed polygons; the industry area alone carries no name.
QList<Area> buildAreas()
{
    QList<Area> areas;
    areas << Area{Area::Water,
                  poly({{1500, 2640}, {1560, 2520}, {1680, 2430}, {1950, 2300}, {2300, 2195}, {2700, 2250},
                        {3100, 2330}, {3600, 2300}, {4000, 2210}, {4400, 2160}, {4400, 2640}}),
                  "Берестанский залив"};
    areas << Area{Area::Water, ellipse({3960, 1480}, 300, 175, 0.07, 2), "озеро Круглое"};
    areas << Area{Area::Wood, poly({{3420, -5}, {4405, -5}, {4405, 250}, {3900, 325}, {3500, 300}, {3380, 200}}), "Сосновый бор"};
    areas << Area{Area::Wood, poly({{-5, 1885}, {350, 1860}, {560, 1960}, {650, 2250}, {640, 2640}, {-5, 2640}}), "Дубовая роща"};
    areas << Area{Area::Park, poly({{890, 1530}, {1330, 1515}, {1390, 1820}, {940, 1885}, {880, 1700}}), "Городской парк"};
    areas << Area{Area::Park, poly({{3600, 1205}, {4330, 1195}, {4370, 1740}, {3620, 1760}}), "Парк Дружбы"};
    areas << Area{Area::Park, poly({{1890, 1540}, {2270, 1530}, {2320, 1650}, {2240, 1830}, {1910, 1850}}), "Ботанический сад"};
    areas << Area{Area::Square, poly({{1655, 1075}, {1890, 1058}, {1905, 1225}, {1665, 1240}}), "Соборная площадь"};
    areas << Area{Area::Industry, poly({{1720, 360}, {3020, 410}, {3010, 455}, {2500, 418}, {1720, 408}}), QString()};
    return areas;
}

struct LandmarkPlan
{
    QString name;
    QString caption;
    QString street;
    QPointF at;             // the centre, or with `fitted` a point on the side it faces
    QSizeF size;            // along the street, deep
    double angle = qQNaN(); // along the street unless given
    bool fitted = false;    // set back from the street so its numeral fits in front of it
};

// The gap between a fitted landmark and its street's band: room for the point's numeral.
constexpr double frontage = 28;

QList<LandmarkPlan> landmarkPlans()
{
    return {
        {"вокзал", "Вокзал", "улица Гоголя", {1775, 252}, {170, 40}, -4},
        {"школа", "Школа", "Полевая улица", {630, 40}, {90, 50}, qQNaN(), true},
        {"рынок", "Рынок", "улица Гоголя", {1812, 1085}, {64, 34}, -3},
        {"почта", "Почта", "проспект Мира", {1300, 800}, {60, 36}, qQNaN(), true},
        {"больница", "Больница", "Садовая улица", {640, 1080}, {90, 40}, qQNaN(), true},
        {"театр", "Театр", "Бульварная улица", {1885, 800}, {90, 50}, qQNaN(), true},
        {"стадион", "Стадион", "Стадионная улица", {3050, 1760}, {280, 170}, qQNaN(), true},
        {"музей", "Музей", "Торговая улица", {1590, 990}, {70, 40}, qQNaN(), true},
        {"библиотека", "Библиотека", "Садовая улица", {1230, 1000}, {90, 50}, qQNaN(), true},
        {"пристань", "Пристань", "Набережная", {1905, 2300}, {70, 28}},
    };
}

struct Crossing
{
    QPointF pos;
    QStringList streets;
};

// Every pair of streets is tested. A hit within 30 px of a known crossing joins it and adds the
// two street names if new. A junction of three streets is therefore one crossing, kept at the
// first hit's position.
QList<Crossing> findCrossings(const QList<Street> &streets)
{
    QList<Crossing> crossings;
    for (qsizetype i = 0; i < streets.size(); ++i)
        for (qsizetype j = i + 1; j < streets.size(); ++j)
            for (const QPointF &hit : allCrossings(streets[i].line, streets[j].line)) {
                Crossing *merged = nullptr;
                for (Crossing &c : crossings)
                    if (QLineF(c.pos, hit).length() < 30)
                        merged = &c;
                if (!merged) {
                    crossings << Crossing{hit, {}};
                    merged = &crossings.last();
                }
                for (const QString &name : {streets[i].name, streets[j].name})
                    if (!merged->streets.contains(name))
                        merged->streets << name;
            }
    return crossings;
}

// Numbers 1..99 without a pattern: points close together never carry neighbouring numbers.
void numberPoints(QList<TownPoint> &points)
{
    // A fixed seed gives the same numbering on every run.
    Random random(0xBE5E57A2);
    QList<int> pool;
    // 49 is kept out of the pool so that it is always among the numbers used.
    for (int n = 1; n <= 99; ++n)
        if (n != 49)
            pool << n;
    for (qsizetype i = pool.size() - 1; i > 0; --i)
        std::swap(pool[i], pool[random.below(int(i + 1))]);
    QList<int> numbers{49};
    // One number per point: 49 and the first points.size() - 1 numbers of the shuffled pool,
    // shuffled again so 49 lands on a random point.
    numbers += pool.mid(0, points.size() - 1);
    for (qsizetype i = numbers.size() - 1; i > 0; --i)
        std::swap(numbers[i], numbers[random.below(int(i + 1))]);
    // A point clashes when another point within 500 px carries a number one above or below its
    // own.
    auto clash = [&](qsizetype i) {
        for (qsizetype j = 0; j < points.size(); ++j)
            if (j != i && std::abs(numbers[i] - numbers[j]) == 1
                && QLineF(points[i].pos, points[j].pos).length() < 500)
                return true;
        return false;
    };
    // Each round swaps the first clashing point's number with a random point's. After 20000 rounds
    // the numbering is kept as it is, even if clashes remain.
    for (int round = 0; round < 20000; ++round) {
        qsizetype bad = -1;
        for (qsizetype i = 0; i < points.size() && bad < 0; ++i)
            if (clash(i))
                bad = i;
        if (bad < 0)
            break;
        std::swap(numbers[bad], numbers[random.below(int(points.size()))]);
    }
    for (qsizetype i = 0; i < points.size(); ++i)
        points[i].number = numbers[i];
}

QList<TownPoint> buildPoints(const QList<Street> &streets, QList<Landmark> &landmarks)
{
    const QList<Crossing> crossings = findCrossings(streets);
    QList<TownPoint> points;
    auto streetOf = [&](const QString &name) -> const Street & {
        for (const Street &s : streets)
            if (s.name == name)
                return s;
        fail("no street " + name);
    };
    for (const LandmarkPlan &plan : landmarkPlans()) {
        const Street &street = streetOf(plan.street);
        // The landmark's point is its planned position projected onto its street; angle is the
        // street's direction there.
        const double s = projectOnto(street.line, plan.at);
        double angle = 0;
        const QPointF pos = pointAtLength(street.line, s, &angle);
        TownPoint point{0, pos, plan.name, {plan.street}};
        // A landmark within 60 px of a crossing on its own street moves onto that crossing and
        // takes all its streets. If several qualify, the last one in the list wins.
        for (const Crossing &c : crossings)
            if (c.streets.contains(plan.street) && QLineF(c.pos, pos).length() < 60) {
                point.pos = c.pos;
                point.streets = c.streets;
            }
        points << point;
        QPointF centre = plan.at;
        // A fitted landmark stands on the same side of the street as its planned position, at half
        // the band width, plus frontage, plus half its depth. For a side street 13 px wide and a
        // depth of 50 that puts the centre 6.5 + 28 + 25 = 59.5 px from the point.
        if (plan.fitted) {
            const double a = qDegreesToRadians(angle);
            const QPointF normal(-std::sin(a), std::cos(a));
            const double side = QPointF::dotProduct(plan.at - pos, normal) < 0 ? -1 : 1;
            centre = pos + normal * side * (street.width() / 2 + frontage + plan.size.height() / 2);
        }
        // A given angle only turns the box; the fitted centre above was already placed using the
        // street's direction.
        if (!qIsNaN(plan.angle))
            angle = plan.angle;
        // Point 0 stands until the numbering below fills it in.
        landmarks << Landmark{plan.name, plan.caption, orientedBox(centre, plan.size.width(), plan.size.height(), angle), 0};
    }
    // Every crossing of named streets is a point of its own; one that falls on a landmark's
    // point was merged above, and two points too close for their numerals are a fault of the plan.
    for (const Crossing &c : crossings) {
        bool merged = false;
        for (const TownPoint &p : points) {
            const double d = QLineF(p.pos, c.pos).length();
            // Distance under 1 px means a landmark point was moved onto this crossing. Any other
            // point nearer than 70 px fails, including crossings added earlier in this loop.
            if (d < 1)
                merged = true;
            else if (d < 70)
                fail(QStringLiteral("crossing of %1 at %2, %3 too close to another point")
                         .arg(c.streets.join(" / ")).arg(c.pos.x()).arg(c.pos.y()));
        }
        if (!merged)
            points << TownPoint{0, c.pos, QString(), c.streets};
    }
    // Any point within 3 px of a street counts as lying on it, such as a landmark point near a
    // street end that was not part of the crossing.
    for (TownPoint &p : points)
        for (const Street &s : streets) {
            double d = 0;
            projectOnto(s.line, p.pos, &d);
            if (d < 3 && !p.streets.contains(s.name))
                p.streets << s.name;
        }
    numberPoints(points);
    // Landmarks learn their point's number only once the numbering is done.
    for (Landmark &l : landmarks)
        for (const TownPoint &p : points)
            if (p.name == l.name)
                l.point = p.number;
    return points;
}

struct TaskPlan
{
    QString text;
    QStringList hints;
    QString start;                        // landmark name or "street×street"
    QList<QPair<QString, QString>> legs;  // along street, to landmark or "×street"
};

QList<TaskPlan> taskPlans();

} // namespace

// Band widths in pixels; 10 is returned only for a class value outside the four.
double Street::width() const
{
    switch (cls) {
    case StreetClass::Avenue: return 30;
    case StreetClass::Main: return 20;
    case StreetClass::Side: return 13;
    case StreetClass::Lane: return 8;
    }
    return 10;
}

const Street *Town::street(const QString &name) const
{
    for (const Street &s : streets)
        if (s.name == name)
            return &s;
    return nullptr;
}

const TownPoint *Town::point(int number) const
{
    for (const TownPoint &p : points)
        if (p.number == number)
            return &p;
    return nullptr;
}

const TownPoint *Town::landmarkPoint(const QString &name) const
{
    for (const TownPoint &p : points)
        if (p.name == name)
            return &p;
    return nullptr;
}

// The first point whose streets include both names; with a equal to b any point on that street
// matches.
const TownPoint *Town::crossing(const QString &a, const QString &b) const
{
    for (const TownPoint &p : points)
        if (p.streets.contains(a) && p.streets.contains(b))
            return &p;
    return nullptr;
}

// Numbers of the points on the street, ordered by their arc position along its line; an unknown
// name gives an empty list.
QList<int> Town::pointsAlong(const QString &name) const
{
    const Street *s = street(name);
    if (!s)
        return {};
    QList<QPair<double, int>> along;
    for (const TownPoint &p : points)
        if (p.streets.contains(name))
            along << qMakePair(projectOnto(s->line, p.pos), p.number);
    std::sort(along.begin(), along.end());
    QList<int> out;
    for (const auto &a : along)
        out << a.second;
    return out;
}

// Matches either order; empty when the two points are not neighbours on any street.
QString Town::joiningStreet(int a, int b) const
{
    for (const Adjacency &adj : adjacencies)
        if ((adj.from == a && adj.to == b) || (adj.from == b && adj.to == a))
            return adj.street;
    return {};
}

const Landmark *Town::landmark(const QString &name) const
{
    for (const Landmark &l : landmarks)
        if (l.name == name)
            return &l;
    return nullptr;
}

namespace {

// Degrees in y-down coordinates, from -180 to 180, with 0 pointing along +x.
double directionDeg(QPointF from, QPointF to)
{
    return qRadiansToDegrees(std::atan2(to.y() - from.y(), to.x() - from.x()));
}

// A street reaches this far past a crossing before it counts as leaving it that way: a
// snapped end overshoots its junction by a couple of pixels.
constexpr double armReach = 12;
// How far along the street the direction of an arm is measured.
constexpr double armSample = 30;

} // namespace

// For each street passing within 4 px of the point, adds one arm toward each side where the street
// reaches more than armReach on. A landmark adds an unnamed arm toward its footprint's centre. The
// arms come back sorted by angle. A snapped end 2 px past its junction yields only the backward
// arm.
QList<Arm> Town::arms(const TownPoint &p) const
{
    QList<Arm> out;
    for (const QString &name : p.streets) {
        const Street *s = street(name);
        if (!s)
            continue;
        double d = 0;
        const double at = projectOnto(s->line, p.pos, &d);
        if (d > 4)
            continue;
        const double length = polylineLength(s->line);
        if (at > armReach)
            out << Arm{directionDeg(p.pos, pointAtLength(s->line, at - std::min(armSample, at))), name};
        if (length - at > armReach)
            out << Arm{directionDeg(p.pos, pointAtLength(s->line, at + std::min(armSample, length - at))), name};
    }
    if (const Landmark *l = landmark(p.name))
        out << Arm{directionDeg(p.pos, l->footprint.boundingRect().center()), QString()};
    std::sort(out.begin(), out.end(), [](const Arm &a, const Arm &b) { return a.angle < b.angle; });
    return out;
}

// Finds the sector between angularly neighbouring arms that holds the direction to at; the last
// sector wraps through 360. Only a sector narrower than 180 degrees, bounded by two different
// streets, counts as a corner. At a landmark point, one of its two arms must also be the
// landmark's. Fewer than two arms never make a corner.
bool Town::inCorner(const TownPoint &p, QPointF at) const
{
    const QList<Arm> a = arms(p);
    if (a.size() < 2)
        return false;
    const double theta = directionDeg(p.pos, at);
    for (qsizetype i = 0; i < a.size(); ++i) {
        const Arm &first = a[i];
        const Arm &second = a[(i + 1) % a.size()];
        const double lo = first.angle;
        const double hi = i + 1 < a.size() ? second.angle : second.angle + 360;
        // Shifts the direction by 360 when needed so it can be compared within [lo, lo + 360).
        const double t = theta < lo ? theta + 360 : theta;
        if (t < lo || t > hi)
            continue;
        const bool landmarkSide = p.name.isEmpty() || first.street.isEmpty() || second.street.isEmpty();
        return hi - lo < 180 && first.street != second.street && landmarkSide;
    }
    return false;
}

namespace {

// The grid lines inside (0, extent) of one direction, laid every `cell` from `origin`.
QList<double> gridLines(double origin, double cell, double extent)
{
    QList<double> out;
    // The first line lies at origin modulo cell, and a line at exactly 0 is skipped. With origin
    // 250 and cell 400 the lines are 250, 650, 1050 and so on.
    for (double at = std::fmod(origin, cell); at < extent; at += cell)
        if (at > 0)
            out << at;
    return out;
}

int gridIndex(double at, double origin, double cell)
{
    const double first = std::fmod(origin, cell);
    // The strip left of the first line, when there is one, is index 0. With origin 250 and cell
    // 400: x 100 gives -1 + 1 = 0, and x 300 gives 0 + 1 = 1.
    return int(std::floor((at - first) / cell)) + (first > 0 ? 1 : 0);
}

} // namespace

QList<double> Grid::columnLines(double width) const
{
    return gridLines(origin.x(), cell, width);
}

QList<double> Grid::rowLines(double height) const
{
    return gridLines(origin.y(), cell, height);
}

int Grid::column(double x) const
{
    // Negative indices, from points left of the first line's strip, are clamped to 0.
    return std::max(0, gridIndex(x, origin.x(), cell));
}

int Grid::row(double y) const
{
    return std::max(0, gridIndex(y, origin.y(), cell));
}

QString Grid::columnLetter(int column)
{
    static const QString letters = QStringLiteral("АБВГДЕЖЗИКЛМ");
    // The column is clamped to the letter string, so every column past the last shares the last
    // letter.
    return letters.mid(std::clamp(column, 0, int(letters.size()) - 1), 1);
}

QString Grid::square(QPointF at) const
{
    // The letter of the column, then the 1-based row: column 2, row 0 gives "В1".
    return columnLetter(column(at.x())) + QString::number(row(at.y()) + 1);
}

namespace {

const TownPoint &resolve(const Town &town, const QString &ref, const QString &street)
{
    const TownPoint *p = nullptr;
    // A reference is either "×street", the crossing with the leg's own street, or "a×b", the
    // crossing of two named streets, or else a landmark name.
    if (ref.startsWith(u'×'))
        p = town.crossing(street, ref.mid(1));
    else if (ref.contains(u'×'))
        p = town.crossing(ref.section(u'×', 0, 0), ref.section(u'×', 1));
    else
        p = town.landmarkPoint(ref);
    if (!p)
        fail("no point for " + ref + " on " + street);
    return *p;
}

QList<int> routeOf(const Town &town, const TaskPlan &plan)
{
    // Starting from the start point, each leg appends the points it passes along its street,
    // ending with its target. A leg along [5, 17, 3, 40] from 17 to 40 adds 3 and 40.
    QList<int> route{resolve(town, plan.start, {}).number};
    for (const auto &[street, target] : plan.legs) {
        const QList<int> along = town.pointsAlong(street);
        const int from = along.indexOf(route.last());
        const int to = along.indexOf(resolve(town, target, street).number);
        // Both ends of a leg must lie on its street and differ, or the walk would have no
        // direction.
        if (from < 0 || to < 0 || from == to)
            fail("leg off its street: " + street + " to " + target);
        const int step = to > from ? 1 : -1;
        for (int i = from + step; i != to + step; i += step)
            route << along[i];
    }
    if (route.size() > routeLength)
        fail("route longer than the row's cells: " + plan.text);
    return route;
}

// The grid square a hint names for the start; a start lying across a grid line has none.
// The start's point and the room around it for its numeral count with a landmark's footprint.
QString startSquare(const Town &town, const Task &task)
{
    QList<QPointF> corners;
    if (const Landmark *l = town.landmark(task.start))
        corners = l->footprint;
    const QPointF at = town.point(task.route.first())->pos;
    // The 60 by 60 px square around the start point must also fall in one grid square.
    for (const QPointF d : {QPointF(-30, -30), QPointF(30, -30), QPointF(30, 30), QPointF(-30, 30)})
        corners << at + d;
    const QString square = town.grid.square(corners.first());
    for (const QPointF &c : corners)
        if (town.grid.square(c) != square)
            fail("the start lies across a grid line: " + task.text);
    return square;
}

QList<NameChange> findNameChanges(const Town &town)
{
    // The street's direction at an end lying on the point, pointing away from it.
    auto leaving = [&](const Street &s, const TownPoint &p, double *deg) {
        const double length = polylineLength(s.line);
        for (const bool atStart : {true, false}) {
            const QPointF end = atStart ? s.line.first() : s.line.last();
            if (QLineF(end, p.pos).length() > 6)
                continue;
            *deg = directionDeg(p.pos, pointAtLength(s.line, atStart ? armSample : length - armSample));
            return true;
        }
        return false;
    };
    QList<NameChange> out;
    for (const TownPoint &p : town.points)
        for (const QString &a : p.streets)
            for (const QString &b : p.streets) {
                const Street *from = town.street(a);
                const Street *to = town.street(b);
                double da = 0, db = 0;
                if (a == b || !from || !to || !leaving(*from, p, &da) || !leaving(*to, p, &db))
                    continue;
                // One leaves where the other arrives: their directions away from the point
                // are nearly opposite. Each pair is kept once, named in the order of the plan.
                const double turn = std::abs(std::remainder(da - db, 360.0));
                // Pointer order follows the streets' positions in the list, which is the order of
                // the plans.
                if (turn > 140 && from < to)
                    out << NameChange{p.number, a, b};
            }
    return out;
}

} // namespace

Town buildTown()
{
    Town town;
    town.river = riverLine();
    town.streets = buildStreets(town.river);
    town.railway = smooth(poly({{-10, 470}, {800, 430}, {1400, 335}, {1900, 300}, {2500, 320},
                                {3000, 390}, {3600, 400}, {4410, 330}}));
    town.areas = buildAreas();
    town.points = buildPoints(town.streets, town.landmarks);
    // Each pair of consecutive points along a street is one adjacency, which is what joiningStreet
    // and the street graph read.
    for (const Street &s : town.streets) {
        const QList<int> along = town.pointsAlong(s.name);
        for (qsizetype i = 1; i < along.size(); ++i)
            town.adjacencies << Adjacency{along[i - 1], along[i], s.name};
    }
    town.nameChanges = findNameChanges(town);
    for (const TaskPlan &plan : taskPlans()) {
        Task task{plan.text, plan.hints, routeOf(town, plan), plan.start, {}};
        // Starts and targets without × name landmarks; crossings add none.
        if (!plan.start.contains(u'×'))
            task.landmarks << plan.start;
        for (const auto &leg : plan.legs)
            if (!leg.second.startsWith(u'×'))
                task.landmarks << leg.second;
        for (QString &hint : task.hints) {
            hint.replace("%n", QString::number(task.route.size()));
            // The square is computed only for hints that ask for it, since startSquare fails for a
            // start lying across a grid line.
            if (hint.contains("%q"))
                hint.replace("%q", startSquare(town, task));
        }
        town.tasks << task;
    }
    return town;
}

namespace {

// Each route built from these plans must have at most routeLength points, or routeOf fails.
QList<TaskPlan> taskPlans()
{
    // %n becomes the number of points of the route, %q the grid square of its first point.
    return {
        {"От школы пройдите по Полевой улице на восток до улицы Гоголя.",
         {"Школа стоит на Полевой улице, наверху, квадрат %q.", "Идите вправо, на восток, через Кленовую улицу.",
          "Конец пути - перекрёсток с улицей Гоголя.", "В маршруте %n пункта, первый - у школы."},
         "школа", {{"Полевая улица", "×улица Гоголя"}}},
        {"От вокзала идите по улице Гоголя на юг до проспекта Мира.",
         {"Вокзал - на углу Станционной и улицы Гоголя, квадрат %q.", "Улица Гоголя идёт на юг через железную дорогу.",
          "По пути - Заводская и Липовая улицы.", "В маршруте %n пункта, первый - у вокзала."},
         "вокзал", {{"улица Гоголя", "×проспект Мира"}}},
        {"От рынка пройдите по проспекту Победы на юг до Набережной.",
         {"Рынок - на углу Гоголя и Октябрьского, квадрат %q.", "К югу от рынка улица Гоголя зовётся проспектом Победы.",
          "По пути - Кузнечный пер., Бульварная, Гагарина, Яблоневая.", "Конец у Набережной. В маршруте %n пунктов."},
         "рынок", {{"проспект Победы", "×Набережная"}}},
        {"От почты по проспекту Мира на запад до Берёзовой улицы, по ней до Садовой.",
         {"Почта стоит на проспекте Мира, в квадрате %q.", "Идите на запад, влево, до узкой Берёзовой улицы.",
          "По Берёзовой улице спуститесь на юг до Садовой.", "В маршруте %n пунктов, последний - на Садовой."},
         "почта", {{"проспект Мира", "×Берёзовая улица"}, {"Берёзовая улица", "×Садовая улица"}}},
        {"От библиотеки по Садовой до Пушкина, по ней на юг, по Сиреневой к Бульварной.",
         {"Библиотека стоит на Садовой улице, в квадрате %q.", "По Садовой на запад до улицы Пушкина, по ней на юг.",
          "Пушкина упирается в Сиреневую улицу: сверните налево.", "Конец у Бульварной улицы. В маршруте %n пунктов."},
         "библиотека", {{"Садовая улица", "×улица Пушкина"}, {"улица Пушкина", "×Сиреневая улица"},
                        {"Сиреневая улица", "×Бульварная улица"}}},
        {"От театра по Бульварной улице на запад вокруг центра до проспекта Победы.",
         {"Театр стоит на Бульварной улице, в квадрате %q.", "Бульварная подковой огибает Соборную площадь с запада.",
          "Идите влево, через улицу Гоголя, затем вниз, на юг.", "Бульварная кончается у проспекта Победы. Пунктов: %n."},
         "театр", {{"Бульварная улица", "×проспект Победы"}}},
        {"От вокзала по улице Гоголя до рынка, затем по Октябрьскому до Речной.",
         {"Начните у вокзала, в квадрате %q.", "Улица Гоголя приводит на юг к Соборной площади и рынку.",
          "От рынка идите на восток по Октябрьскому проспекту.", "Конец у Речной улицы, перед мостом. Пунктов: %n."},
         "вокзал", {{"улица Гоголя", "рынок"}, {"Октябрьский проспект", "×Речная улица"}}},
        {"От угла Мира и Ломоносова по проспекту Мира до Лесной, по ней до Октябрьского.",
         {"Начало - перекрёсток проспекта Мира и Ломоносова, %q.", "Пройдите проспект Мира на восток, через мост.",
          "Лесная улица - далеко на востоке, за Строителей.", "По Лесной на юг. В маршруте %n пунктов."},
         "проспект Мира×улица Ломоносова", {{"проспект Мира", "×Лесная улица"}, {"Лесная улица", "×Октябрьский проспект"}}},
        {"От больницы по Садовой до Бульварной, к Октябрьскому и по нему до Лесной.",
         {"Больница стоит на Садовой улице, в квадрате %q.", "По Садовой на восток, мимо библиотеки, до Бульварной.",
          "По Бульварной на юг, затем Октябрьский на восток.", "Мимо рынка и через мост. В маршруте %n пунктов."},
         "больница", {{"Садовая улица", "×Бульварная улица"}, {"Бульварная улица", "×Октябрьский проспект"},
                      {"Октябрьский проспект", "×Лесная улица"}}},
        {"От школы по Полевой до Гоголя, по ней до рынка, по Октябрьскому и Речной к заливу.",
         {"Школа на Полевой улице; идите на восток.", "По улице Гоголя на юг, через железную дорогу, к рынку.",
          "От рынка на восток до Речной, по ней вдоль реки.", "Конец на Набережной. В маршруте %n пунктов."},
         "школа", {{"Полевая улица", "×улица Гоголя"}, {"улица Гоголя", "рынок"}, {"Октябрьский проспект", "×Речная улица"},
                   {"Речная улица", "×Набережная"}}},
    };
}

} // namespace
