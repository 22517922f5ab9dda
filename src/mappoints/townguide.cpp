/*
 * Turns the point list into spoken directions for the town. The constructor does all the work
 * once: it gives each point's exits a compass side through an exhaustive search over the free
 * sides, sorts the exits, and lines up each street's points into a chain. Every query after that
 * only reads these tables. The text methods build Russian phrases from them, putting street names
 * into genitive or dative through streetForms. walkText reads a typed route by trying a direct
 * exit first and then a run of joined points along one street.
 */
#include "mappoints/townguide.h"

#include <QLineF>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString crossingKind = QStringLiteral("перекрёсток");
constexpr double widestTurn = 75; // degrees between an exit and the side its arrow stands for

// Degrees clockwise from east on a map whose y grows downwards: east 0, south 90.
double bearing(QPointF from, QPointF to)
{
    // atan2 already turns clockwise when y grows down, so a point straight below gives 90.
    // Negative results are lifted into [0, 360).
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x()) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
}

double sideBearing(Compass c)
{
    switch (c) {
    case Compass::East: return 0;
    case Compass::South: return 90;
    case Compass::West: return 180;
    case Compass::North: break;
    }
    return 270;
}

double turn(double a, double b)
{
    // Takes the shorter way round, from 0 to 180: 350 and 10 give 20.
    const double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

constexpr std::array<Compass, 4> sides{Compass::North, Compass::East, Compass::South, Compass::West};

// The sides given to the exits (index into `sides`, -1 for none): as many exits as possible
// get a side of their own, then the least turning in all.
QList<int> assignSides(const QList<double> &bearings)
{
    QList<int> best(bearings.size(), -1), current(bearings.size(), -1);
    int bestCount = -1;
    double bestTurn = 0;
    std::array<bool, 4> taken{};
    // Backtracks over every choice for each exit in turn: no side, or any free side within
    // widestTurn. The work can grow fivefold with each extra exit.
    auto search = [&](auto &&self, int i, int count, double total) -> void {
        if (i == bearings.size()) {
            // Only a strict gain replaces the best, so among equal answers the first one found
            // stays, and "no side" is tried first. Take exits at 80° and 100°: both want south at
            // 10° off, while east and west are 80° off. South then goes to the 100° exit.
            if (count > bestCount || (count == bestCount && total < bestTurn)) {
                best = current;
                bestCount = count;
                bestTurn = total;
            }
            return;
        }
        current[i] = -1;
        self(self, i + 1, count, total);
        for (int s = 0; s < 4; ++s) {
            const double t = turn(bearings[i], sideBearing(sides[s]));
            if (taken[s] || t > widestTurn)
                continue;
            taken[s] = true;
            current[i] = s;
            self(self, i + 1, count + 1, total + t);
            taken[s] = false;
        }
        current[i] = -1;
    };
    search(search, 0, 0, 0);
    return best;
}

Compass nearestSide(double b)
{
    // Ties go to the first side in North, East, South, West order, so 45° gives east.
    return *std::min_element(sides.begin(), sides.end(), [b](Compass x, Compass y) {
        return turn(b, sideBearing(x)) < turn(b, sideBearing(y));
    });
}

QString folded(QString text)
{
    return text.toLower().replace(u'ё', u'е');
}

QString adjectiveCase(const QString &word, bool genitive)
{
    // Feminine endings take the same form in both cases: Полевая gives Полевой.
    if (word.endsWith(QStringLiteral("яя")))
        return word.chopped(2) + QStringLiteral("ей");
    if (word.endsWith(QStringLiteral("ая")))
        return word.chopped(2) + QStringLiteral("ой");
    // This is checked before the plain ий ending so that a soft stem keeps its е: Верхний gives
    // Верхнего.
    if (word.endsWith(QStringLiteral("ний")))
        return word.chopped(2) + (genitive ? QStringLiteral("его") : QStringLiteral("ему"));
    if (word.endsWith(QStringLiteral("ий")) || word.endsWith(QStringLiteral("ый")) || word.endsWith(QStringLiteral("ой")))
        return word.chopped(2) + (genitive ? QStringLiteral("ого") : QStringLiteral("ому"));
    return word;
}

QString nounCase(const QString &noun, bool genitive)
{
    struct Forms { const char16_t *nominative, *genitive, *dative; };
    static const Forms table[] = {
        {u"улица", u"улицы", u"улице"},       {u"проспект", u"проспекта", u"проспекту"},
        {u"переулок", u"переулка", u"переулку"}, {u"бульвар", u"бульвара", u"бульвару"},
        {u"площадь", u"площади", u"площади"},  {u"набережная", u"набережной", u"набережной"},
    };
    for (const Forms &f : table)
        if (noun == QStringView(f.nominative))
            return QString::fromUtf16(genitive ? f.genitive : f.dative);
    // An empty string tells streetCase that the word is not one of the six kinds.
    return QString();
}

QString streetCase(const QString &street, bool genitive)
{
    const QStringList words = street.split(u' ');
    if (words.size() == 1)
        return adjectiveCase(street, genitive); // "Набережная"
    const QString first = nounCase(words.first(), genitive);
    if (!first.isEmpty()) // "улица Гоголя": the name after the noun stays as it is
        return QStringList{first, words.mid(1).join(u' ')}.join(u' ');
    const QString last = nounCase(words.last(), genitive);
    // When neither end is a known kind, the name is used as it stands in both cases.
    if (last.isEmpty())
        return street;
    QStringList adjectives;
    // Every word but the kind is taken as an adjective: Октябрьский проспект gives Октябрьского
    // проспекта.
    for (const QString &w : words.first(words.size() - 1))
        adjectives << adjectiveCase(w, genitive);
    // Of a street the adjective alone is said, "по Полевой"; other kinds keep their noun.
    if (words.last() == QStringLiteral("улица"))
        return adjectives.join(u' ');
    return (adjectives << last).join(u' ');
}

QString joinedAnd(const QStringList &parts)
{
    // No parts give an empty string, one part gives itself, and three give "a, b и c".
    if (parts.size() < 2)
        return parts.join(QString());
    return parts.first(parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" и ") + parts.last();
}

} // namespace

