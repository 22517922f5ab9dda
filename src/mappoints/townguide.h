#pragma once

#include "mappoints/pointmap.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The town told in words, for a reader who cannot see the map: each point's kind, streets,
// square and exits by compass direction (y grows down the map), the streets with their points
// in order, and the texts a screen reader speaks. Built over a copy of the point list; a point
// or street it does not know gives an empty answer, never a guess.

enum class Compass { North, East, South, West };

struct GuideExit
{
    int to = 0;
    QString street;
    Compass direction = Compass::North;
    bool byArrow = true; // false where every side near it went to another exit
};

struct GuideMatch
{
    enum Kind { Landmark, Street, Point };
    Kind kind = Point;
    QString text; // what a list shows: "школа", "Полевая улица", "68"
    int point = 0; // the landmark's or the number's point; a street's first point
    QString street;
};

// The case forms a text needs of a street name: "Полевая улица" is "Полевой" after
// "перекрёсток" and after "по", "улица Гоголя" is "улицы Гоголя" and "по улице Гоголя".
struct StreetForms
{
    QString genitive; // "Полевой", "улицы Гоголя", "Октябрьского проспекта"
    QString dative;   // "Полевой", "улице Гоголя", "Октябрьскому проспекту"
};
StreetForms streetForms(const QString &street);

QString compassWord(Compass direction); // "на север"

class TownGuide
{
public:
    explicit TownGuide(const PointMap &map);

    const PointMap &map() const { return m_map; }
    bool contains(int point) const { return m_map.points.contains(point); }
    QList<int> points() const; // in the order of their numbers
    bool isLandmark(int point) const;
    QString kind(int point) const; // "школа", "перекрёсток"
    QStringList streets(int point) const;
    QString square(int point) const;
    // Each exit with its own direction: where two streets leave towards one side, the nearer
    // takes it and the other the next free side within 75°; a street further off than that
    // from every free side has no arrow. Ordered by the point's streets, then N, E, S, W.
    QList<GuideExit> exits(int point) const;
    std::optional<GuideExit> exitTowards(int point, Compass direction) const;
    // The last point going on along the street of that exit; none without an exit that way.
    std::optional<int> streetEnd(int point, Compass direction) const;

    QStringList streetNames() const; // sorted
    QList<int> pointsAlong(const QString &street) const; // from one end to the other
    QList<int> landmarks() const;                       // sorted by name

    // Case-insensitive, ё read as е: landmarks and streets containing the text, points whose
    // number begins with it.
    QList<GuideMatch> search(const QString &text) const;

    QString pointText(int point) const;  // "68, перекрёсток Полевой и Кленовой, Б1"
    QString exitsText(int point) const;  // "на восток по Полевой — 99; на запад по Полевой — 9"
    QString stepText(int point, Compass direction) const; // "по Полевой на восток: 99, угол улицы Гоголя"
    QString arrivalText(int point, const QString &street) const; // "99, угол улицы Гоголя"
    // The typed points read as a walk: "9, по Полевой на восток, 68; между 48 и 90 улицы нет; 90".
    QString walkText(const QList<int> &route) const;

private:
    QList<int> chainOf(const QList<StreetJoin> &joins) const;
    std::optional<GuideExit> exitTo(int from, int to) const;
    QList<int> passingAlong(int from, int to) const;

    PointMap m_map;
    QHash<int, QList<GuideExit>> m_exits;
    QHash<QString, QList<int>> m_along;
};
