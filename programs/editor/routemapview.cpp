/*
 * Shows the map in a QGraphicsScene the size of the map, stacked by z value: picture at the
 * bottom, marked place at 0.5, route at 1, and a hit area for each point at 2, so hovers and
 * clicks reach the points above everything drawn. A point's click goes out as the view's
 * pointClicked. The zoom is the transform's scale; while fitted, each resize fits again, and
 * setZoom ends that. Route centring asked for while hidden waits for the show event.
 */
#include "editor/routemapview.h"

#include "mappoints/routedrawing.h"

#include <QGraphicsItem>
#include <QStyleOptionGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Both the radius of a point's hit circle and of the ring drawn round each route stop.
constexpr qreal hitRadius = 14;            // map pixels: a point's printed mark and a little more
// As the checker's drawings.
const QColor routeColour = QColor(routeCircleColour);
const QColor unjoinedColour = QColor(offMapTextColour);
QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// setZoom clamps to these; fitToWindow scales through fitInView, so a fitted scale may lie outside
// them until the next setZoom.
constexpr double smallestZoom = 0.1, largestZoom = 4;
constexpr qreal placeRadius = 22;
const QColor placeColour(235, 120, 0);

// Called before an item's bounds change. The view repaints the area an item leaves from where it last
// painted the item, a record in viewport pixels that a scroll leaves behind when the strip it
// repaints does not touch the item (a cleared route stayed drawn): the area is asked for again
// in scene coordinates, which the view maps as it stands now.
void repaintWhereItStands(const QGraphicsItem *item)
{
    if (item->scene())
        item->scene()->update(item->sceneBoundingRect());
}

} // namespace

// The map picture drawn straight from its image: no copy into a pixmap at start-up.
class PictureItem : public QGraphicsItem
{
public:
    // The bounds come from the size given, not from the image, so the item has its full extent
    // before setImage is called.
    explicit PictureItem(QSize size) : m_size(size) { }
    void setImage(const QImage &image)
    {
        m_image = image;
        update();
    }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_size); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override
    {
        // exposedRect holds only the damaged part because the constructor sets
        // ItemUsesExtendedStyleOption; rounding it out to whole pixels and cutting it to the image
        // means an empty image draws nothing.
        const QRect part = option->exposedRect.toAlignedRect().intersected(m_image.rect());
        painter->drawImage(part.topLeft(), m_image, part);
    }

private:
    QSize m_size;
    QImage m_image;
};

class PointItem : public QGraphicsItem
{
public:
    PointItem(RouteMapView *view, const MapPoint &point) : m_view(view), m_number(point.number)
    {
        setPos(point.pos);
        setAcceptHoverEvents(true);
        setCursor(Qt::PointingHandCursor);
        setToolTip(view->m_graph.describe(point.number));
        // Above the route (1) and the place mark (0.5), so a point under a drawn route still takes
        // hover and clicks.
        setZValue(2);
    }

    QRectF boundingRect() const override { return QRectF(-hitRadius, -hitRadius, 2 * hitRadius, 2 * hitRadius); }
    // A circle, so a press in the corners of the square bounds falls through to the view.
    QPainterPath shape() const override
    {
        QPainterPath path;
        path.addEllipse(boundingRect());
        return path;
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        if (!m_hovered)
            return;
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(routeColour, 2));
        painter->setBrush(withAlpha(routeColour, 40));
        painter->drawEllipse(boundingRect().adjusted(1, 1, -1, -1));
    }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *) override
    {
        m_hovered = true;
        update();
    }
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *) override
    {
        m_hovered = false;
        update();
    }
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        // Taken here, so that a press on a point is a click and not the start of a drag.
        event->setAccepted(event->button() == Qt::LeftButton);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        // Accepting the press makes this item the mouse grabber, so it gets the release even off
        // the point; only a release still inside the bounds counts, so pressing, moving away and
        // letting go adds nothing.
        if (event->button() == Qt::LeftButton && boundingRect().contains(event->pos()))
            emit m_view->pointClicked(m_number);
    }

private:
    RouteMapView *m_view;
    int m_number;
    bool m_hovered = false;
};

// The route over the map: its steps, then a circle around each point with its place in the
// route beside it.
class RouteItem : public QGraphicsItem
{
public:
    explicit RouteItem(const StreetGraph &graph) : m_graph(graph) { setZValue(1); }