StreetForms streetForms(const QString &street)
{
    return {streetCase(street, true), streetCase(street, false)};
}

QString compassWord(Compass direction)
{
    switch (direction) {
    case Compass::East: return QStringLiteral("на восток");
    case Compass::South: return QStringLiteral("на юг");
    case Compass::West: return QStringLiteral("на запад");
    case Compass::North: break;
    }
    return QStringLiteral("на север");
}

TownGuide::TownGuide(const PointMap &map) : m_map(map)
{
    QHash<int, QList<GuideExit>> joins;
    QHash<QString, QList<StreetJoin>> byStreet;
    for (const StreetJoin &j : m_map.streetJoins) {
        // A join with an unknown end is dropped from both the exits and the street chains.
        if (!contains(j.from) || !contains(j.to))
            continue;
        // Each join becomes an exit both ways, while byStreet keeps it once for chainOf.
        joins[j.from] << GuideExit{j.to, j.street};
        joins[j.to] << GuideExit{j.from, j.street};
        byStreet[j.street] << j;
    }
    // Only points with at least one kept join get an entry, so exits() of any other point is
    // empty.
    for (auto it = joins.begin(); it != joins.end(); ++it) {
        QList<GuideExit> &list = it.value();
        const QPointF at = m_map.points.value(it.key()).pos;
        QList<double> bearings;
        for (const GuideExit &e : list)
            bearings << bearing(at, m_map.points.value(e.to).pos);
        const QList<int> given = assignSides(bearings);
        for (int i = 0; i < list.size(); ++i) {
            // An exit left without a side still gets the nearest side for its wording. byArrow
            // false keeps it out of exitTowards.
            list[i].direction = given[i] < 0 ? nearestSide(bearings[i]) : sides[given[i]];
            list[i].byArrow = given[i] >= 0;
        }
        const QStringList order = m_map.points.value(it.key()).streets;
        // Exits are ordered by the point's own street list, with unlisted streets last, then by
        // side in North, East, South, West order.
        std::sort(list.begin(), list.end(), [&order](const GuideExit &a, const GuideExit &b) {
            const qsizetype sa = order.indexOf(a.street), sb = order.indexOf(b.street);
            return sa != sb ? (sa < 0 ? order.size() : sa) < (sb < 0 ? order.size() : sb)
                            : int(a.direction) < int(b.direction);
        });
        m_exits.insert(it.key(), list);
    }
    for (auto it = byStreet.begin(); it != byStreet.end(); ++it)
        m_along.insert(it.key(), chainOf(it.value()));
}

