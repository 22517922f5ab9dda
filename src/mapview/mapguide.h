#pragma once

#include "mappoints/townguide.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QListWidget;
class QTreeWidget;
class ScrollBox;

// The map walked from the keyboard, for a pupil who cannot see it: while the guide has the map's
// focus (enter(), nothing else gives it), the arrow keys follow the streets from point to point,
// a focus ring marks the point and the view follows it; a screen reader meets every point as an
// object of its own. Without enter() the map stays as it is: no key does anything there.
// Keys: arrows a step, Ctrl+arrow to the street's end, Space the exits, F7 the landmarks, F8 the
// streets, digits then Enter a point by its number, Enter the point into the route, F9 the route
// read as a walk. The guide is a child of the box; the owner hands it the two callbacks.
class MapGuide : public QObject
{
    Q_OBJECT

public:
    MapGuide(ScrollBox *box, const PointMap &map);

    static MapGuide *of(const ScrollBox *box);

    const TownGuide &town() const { return m_town; }
    ScrollBox *box() const { return m_box; }
    int current() const { return m_current; }
    bool isActive() const { return m_active; }
    // Whether `widget` is the map or one of the guide's lists.
    bool owns(const QWidget *widget) const;

    void enter();
    // Goes to the point and tells the reader so, naming it by `spoken`, or by its point text.
    void goTo(int point, const QString &spoken = QString());
    // What the reader calls the point: the words of the step that came to it, else its text.
    QString spokenName(int point) const;
    QRect pointRect(int point) const; // in the box's viewport
    int pointIndex(int point) const { return int(m_numbers.indexOf(point)); }
    int pointAt(int index) const { return m_numbers.value(index); }
    int pointCount() const { return int(m_numbers.size()); }

    // Writes the number into the route as if typed there; returns what to say of it.
    std::function<QString(int point)> putIntoRoute;
    // The typed route, cell by cell.
    std::function<QStringList()> typedRoute;
    // Has a screen reader say the text.
    std::function<void(const QString &text)> speak;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool mapKey(QKeyEvent *event);
    void step(Compass direction, bool toEnd);
    void openLandmarks();
    void openStreets();
    void closeList(QWidget *list, int point);
    QString routeWalk() const;
    void leave();
    void placeRing();
    void tellFocus();
    void say(const QString &text);

    ScrollBox *m_box; // the parent
    TownGuide m_town;
    QList<int> m_numbers;
    int m_current = 0;
    bool m_active = false;
    QString m_typed;
    QHash<int, QString> m_spoken;
    QWidget *m_ring = nullptr;
    QListWidget *m_landmarks = nullptr;
    QTreeWidget *m_streets = nullptr;
};
