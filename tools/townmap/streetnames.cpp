#include "townmap/streetnames.h"

#include "townmap/canvas.h"
#include "townmap/render.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QtMath>

#include <algorithm>

namespace {

// Street names: the spacing of repeats along one street, and how far a name keeps from the
// crossings and points at the ends of its stretch.
constexpr double nameSpacing = 420;
constexpr double nameRepeat = 700;
// Street names are set large enough to read at 1:1 (their lettering, capitals to descenders,
// over 11 px); where a street within this many degrees of the vertical has no room for its name
// along it, the name may stand upright beside it, so far from a crossing street that it is not
// read as that street's name.
constexpr int streetNamePixels = 13;
constexpr double maxUprightTilt = 25;
constexpr double uprightClearance = 30;

// Sets the names of one town's streets on its canvas.
struct StreetNamer
{
    MapCanvas &canvas;
    const Town &town;

    struct Obstacle
    {
        double at;     // arc position on the street
        double margin; // how far a name keeps from it on either side
    };

    // The crossings, level crossings and numbered points along a street, which its names keep clear of.
    QList<Obstacle> obstaclesOn(const Street &s) const
    {
        QList<Obstacle> out;
        auto crossingsWith = [&](const QPolygonF &other, double margin) {
            for (qsizetype i = 1; i < s.line.size(); ++i)
                for (qsizetype j = 1; j < other.size(); ++j) {
                    QPointF hit;
                    if (QLineF(s.line[i - 1], s.line[i]).intersects(QLineF(other[j - 1], other[j]), &hit)
                        == QLineF::BoundedIntersection)
                        out << Obstacle{projectOnto(s.line, hit), margin};
                }
        };
        for (const Street &o : town.streets)
            if (&o != &s)
                crossingsWith(o.line, o.width() / 2 + 6);
        crossingsWith(town.railway, 10);
        for (const int n : town.pointsAlong(s.name))
            out << Obstacle{projectOnto(s.line, town.point(n)->pos), 8};
        return out;
    }

    struct NamedStreet
    {
        const Street *street;
        QFont font;
        QStringList texts;   // the name, and its short form as printed plans write it
        double length;       // of the street
        QList<Obstacle> obstacles;
        QList<double> stops; // 0, every numbered point, the street's end
        QList<double> placed; // centres of the names set so far
    };

    // "улица Гоголя" becomes "ул. Гоголя", "Кузнечный переулок" "Кузнечный пер.".
    static QString shortName(const QString &name)
    {
        QString out = name;
        out.replace(QStringLiteral("улица"), QStringLiteral("ул."))
            .replace(QStringLiteral("переулок"), QStringLiteral("пер."))
            .replace(QStringLiteral("проспект"), QStringLiteral("просп."));
        return out;
    }

    // Whether the box keeps clear of every street but `own`, by `margin` at least.
    bool offOtherStreets(const QRectF &box, const Street &own, double margin) const
    {
        for (double y = box.top(); y <= box.bottom() + 0.1; y += std::min(box.height() / 3, 6.0))
            for (double x = box.left(); x <= box.right() + 0.1; x += std::min(box.width() / 4, 6.0)) {
                for (const Street &s : town.streets) {
                    double d = 0;
                    projectOnto(s.line, QPointF(x, y), &d);
                    if (&s != &own && d < s.width() / 2 + margin)
                        return false;
                }
                double d = 0;
                projectOnto(town.railway, QPointF(x, y), &d);
                if (d < 5 + margin)
                    return false;
            }
        return true;
    }

