#pragma once

#include "mappoints/streetgraph.h"

#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QList>

class QGraphicsItem;
class PictureItem;
class PlaceItem;
class PointItem;
class RouteItem;

// The town map for building a route: zoomable (fit, fixed steps, Ctrl + wheel) and pannable
// (drag, scroll bars, arrow keys). Every point of the point list is a hit area that tells its
// number, kind and streets when hovered and reports a click; the route of the task being
// edited is drawn over it, each step dashed red where no street joins its two points.
class RouteMapView : public QGraphicsView
{
    Q_OBJECT

public:
    // A map of MAPSIZE pixels, drawn once its picture is given.
    RouteMapView(QSize mapSize, const StreetGraph &graph, QWidget *parent = nullptr);

    void setPicture(const QImage &picture);

    void setRoute(const QList<int> &route);
    const QList<int> &route() const { return m_route; }

    double zoom() const { return transform().m11(); }
    void setZoom(double factor);
    void fitToWindow();

    // Where a point stands on the map, or a null point when it is not on the map.
    QPointF pointPosition(int number) const;
    // Scrolls so that the point is in view.
    void showPoint(int number);
    // Centres the view on the route; before the view is first shown, as soon as it is.
    void centreOnRoute();
    // The route's points, in map coordinates, as drawn.
    QRectF routeBounds() const;

    // Marks a place found on the map: points, or a street through its points in order; an
    // empty list takes the mark away.
    void markPlace(const QList<int> &points, bool street);
    const QList<int> &markedPlace() const { return m_place; }
    bool markedIsStreet() const { return m_placeIsStreet; }
    // Centres the view on the marked place, zooming out as far as needed to show it whole.
    void centreOnPlace();

signals:
    void pointClicked(int number);
    void zoomChanged(double factor);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class PointItem;
    const StreetGraph &m_graph;
    QHash<int, PointItem *> m_points;
    PictureItem *m_picture = nullptr;
    RouteItem *m_routeItem = nullptr;
    PlaceItem *m_placeItem = nullptr;
    QList<int> m_route;
    QList<int> m_place;
    bool m_placeIsStreet = false;
    bool m_fit = false;
    bool m_centrePending = false;
};
