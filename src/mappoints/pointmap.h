#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

// The map's point list and street graph, kept beside the map picture as UTF-8 text, one record
// a line, fields separated by tabs; lines starting with '#' are comments.
//   map-points.txt: number, x, y, name (or "перекрёсток"), streets joined by "; ",
//                   numeral baseline origin x, y, grid square ("Б1"; older lists lack it)
//   map-graph.txt:  number, number, street   (neighbours along that street)
// The generator writes them, the checker and the quiz editor read them.

struct MapPoint
{
    int number = 0;
    QPointF pos;
    QString name;
    QStringList streets;
    QPointF numeral; // where the point's number is printed on the map (its baseline origin)
    QString square;  // the map grid's square it lies in, "Б1"
};

struct StreetJoin
{
    int from = 0;
    int to = 0;
    QString street;
};

struct PointMap
{
    QHash<int, MapPoint> points;
    QList<StreetJoin> streetJoins;         // in the graph's order
    QHash<QPair<int, int>, QString> joins; // the same, looked up in both orders

    void addJoin(const StreetJoin &join);
};

// Reads pointsFile and map-graph.txt in the same folder; none, with the reason, when either
// cannot be read or holds a line that is no record.
std::optional<PointMap> readPointMap(const QString &pointsFile, QString *error);

// The two files' texts; points in the order of their numbers, joins in the map's order.
QByteArray pointListText(const PointMap &map);
QByteArray streetGraphText(const PointMap &map);