    // Where a street running up and down has no room for its name along it, the name stands
    // upright beside the band, level like every other text, and far enough from the streets
    // crossing it not to be taken for theirs.
    bool uprightInside(NamedStreet &n, double lo, double hi, double prefer, RenderedMap &out)
    {
        double angle = 0;
        pointAtLength(n.street->line, prefer, &angle);
        if (std::abs(std::abs(std::remainder(angle, 180.0)) - 90) > maxUprightTilt)
            return false;
        const QFontMetricsF fm(n.font);
        const double h = fm.ascent() + fm.descent() + 2;
        for (const QString &text : n.texts) {
            const double w = fm.horizontalAdvance(text) + 2;
            for (int k = 0; 1.5 * k <= hi - lo; ++k) {
                const double centre = prefer + (k % 2 ? 1.5 * (k + 1) : -1.5 * k);
                if (centre - h / 2 < lo || centre + h / 2 > hi || roomAlong(town, *n.street, centre, w - 2))
                    continue;
                bool clear = true;
                for (const Obstacle &o : n.obstacles)
                    clear &= o.at < centre - h / 2 - o.margin || o.at > centre + h / 2 + o.margin;
                if (!clear)
                    continue;
                double tilt = 0;
                const QPointF at = pointAtLength(n.street->line, centre, &tilt);
                if (std::abs(std::abs(std::remainder(tilt, 180.0)) - 90) > maxUprightTilt)
                    continue;
                const double beside = n.street->width() / 2 + 4;
                for (const int side : {1, -1}) {
                    const QRectF box(side > 0 ? at.x() + beside : at.x() - beside - w, at.y() - h / 2, w, h);
                    if (!QRectF(canvas.image.rect()).adjusted(4, 4, -4, -4).contains(box) || !canvas.labels.isFree(QPolygonF(box))
                        || !offOtherStreets(box.adjusted(0, -uprightClearance, 0, uprightClearance), *n.street, 0)
                        || canvas.overLandmark(box) || canvas.water.intersects(box) || canvas.acrossGrid(box))
                        continue;
                    double d = 0;
                    projectOnto(n.street->line, side > 0 ? box.topLeft() : box.topRight(), &d);
                    double d2 = 0;
                    projectOnto(n.street->line, side > 0 ? box.bottomLeft() : box.bottomRight(), &d2);
                    if (std::min(d, d2) < n.street->width() / 2 + 2 || std::max(d, d2) > n.street->width() / 2 + 12
                        || !runsBeside(box, *n.street))
                        continue;
                    const double mine = std::max(bandClearance(box, *n.street), 0.0);
                    bool nearest = true;
                    for (const Street &other : town.streets)
                        nearest &= &other == n.street || bandClearance(box, other) >= mine + levelNameMargin;
                    if (!nearest || !offOtherStreets(levelNameRoom(box, *n.street), *n.street, 0))
                        continue;
                    canvas.labels.add(QPolygonF(box));
                    drawHaloText(canvas.p, textPath(n.font, text, QPointF(box.left() + 1, box.top() + 1 + fm.ascent())), Qt::black, 1.5);
                    n.placed << centre;
                    out.streetLabels << StreetLabel{n.street->name, centre - h / 2, centre + h / 2, text, n.font, 0, 0, box};
                    return true;
                }
            }
        }
        return false;
    }

    // Sets the street's name inside [lo, hi] along the street, turned with it also where it runs
    // up and down, centred as near `prefer` as possible; the short form only where the whole
    // name finds no room, narrower letters of the same height only where neither form fits, and
    // with levelToo a level name beside the street only where no form fits along it.
    bool nameInside(NamedStreet &n, double lo, double hi, double prefer, bool levelToo, RenderedMap &out)
    {
        return alongInside(n, lo, hi, prefer, out) || (levelToo && uprightInside(n, lo, hi, prefer, out));
    }

    bool alongInside(NamedStreet &n, double lo, double hi, double prefer, RenderedMap &out)
    {
        QFont narrow = n.font;
        narrow.setStretch(QFont::Condensed);
        narrow.setFamily(QStringLiteral("DejaVu Sans Condensed"));
        for (const QFont &font : {n.font, narrow})
            for (const QString &text : n.texts) {
                const double width = QFontMetricsF(font).horizontalAdvance(text);
                for (int k = 0; 1.5 * k <= hi - lo; ++k) {
                    const double centre = prefer + (k % 2 ? 1.5 * (k + 1) : -1.5 * k);
                    const double s = centre - width / 2;
                    if (s < lo || s + width > hi)
                        continue;
                    bool clear = true;
                    for (const Obstacle &o : n.obstacles)
                        clear &= o.at < s - o.margin || o.at > s + width + o.margin;
                    double lowest = 0, highest = 0;
                    if (!clear || !canvas.placeOnPath(n.street->line, s, text, font, Qt::black, &lowest, &highest))
                        continue;
                    n.placed << centre;
                    out.streetLabels << StreetLabel{n.street->name, s, s + width, text, font, lowest, highest, QRectF()};
                    return true;
                }
            }
        return false;
    }

    // A stretch of a street that must carry its name, and what to say where none fits.
    struct Wanted
    {
        NamedStreet *n;
        double lo, hi, prefer;
        QString missing;
    };

    static bool hasName(const NamedStreet &n, double lo, double hi)
    {
        for (const double c : n.placed)
            if (c > lo && c < hi)
                return true;
        return false;
    }

    // Every stretch between two points that a route walks, and the stretches on both sides of
    // a change of name.
    QList<Wanted> wantedStretches(QList<NamedStreet> &named) const
    {
        auto stopOf = [&](const NamedStreet &n, int number) {
            const QList<int> along = town.pointsAlong(n.street->name);
            return along.indexOf(number) + 1;
        };
        QList<Wanted> wanted;
        for (NamedStreet &n : named) {
            for (const Task &task : town.tasks)
                for (qsizetype i = 1; i < task.route.size(); ++i) {
                    if (town.joiningStreet(task.route[i - 1], task.route[i]) != n.street->name)
                        continue;
                    const int a = std::min(stopOf(n, task.route[i - 1]), stopOf(n, task.route[i]));
                    const double lo = n.stops[a], hi = n.stops[a + 1];
                    wanted << Wanted{&n, lo, hi, (lo + hi) / 2,
                                     QStringLiteral("no name on %1 between points %2 and %3")
                                         .arg(n.street->name).arg(task.route[i - 1]).arg(task.route[i])};
                }
            for (const NameChange &change : town.nameChanges) {
                if (change.from != n.street->name && change.to != n.street->name)
                    continue;
                const int k = stopOf(n, change.point);
                const double lo = k == 1 ? n.stops[1] : n.stops[k - 1];
                const double hi = k == 1 ? n.stops[2] : n.stops[k];
                const double half = QFontMetricsF(n.font).horizontalAdvance(n.texts.first()) / 2 + 20;
                wanted << Wanted{&n, lo, hi, k == 1 ? lo + half : hi - half,
                                 QStringLiteral("no name on %1 beside point %2").arg(n.street->name).arg(change.point)};
            }
        }
        return wanted;
    }

