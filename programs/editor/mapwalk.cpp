/*
 * Lets the teacher walk the town map by keyboard. An event filter on the route view catches focus
 * and key presses, and key() maps each key to a step, a jump, a chooser dialog or an append.
 * goTo() moves the highlight ring, scrolls the view and speaks the point through the view's
 * accessible name. The current point lives in m_current and is checked against the town before
 * each key, falling back to startingPoint(). Typed digits collect in m_typed until Enter or an
 * arrow. Appending goes out as the addPoint signal and is announced only when the route afterwards
 * ends in the current point.
 */
#include "editor/mapwalk.h"

#include "editor/routemapview.h"

#include <QApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPen>

namespace {

constexpr qreal ringRadius = 22; // map pixels: around the point's number and its hit area

std::optional<Compass> arrowDirection(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return Compass::North;
    case Qt::Key_Right:
        return Compass::East;
    case Qt::Key_Down:
        return Compass::South;
    case Qt::Key_Left:
        return Compass::West;
    }
    return std::nullopt;
}

} // namespace

MapWalk::MapWalk(RouteMapView *view, const PointMap &map) : QObject(view), m_view(view), m_town(map)
{
    // The ellipse is centred on its own origin, so setPos() later puts its centre exactly on the
    // point.
    m_ring = new QGraphicsEllipseItem(-ringRadius, -ringRadius, 2 * ringRadius, 2 * ringRadius);
    m_ring->setZValue(3);
    m_ring->hide();
    m_view->scene()->addItem(m_ring);
    m_view->installEventFilter(this);
}

void MapWalk::add()
{
    // The route is compared before and after because the receiver of addPoint may refuse. Only a
    // route one longer that ends in the current point counts: a 4-point route growing to 5 says
    // "point 5 of the route".
    const qsizetype before = m_view->route().size();
    emit addPoint(m_current);
    const QList<int> &route = m_view->route();
    if (route.size() == before + 1 && route.last() == m_current)
        say(tr("%1 added: point %2 of the route").arg(m_current).arg(route.size()));
}

int MapWalk::startingPoint() const
{
    // Preference order: the route's last point if the map has it, then the first landmark, then
    // the map's first point.
    if (const QList<int> &route = m_view->route(); !route.isEmpty() && m_town.contains(route.last()))
        return route.last();
    const QList<int> landmarks = m_town.landmarks();
    return landmarks.isEmpty() ? m_town.points().value(0) : landmarks.first();
}

void MapWalk::say(const QString &text)
{
    // A reader speaks the name when it changes; the same words again change by a blank.
    m_view->setAccessibleName(text == m_view->accessibleName() ? text + u' ' : text);
}

void MapWalk::goTo(int point, const QString &spoken)
{
    // For an unknown number the ring and the current point stay where they were; only the refusal
    // is spoken.
    if (!m_town.contains(point)) {
        say(tr("There is no point %1 on the map").arg(point));
        return;
    }
    m_current = point;
    const QPointF at = m_view->pointPosition(point);
    // The pen is set on every move, so the ring takes the palette's highlight colour as it is at
    // that moment.
    m_ring->setPen(QPen(QApplication::palette().color(QPalette::Highlight), 4));
    m_ring->setPos(at);
    m_ring->show();
    m_view->showPoint(point);
    m_view->setAccessibleDescription(m_town.exitsText(point));
    say(spoken.isEmpty() ? m_town.pointText(point) : spoken);
}

void MapWalk::step(Compass direction, bool toEnd)
{
    std::optional<int> to;
    // Ctrl asks for the street's far end, a plain arrow for the next exit that way.
    if (toEnd)
        to = m_town.streetEnd(m_current, direction);
    else if (const std::optional<GuideExit> exit = m_town.exitTowards(m_current, direction))
        to = exit->to;
    if (!to) {
        say(m_town.stepText(m_current, direction)); // no street that way: the point stays
        return;
    }
    // The step text is computed from the old point before goTo() changes m_current. A jump to the
    // street's end speaks the arrival point instead.
    goTo(*to, toEnd ? m_town.pointText(*to) : m_town.stepText(m_current, direction));
}

void MapWalk::chooseLandmark()
{
    QStringList items;
    const QList<int> landmarks = m_town.landmarks();
    for (const int p : landmarks)
        items << tr("%1 — %2").arg(m_town.kind(p)).arg(p);
    bool ok = false;
    // The list is not editable; the contains() check also covers an empty landmark list. Labels
    // were built in landmark order, so a label's index is its landmark's index, and of two equal
    // labels the first wins.
    const QString chosen = QInputDialog::getItem(m_view, tr("Landmarks"), tr("Landmark:"), items, 0, false, &ok);
    if (ok && items.contains(chosen))
        goTo(landmarks[items.indexOf(chosen)]);
}

void MapWalk::chooseStreet()
{
    const QStringList streets = m_town.streetNames();
    bool ok = false;
    const QString street = QInputDialog::getItem(m_view, tr("Streets"), tr("Street:"), streets, 0, false, &ok);
    if (!ok || !streets.contains(street))
        return;
    // The second dialog lists the street's points in the guide's order, and the chosen label's
    // index picks the point from that same list.
    const QList<int> along = m_town.pointsAlong(street);
    QStringList items;
    for (const int p : along)
        items << m_town.arrivalText(p, street);
    const QString chosen = QInputDialog::getItem(m_view, street, tr("Point on %1:").arg(street), items, 0, false, &ok);
    if (ok && items.contains(chosen))
        goTo(along[items.indexOf(chosen)]);
}

bool MapWalk::key(QKeyEvent *event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Shift+arrow is left to the view. Any arrow drops half-typed digits, so they cannot join a
    // later number.
    if (const std::optional<Compass> direction = arrowDirection(key); direction && !(event->modifiers() & Qt::ShiftModifier)) {
        m_typed.clear();
        step(*direction, ctrl);
        return true;
    }
    // Other Ctrl or Alt combinations pass on to the view and the window's shortcuts.
    if (ctrl || (event->modifiers() & Qt::AltModifier))
        return false;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Digits build a number, each spoken as it grows: 4 then 2 says "4" and then "42".
        m_typed += QChar(u'0' + (key - Qt::Key_0));
        say(m_typed);
        return true;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_typed.isEmpty())
            goTo(std::exchange(m_typed, QString()).toInt());
        else
            add();
        return true;
    case Qt::Key_Backspace:
        // Backspace on no digits leaves the text empty and speaks it again.
        m_typed.chop(1);
        say(m_typed);
        return true;
    case Qt::Key_Space:
        say(m_town.exitsText(m_current));
        return true;
    case Qt::Key_F7:
        chooseLandmark();
        return true;
    case Qt::Key_F8:
        chooseStreet();
        return true;
    case Qt::Key_F9: {
        const QString walk = m_town.walkText(m_view->route());
        say(walk.isEmpty() ? tr("The route is empty") : walk);
        return true;
    }
    }
    return false;
}

bool MapWalk::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view)
        return false;
    // Come by the keyboard, the walk tells where it stands; a click leaves the view where it is.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
        goTo(m_town.contains(m_current) ? m_current : startingPoint());
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key may come before any focus event has placed the walk, so the current point is made
    // valid first.
    if (!m_town.contains(m_current))
        m_current = startingPoint();
    return key(static_cast<QKeyEvent *>(event));
}