// A street's ends are the points with a single neighbour on it. A street with no ends is taken as
// a ring and begun at its smallest number.
QList<int> TownGuide::chainOf(const QList<StreetJoin> &joins) const
{
    QHash<int, QList<int>> next;
    for (const StreetJoin &j : joins) {
        next[j.from] << j.to;
        next[j.to] << j.from;
    }
    QList<int> ends;
    for (auto it = next.begin(); it != next.end(); ++it)
        if (it.value().size() == 1)
            ends << it.key();
    if (ends.isEmpty()) // a ring: begin anywhere
        ends << *std::min_element(next.keyBegin(), next.keyEnd());
    // Ends go in number order, and only the first and last are compared for direction, so on a
    // forked street the middle ends stay in number order.
    std::sort(ends.begin(), ends.end());
    // West to east, or north to south where the street runs more that way.
    if (ends.size() >= 2) {
        const QPointF a = m_map.points.value(ends.first()).pos, b = m_map.points.value(ends.last()).pos;
        const bool across = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
        // A mostly east–west street starts at its west end, any other at its north end. Ends at
        // (100, 40) and (10, 50) are 90 across and 10 down, so the one at x 10 goes first.
        if (across ? b.x() < a.x() : b.y() < a.y())
            std::swap(ends.first(), ends.last());
    }
    QList<int> chain;
    QSet<int> seen;
    for (int start : std::as_const(ends)) {
        // Each run follows the first unseen neighbour until none is left, and 0 stands for no next
        // point. An end already reached adds nothing, and a fork's other branches follow as runs
        // of their own. So neighbours in the chain are not always joined.
        for (int at = start; at && !seen.contains(at);) {
            chain << at;
            seen.insert(at);
            const QList<int> &n = next.value(at);
            const auto unseen = std::find_if(n.begin(), n.end(), [&seen](int p) { return !seen.contains(p); });
            at = unseen == n.end() ? 0 : *unseen;
        }
    }
    return chain;
}