    // Names repeat along the street, one in each stretch between points and one every
    // nameRepeat px on long ones, none nearer another than nameSpacing.
    void repeatNames(NamedStreet &n, bool levelToo, RenderedMap &out)
    {
        for (qsizetype i = 1; i < n.stops.size(); ++i) {
            const double lo = n.stops[i - 1], hi = n.stops[i];
            QList<double> wanted{(lo + hi) / 2};
            if (hi - lo > 2 * nameRepeat) {
                wanted.clear();
                for (double c = lo + nameRepeat / 2; c < hi - nameRepeat / 2; c += nameRepeat)
                    wanted << c;
            }
            for (const double c : wanted) {
                bool near = false;
                for (const double other : n.placed)
                    near |= std::abs(other - c) < nameSpacing;
                if (!near)
                    nameInside(n, std::max(lo, c - nameRepeat / 2), std::min(hi, c + nameRepeat / 2), c, levelToo, out);
            }
        }
    }

    // The wanted stretches carry the name, then names repeat along every street: first only
    // along the streets, then level beside them where a wanted stretch or a whole street is
    // still without one, so that a level name never takes the place of one along.
    void placeStreetNames(RenderedMap &out)
    {
        QList<NamedStreet> named;
        for (const Street &s : town.streets) {
            NamedStreet n{&s, pixelFont("DejaVu Sans", streetNamePixels, s.cls == StreetClass::Avenue),
                          {s.name}, polylineLength(s.line), obstaclesOn(s), {0}, {}};
            if (shortName(s.name) != s.name)
                n.texts << shortName(s.name);
            for (const int number : town.pointsAlong(s.name))
                n.stops << projectOnto(s.line, town.point(number)->pos);
            n.stops << n.length;
            named << n;
        }
        const QList<Wanted> wanted = wantedStretches(named);
        for (const bool levelToo : {false, true})
            for (const Wanted &w : wanted)
                if (!hasName(*w.n, w.lo, w.hi))
                    nameInside(*w.n, w.lo, w.hi, w.prefer, levelToo, out);
        for (const Wanted &w : wanted)
            if (!hasName(*w.n, w.lo, w.hi))
                canvas.warnings << w.missing;
        for (NamedStreet &n : named)
            repeatNames(n, false, out);
        for (NamedStreet &n : named) {
            if (n.placed.isEmpty())
                repeatNames(n, true, out);
            if (n.placed.isEmpty())
                canvas.warnings << QStringLiteral("no name on %1").arg(n.street->name);
        }
    }
};

} // namespace

void placeStreetNames(MapCanvas &canvas, RenderedMap &out)
{
    StreetNamer{canvas, canvas.town}.placeStreetNames(out);
}

double letteringHeight(const QFont &font)
{
    return textPath(font, QStringLiteral("Ду")).boundingRect().height();
}

double bandClearance(const QRectF &box, const Street &street)
{
    double best = 1e18;
    for (double y = box.top(); y <= box.bottom() + 0.1; y += std::min(box.height() / 3, 4.0))
        for (double x = box.left(); x <= box.right() + 0.1; x += std::min(box.width() / 4, 4.0)) {
            double d = 0;
            projectOnto(street.line, QPointF(x, y), &d);
            best = std::min(best, d - street.width() / 2);
        }
    return best;
}

QRectF levelNameRoom(const QRectF &box, const Street &own)
{
    double d = 0;
    const QPointF near = pointAtLength(own.line, projectOnto(own.line, box.center(), &d));
    return near.x() < box.center().x() ? box.adjusted(0, 0, box.width(), 0) : box.adjusted(-box.width(), 0, 0, 0);
}

bool roomAlong(const Town &town, const Street &street, double at, double width)
{
    double lo = 0, hi = polylineLength(street.line);
    for (const int number : town.pointsAlong(street.name)) {
        const double s = projectOnto(street.line, town.point(number)->pos);
        if (s <= at)
            lo = std::max(lo, s);
        else
            hi = std::min(hi, s);
    }
    return hi - lo >= width + 2 * levelNameEnds;
}

bool runsBeside(const QRectF &box, const Street &own)
{
    double d = 0;
    const QPointF near = pointAtLength(own.line, projectOnto(own.line, box.center(), &d));
    const double edge = near.x() < box.center().x() ? box.left() : box.right();
    for (int i = 0; i <= 4; ++i) {
        projectOnto(own.line, QPointF(edge, box.top() + box.height() * i / 4), &d);
        if (d < own.width() / 2 || d > own.width() / 2 + levelNameReach)
            return false;
    }
    return true;
}