    void setRoute(const QList<int> &route)
    {
        // Asked while m_bounds still holds the old route, before prepareGeometryChange.
        repaintWhereItStands(this);
        prepareGeometryChange();
        m_stops.clear();
        // A stop not on the map keeps its place with a null position: later stops keep their
        // numbers, but it is neither drawn nor counted in the bounds.
        for (const int number : route)
            if (m_graph.map().points.contains(number))
                m_stops << std::pair{number, m_graph.map().points.value(number).pos};
            else
                m_stops << std::pair{number, QPointF()};
        m_bounds = QRectF();
        for (const auto &[number, pos] : m_stops)
            if (!pos.isNull())
                m_bounds = m_bounds.united(QRectF(pos, QSizeF(1, 1)));
        update();
    }

    QRectF visibleBounds() const { return m_bounds; }
    // A badge's centre sits hitRadius + 10 = 24 pixels up and left of its stop and its circle of
    // radius 10 reaches 34, plus its pen; 40 covers that.
    QRectF boundingRect() const override { return m_bounds.adjusted(-40, -40, 40, 40); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        for (qsizetype i = 1; i < m_stops.size(); ++i) {
            const auto &[a, from] = m_stops[i - 1];
            const auto &[b, to] = m_stops[i];
            if (from.isNull() || to.isNull())
                continue;
            const bool joined = m_graph.joined(a, b);
            painter->setPen(QPen(joined ? withAlpha(routeColour, 150) : unjoinedColour, joined ? 6 : 4,
                                 joined ? Qt::SolidLine : Qt::DashLine, Qt::RoundCap));
            painter->drawLine(from, to);
        }
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(13);
        font.setBold(true);
        painter->setFont(font);
        // Badges count every stop: for a route 5, 99, 7 with 99 off the map, the stops at 5 and 7
        // get badges 1 and 3.
        for (qsizetype i = 0; i < m_stops.size(); ++i) {
            const QPointF pos = m_stops[i].second;
            if (pos.isNull())
                continue;
            painter->setPen(QPen(routeColour, 3));
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(pos, hitRadius, hitRadius);
            const QPointF badge = pos + QPointF(-hitRadius - 10, -hitRadius - 10);
            painter->setPen(QPen(routeColour, 2));
            painter->setBrush(Qt::white);
            painter->drawEllipse(badge, 10, 10);
            painter->setPen(routeColour);
            painter->drawText(QRectF(badge.x() - 10, badge.y() - 10, 20, 20), Qt::AlignCenter, QString::number(i + 1));
        }
    }

private:
    const StreetGraph &m_graph;
    QList<std::pair<int, QPointF>> m_stops;
    QRectF m_bounds;
};

// A place found by name: a wide amber band along a street, a ring round each of its points.
class PlaceItem : public QGraphicsItem
{
public:
    PlaceItem() { setZValue(0.5); }

    void setPlace(const QList<QPointF> &points, bool street)
    {
        repaintWhereItStands(this);
        prepareGeometryChange();
        m_points = points;
        m_street = street;
        m_bounds = QRectF();
        for (const QPointF &p : points)
            m_bounds = m_bounds.united(QRectF(p, QSizeF(1, 1)));
        update();
    }

