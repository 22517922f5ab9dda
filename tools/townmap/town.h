#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The one model of the town of Берестань from which the map picture, the point list and the
// quiz are all written. Building it is deterministic: the same source gives the same town.

enum class StreetClass { Avenue, Main, Side, Lane };

struct Street
{
    QString name;
    StreetClass cls = StreetClass::Side;
    QPolygonF line; // smoothed centre line, map pixels
    double width() const;
};

struct Area
{
    enum Kind { Water, Wood, Park, Square, Industry };
    Kind kind = Water;
    QPolygonF outline;
    QString name;
};

struct Landmark
{
    QString name;     // as tasks say it: "вокзал"
    QString caption;  // as the map shows it: "Вокзал"
    QPolygonF footprint;
    int point = 0;    // the number of its route point
};

// A numbered route point: a crossing of named streets or a landmark's entrance on a street.
struct TownPoint
{
    int number = 0;
    QPointF pos;
    QString name; // landmark name, or empty for a plain crossing
    QStringList streets;
};

struct Adjacency
{
    int from = 0;
    int to = 0;
    QString street;
};

struct Task
{
    QString text;
    QStringList hints;     // four lines
    QList<int> route;      // every numbered point passed, in order
    QString start;         // a landmark, or two streets joined by "×" for their crossing
    QStringList landmarks; // the landmarks the text names, the start's first if it is one
};

// A street that ends at a crossing where another one begins in the same direction: the
// same road under a new name, which the map has to show on both sides of the crossing.
struct NameChange
{
    int point = 0;
    QString from; // ends at the point
    QString to;   // goes on from it
};

// The lettered and numbered squares of the map's grid, so that a hint can say "квадрат Б1".
// The lines are laid off the streets rather than from the sheet's corner, so the squares at
// the edges are cut; the cut ones count like the others.
struct Grid
{
    double cell = 560;
    QPointF origin{280, 144}; // a crossing of two grid lines
    QList<double> columnLines(double width) const;
    QList<double> rowLines(double height) const;
    int column(double x) const; // 0 for the leftmost square
    int row(double y) const;
    QString square(QPointF at) const;
    static QString columnLetter(int column);
};

struct Arm
{
    double angle = 0; // degrees, y down
    QString street;   // empty for the direction to the point's landmark
};

struct Town
{
    QSizeF size{4400, 2637};
    QList<Street> streets;
    QPolygonF river; // centre line
    double riverWidth = 70;
    QPolygonF railway;
    QList<Area> areas;
    QList<Landmark> landmarks;
    QList<TownPoint> points;
    QList<Adjacency> adjacencies;
    QList<Task> tasks;
    QList<NameChange> nameChanges;
    Grid grid;

    const Street *street(const QString &name) const;
    const TownPoint *point(int number) const;
    const TownPoint *landmarkPoint(const QString &name) const;
    const TownPoint *crossing(const QString &a, const QString &b) const;
    // Points lying on the street, ordered along it.
    QList<int> pointsAlong(const QString &street) const;
    // The street joining two points directly (no numbered point between), or empty.
    QString joiningStreet(int a, int b) const;
    const Landmark *landmark(const QString &name) const;
    // The directions in which streets leave the point, and the direction to its landmark if
    // it has one (with an empty street), sorted by angle. A numeral belongs between two of them.
    QList<Arm> arms(const TownPoint &p) const;
    // Whether a label centred at `at` stands in a corner of the point: between two
    // neighbouring arms of different streets less than half a turn apart (so never across a
    // street from the one that ends there), and beside the landmark if the point has one.
    bool inCorner(const TownPoint &p, QPointF at) const;
};

Town buildTown();

// Geometry helpers shared by the drawing and the tests.
double polylineLength(const QPolygonF &line);
QPointF pointAtLength(const QPolygonF &line, double s, double *angleDeg = nullptr);
double projectOnto(const QPolygonF &line, QPointF p, double *distance = nullptr);
// The distance between two convex outlines; 0 where they touch or overlap.
double gapBetween(const QPolygonF &a, const QPolygonF &b);
// A w x h rectangle centred on `centre`, turned by angleDeg.
QPolygonF orientedBox(QPointF centre, double w, double h, double angleDeg);