QList<int> TownGuide::points() const
{
    QList<int> numbers = m_map.points.keys();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool TownGuide::isLandmark(int point) const
{
    return contains(point) && kind(point) != crossingKind;
}

QString TownGuide::kind(int point) const
{
    // value() gives an empty name, street list or square for an unknown point, and kind, streets
    // and square all answer that way.
    return m_map.points.value(point).name;
}

QStringList TownGuide::streets(int point) const
{
    return m_map.points.value(point).streets;
}

QString TownGuide::square(int point) const
{
    return m_map.points.value(point).square;
}

QList<GuideExit> TownGuide::exits(int point) const
{
    return m_exits.value(point);
}

std::optional<GuideExit> TownGuide::exitTowards(int point, Compass direction) const
{
    // Only an exit holding its own side answers; one placed by nearestSide never does.
    for (const GuideExit &e : m_exits.value(point))
        if (e.byArrow && e.direction == direction)
            return e;
    return std::nullopt;
}

std::optional<int> TownGuide::streetEnd(int point, Compass direction) const
{
    const std::optional<GuideExit> first = exitTowards(point, direction);
    if (!first)
        return std::nullopt;
    // The walk keeps to the exit's street. At each fork it takes the way that turns least from the
    // last leg, and it stops where no unvisited way goes on. The seen set ends a walk round a
    // ring.
    int from = point, at = first->to;
    QSet<int> seen{point};
    while (!seen.contains(at)) {
        seen.insert(at);
        // Straight on along the same street where it forks.
        const double heading = bearing(m_map.points.value(from).pos, m_map.points.value(at).pos);
        int next = 0;
        double least = 360;
        for (const GuideExit &e : m_exits.value(at)) {
            if (e.street != first->street || e.to == from || seen.contains(e.to))
                continue;
            const double t = turn(heading, bearing(m_map.points.value(at).pos, m_map.points.value(e.to).pos));
            if (t < least) {
                least = t;
                next = e.to;
            }
        }
        if (!next)
            break;
        from = at;
        at = next;
    }
    // Going east from 9 along a street 9, 68, 90 that ends at 90 gives 90.
    return at;
}

QStringList TownGuide::streetNames() const
{
    // Only streets with at least one kept join are listed, because m_along is built from those.
    QStringList names = m_along.keys();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(folded(a), folded(b)) < 0;
    });
    return names;
}

QList<int> TownGuide::pointsAlong(const QString &street) const
{
    return m_along.value(street);
}

QList<int> TownGuide::landmarks() const
{
    QList<int> found;
    for (int p : points())
        if (isLandmark(p))
            found << p;
    // The sort is stable over number order, so landmarks of one kind stay in number order.
    std::stable_sort(found.begin(), found.end(), [this](int a, int b) {
        return QString::localeAwareCompare(folded(kind(a)), folded(kind(b))) < 0;
    });
    return found;
}

QList<GuideMatch> TownGuide::search(const QString &text) const
{
    const QString wanted = folded(text.trimmed());
    QList<GuideMatch> found;
    if (wanted.isEmpty())
        return found;
    // Results come as landmarks, then streets, then points, each in its own list's order. A
    // landmark carries its first street, and a street its chain's first point.
    for (int p : landmarks())
        if (folded(kind(p)).contains(wanted))
            found << GuideMatch{GuideMatch::Landmark, kind(p), p, streets(p).value(0)};
    for (const QString &s : streetNames())
        if (folded(s).contains(wanted))
            found << GuideMatch{GuideMatch::Street, s, pointsAlong(s).value(0), s};
    for (int p : points())
        if (QString::number(p).startsWith(wanted))
            found << GuideMatch{GuideMatch::Point, QString::number(p), p, QString()};
    return found;
}

