#pragma once

#include "mappoints/townguide.h"

#include <QObject>

class QGraphicsEllipseItem;
class QKeyEvent;
class RouteMapView;

// The map walked from the keyboard while it has the focus, for a teacher who cannot see it and
// with the same keys as the pupil's map: arrows a step along a street, Ctrl+arrow to the
// street's end, Space the exits, F7 a landmark, F8 a street and its points, digits then Enter a
// point by its number, Enter the point onto the end of the route, F9 the route read as a walk.
// The current point has a ring and the view follows it; what a key finds becomes the map's
// accessible name, which a screen reader speaks as it changes.
class MapWalk : public QObject
{
    Q_OBJECT

public:
    MapWalk(RouteMapView *view, const PointMap &map);

    const TownGuide &town() const { return m_town; }
    int current() const { return m_current; }
    void goTo(int point, const QString &spoken = {});

signals:
    // Enter on a point: the route's owner appends it, or refuses and says why.
    void addPoint(int point);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool key(QKeyEvent *event);
    void step(Compass direction, bool toEnd);
    void add();
    void chooseLandmark();
    void chooseStreet();
    void say(const QString &text);
    int startingPoint() const;

    RouteMapView *m_view;
    TownGuide m_town;
    int m_current = 0;
    QString m_typed;
    QGraphicsEllipseItem *m_ring = nullptr;
};