    QRectF visibleBounds() const { return m_bounds; }
    QRectF boundingRect() const override
    {
        // An empty place gives a null rect, which draws nothing and tells centreOnPlace there is
        // nothing to show.
        return m_points.isEmpty() ? QRectF() : m_bounds.adjusted(-placeRadius - 4, -placeRadius - 4, placeRadius + 4, placeRadius + 4);
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        // The band joins the points in the order given; a single point gets just its ring.
        if (m_street && m_points.size() > 1) {
            painter->setPen(QPen(QColor(255, 150, 0, 110), 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->drawPolyline(m_points.data(), int(m_points.size()));
        }
        painter->setPen(QPen(placeColour, 4));
        painter->setBrush(QColor(255, 150, 0, 50));
        for (const QPointF &p : m_points)
            painter->drawEllipse(p, placeRadius, placeRadius);
    }

private:
    QList<QPointF> m_points;
    QRectF m_bounds;
    bool m_street = false;
};

RouteMapView::RouteMapView(QSize mapSize, const StreetGraph &graph, QWidget *parent)
    : QGraphicsView(parent), m_graph(graph)
{
    auto *scene = new QGraphicsScene(this);
    scene->setSceneRect(QRectF(QPointF(0, 0), mapSize));
    m_picture = new PictureItem(mapSize);
    // Lets PictureItem::paint receive the exposed rectangle.
    m_picture->setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    scene->addItem(m_picture);
    m_routeItem = new RouteItem(graph);
    scene->addItem(m_routeItem);
    m_placeItem = new PlaceItem;
    scene->addItem(m_placeItem);
    // One hit area for each point, kept by number for pointPosition and showPoint.
    for (const MapPoint &point : graph.map().points) {
        auto *item = new PointItem(this, point);
        m_points.insert(point.number, item);
        scene->addItem(item);
    }
    setScene(scene);
    // A left press on bare map pans it.
    setDragMode(QGraphicsView::ScrollHandDrag);
    // Wheel zoom keeps the map spot under the cursor in place.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setAccessibleName(tr("Town map"));
    setAccessibleDescription(tr("Click a numbered point to add it to the route; Ctrl + wheel zooms"));
}

void RouteMapView::setPicture(const QImage &picture)
{
    m_picture->setImage(picture);
}

void RouteMapView::setRoute(const QList<int> &route)
{
    m_route = route;
    m_routeItem->setRoute(route);
}

void RouteMapView::setZoom(double factor)
{
    factor = std::clamp(factor, smallestZoom, largestZoom);
    // Any chosen zoom ends fitting, so later resizes keep this scale.
    m_fit = false;
    setTransform(QTransform::fromScale(factor, factor));
    emit zoomChanged(factor);
}

void RouteMapView::fitToWindow()
{
    fitInView(sceneRect(), Qt::KeepAspectRatio);
    m_fit = true;
    emit zoomChanged(zoom());
}

QPointF RouteMapView::pointPosition(int number) const
{
    const auto it = m_points.constFind(number);
    // A number not on the map gives a null point, which every caller here tests for.
    return it == m_points.cend() ? QPointF() : (*it)->pos();
}

void RouteMapView::showPoint(int number)
{
    if (const QPointF pos = pointPosition(number); !pos.isNull())
        ensureVisible(QRectF(pos - QPointF(60, 60), QSizeF(120, 120)));
}

QRectF RouteMapView::routeBounds() const
{
    return m_routeItem->visibleBounds();
}

void RouteMapView::markPlace(const QList<int> &points, bool street)
{
    QList<QPointF> positions;
    m_place.clear();
    // Numbers not on the map are dropped from both the drawn positions and markedPlace.
    for (int number : points)
        if (const QPointF pos = pointPosition(number); !pos.isNull()) {
            positions << pos;
            m_place << number;
        }
    m_placeIsStreet = street;
    m_placeItem->setPlace(positions, street);
}

void RouteMapView::centreOnPlace()
{
    const QRectF place = m_placeItem->boundingRect();
    if (place.isNull())
        return;
    const QSizeF room = mapToScene(viewport()->rect()).boundingRect().size();
    if (m_place.size() == 1 && zoom() < 1)
        setZoom(1); // a point's numbers readable around it
    else if (place.width() > room.width() || place.height() > room.height()) {
        // Example: an 800 by 600 viewport and a place 1600 by 600 give fit 0.5; for a 4000 by 3000
        // map the whole-map scale is 0.2, so 0.5 is used, never less than what shows the whole
        // map.
        const double fit = std::min(viewport()->width() / place.width(), viewport()->height() / place.height());
        setZoom(std::max(fit, std::min(viewport()->width() / sceneRect().width(), viewport()->height() / sceneRect().height())));
    }
    centerOn(place.center());
}

void RouteMapView::centreOnRoute()
{
    // A request made while hidden is remembered and carried out by showEvent.
    if (!isVisible()) {
        m_centrePending = true;
        return;
    }
    // An empty route, or one with no stop on the map, has null bounds and leaves the view where it
    // is.
    if (!routeBounds().isNull())
        centerOn(routeBounds().center());
}

void RouteMapView::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    if (m_centrePending) {
        m_centrePending = false;
        centreOnRoute();
    }
}

void RouteMapView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // A standard notch is 120 in angleDelta and scales by 1.25: two notches give 1.5625 times,
        // one back divides by 1.25; setZoom clamps the result.
        const double steps = event->angleDelta().y() / 120.0;
        setZoom(zoom() * std::pow(1.25, steps));
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void RouteMapView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    // Refits only while the map was last fitted, keeping it whole in view as the window changes.
    if (m_fit)
        fitToWindow();
}
