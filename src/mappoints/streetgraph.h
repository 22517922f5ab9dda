#pragma once

#include "mappoints/pointmap.h"

#include <QHash>
#include <QList>
#include <QString>

// The map's street graph for building routes: which points a street joins directly, and the
// crossings that lie between two points of one street.
class StreetGraph
{
public:
    explicit StreetGraph(const PointMap &map);

    const PointMap &map() const { return m_map; }
    bool joined(int a, int b) const { return m_map.joins.contains({a, b}); }

    // The points to add after `from` to reach `to`: just `to` when a street joins them
    // directly; else, when both lie on one street, every crossing between them along it, in
    // order, then `to` (the shortest such way over all their common streets); else just `to`.
    QList<int> stepsTo(int from, int to) const;

    // "68 — перекрёсток: Полевая улица, Кленовая улица"
    QString describe(int point) const;

private:
    PointMap m_map;
    QHash<int, QList<QPair<int, QString>>> m_next;
};
