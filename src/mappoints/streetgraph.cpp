/*
 * Finds the crossings to put between two route points that share a street. The constructor turns
 * the map's one-way joins into neighbour lists per point, and stepsTo searches them breadth first,
 * one common street at a time.
 */
#include "mappoints/streetgraph.h"

#include <QQueue>
#include <QSet>

StreetGraph::StreetGraph(const PointMap &map) : m_map(map)
{
    // Each join is stored under its first point only. Sorting by neighbour number and then by
    // street fixes the search order, and so which of two equal paths is found.
    for (auto it = map.joins.begin(); it != map.joins.end(); ++it)
        m_next[it.key().first] << qMakePair(it.key().second, it.value());
    for (auto &list : m_next)
        std::sort(list.begin(), list.end());
}

QList<int> StreetGraph::stepsTo(int from, int to) const
{
    if (from == to || joined(from, to) || !m_map.points.contains(from) || !m_map.points.contains(to))
        return {to};
    QList<int> best;
    const QStringList &streets = m_map.points.value(to).streets;
    for (const QString &street : m_map.points.value(from).streets) {
        if (!streets.contains(street))
            continue;
        // Breadth first along this street only.
        QHash<int, int> cameFrom{{from, from}};
        QQueue<int> queue;
        queue.enqueue(from);
        while (!queue.isEmpty() && !cameFrom.contains(to)) {
            const int at = queue.dequeue();
            for (const auto &[next, name] : m_next.value(at))
                if (name == street && !cameFrom.contains(next)) {
                    cameFrom.insert(next, at);
                    queue.enqueue(next);
                }
        }
        if (!cameFrom.contains(to))
            continue;
        QList<int> path;
        // Walking back from `to` leaves out `from`, so going from 9 to 90 past crossing 68 gives
        // [68, 90].
        for (int at = to; at != from; at = cameFrom.value(at))
            path.prepend(at);
        // Only a strictly shorter path replaces the best one, so on a tie the earlier common
        // street wins.
        if (best.isEmpty() || path.size() < best.size())
            best = path;
    }
    return best.isEmpty() ? QList<int>{to} : best;
}

QString StreetGraph::describe(int point) const
{
    if (!m_map.points.contains(point))
        return QString::number(point);
    const MapPoint &p = m_map.points.value(point);
    return QStringLiteral("%1 — %2: %3").arg(point).arg(p.name, p.streets.join(QStringLiteral(", ")));
}