QString TownGuide::pointText(int point) const
{
    if (!contains(point))
        return QString();
    QStringList parts{QString::number(point)};
    if (isLandmark(point)) {
        // A landmark names its streets as they stand, while a crossing names them in genitive
        // after the kind word.
        parts << kind(point) << joinedAnd(streets(point));
    } else {
        QStringList genitives;
        for (const QString &s : streets(point))
            genitives << streetForms(s).genitive;
        parts << crossingKind + u' ' + joinedAnd(genitives);
    }
    if (!square(point).isEmpty())
        parts << square(point);
    // Drops empty parts, such as the street list of a landmark without streets.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

QString TownGuide::exitsText(int point) const
{
    QStringList parts;
    // Every exit is listed, those without an arrow too, each with its nearest side.
    for (const GuideExit &e : m_exits.value(point))
        parts << QStringLiteral("%1 по %2 — %3").arg(compassWord(e.direction), streetForms(e.street).dative).arg(e.to);
    return parts.join(QStringLiteral("; "));
}

QString TownGuide::stepText(int point, Compass direction) const
{
    const std::optional<GuideExit> e = exitTowards(point, direction);
    // Only arrow exits count, so a side given by nearestSide reads as having no street.
    if (!e)
        return compassWord(direction) + QStringLiteral(" улицы нет");
    return QStringLiteral("по %1 %2: %3").arg(streetForms(e->street).dative, compassWord(direction),
                                               arrivalText(e->to, e->street));
}

QString TownGuide::arrivalText(int point, const QString &street) const
{
    if (!contains(point))
        return QString::number(point);
    QStringList parts{QString::number(point)};
    if (isLandmark(point)) {
        parts << kind(point);
    } else {
        // The arrival street is left out of the corner, and a crossing with no other street gets
        // no corner part.
        QStringList others;
        for (const QString &s : streets(point))
            if (s != street)
                others << streetForms(s).genitive;
        if (!others.isEmpty())
            parts << QStringLiteral("угол ") + joinedAnd(others);
    }
    const QList<GuideExit> exits = m_exits.value(point);
    const auto onStreet = std::count_if(exits.begin(), exits.end(), [&street](const GuideExit &e) { return e.street == street; });
    // A single exit on the arrival street means the street goes no further here.
    if (onStreet == 1)
        parts << QStringLiteral("конец ") + streetForms(street).genitive;
    return parts.join(QStringLiteral(", "));
}

QString TownGuide::walkText(const QList<int> &route) const
{
    QString out;
    for (qsizetype i = 0; i < route.size(); ++i) {
        const int at = route[i];
        // An unknown point is still read, with a note. Having no exits or streets, its steps fall
        // through to the no-street text.
        const QString name = contains(at) ? QString::number(at) : QStringLiteral("%1, такой точки на карте нет").arg(at);
        if (i == 0) {
            out = name;
            continue;
        }
        const int from = route[i - 1];
        const std::optional<GuideExit> e = exitTo(from, at);
        if (e) {
            out += QStringLiteral(", по %1 %2, %3").arg(streetForms(e->street).dative, compassWord(e->direction), name);
            continue;
        }
        // With no direct join, this tries a run of joined points along one street, named by the
        // direction of its first leg only.
        const QList<int> between = passingAlong(from, at);
        if (!between.isEmpty()) {
            const std::optional<GuideExit> first = exitTo(from, between.first());
            QStringList numbers;
            for (int p : between.first(between.size() - 1))
                numbers << QString::number(p);
            out += QStringLiteral(", по %1 %2 мимо %3, %4")
                       .arg(streetForms(first->street).dative, compassWord(first->direction), joinedAnd(numbers), name);
            continue;
        }
        out += QStringLiteral("; между %1 и %2 улицы нет; %3").arg(from).arg(at).arg(name);
    }
    return out;
}

std::optional<GuideExit> TownGuide::exitTo(int from, int to) const
{
    for (const GuideExit &e : m_exits.value(from))
        if (e.to == to)
            return e;
    return std::nullopt;
}

QList<int> TownGuide::passingAlong(int from, int to) const
{
    // Two points of one street with crossings between them: the crossings then `to`.
    for (const QString &s : streets(from)) {
        const QList<int> &chain = m_along.value(s);
        const qsizetype a = chain.indexOf(from), b = chain.indexOf(to);
        // Both points must be on this street's chain with at least one point between them; chain
        // neighbours are left to exitTo.
        if (a < 0 || b < 0 || std::abs(a - b) < 2)
            continue;
        QList<int> way;
        // Steps from a towards b in either direction, collecting each point after a up to and
        // including b. With chain 9, 68, 90, going from 9 to 90 gives 68, 90.
        for (qsizetype i = a; i != b;)
            way << chain[i += (b > a ? 1 : -1)];
        // Each leg must be a real join, since a forked street's chain can put one branch's start
        // next to another branch's end. The first street that passes is used, not the shortest.
        bool walked = exitTo(from, way.first()).has_value();
        for (qsizetype i = 1; walked && i < way.size(); ++i)
            walked = exitTo(way[i - 1], way[i]).has_value();
        if (walked)
            return way;
    }
    return {};
}
