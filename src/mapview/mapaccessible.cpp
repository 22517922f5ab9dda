/*
 * Builds what a screen reader sees of the map box. A factory, installed once, makes a
 * MapAccessible for any ScrollBox: a list of the box's own widget children followed by one
 * PointAccessible per point of the guide. AccessibleParts makes the point items on demand through
 * the constructor's lambda. Each item looks up MapGuide::of(box) on every query, so it reads the
 * guide's present state; with no guide its texts are empty and the list holds only the box's own
 * children. installMapAccessible drops any plain interface made earlier, and tellMapPointFocus
 * sends a Focus event for the item at a guide index.
 */
#include "mapview/mapaccessible.h"

#include "mapview/imagecontrol.h"
#include "mapview/mapguide.h"
#include "mapview/scrollbox.h"
#include "widgets/accessibleparts.h"

#include <QAccessibleWidget>

#include <memory>

namespace {

class PointAccessible : public AccessiblePart
{
public:
    // m_index is a position in the guide's number list, not a point number; pointAt turns it into
    // the point on each query.
    PointAccessible(ScrollBox *box, int index) : AccessiblePart(box), m_index(index) { }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        const MapGuide *g = guide();
        // With no owner or no guide, every text is empty.
        if (!g)
            return QString();
        const int point = g->pointAt(m_index);
        switch (t) {
        case QAccessible::Name:
            return g->spokenName(point);
        case QAccessible::Description:
            return g->town().exitsText(point);
        default:
            return QString();
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const MapGuide *g = guide();
        // An item counts as shown only while the guide is active and the box is visible; otherwise
        // it reports itself invisible and offscreen.
        const bool shown = g && g->isActive() && m_owner->isVisible();
        s.focusable = true;
        s.selectable = true;
        s.invisible = !shown;
        // The item is also offscreen when its point's ring rectangle lies outside the viewport,
        // for example after the view has scrolled away from it.
        s.offscreen = !shown || !box()->viewport()->rect().intersects(g->pointRect(g->pointAt(m_index)));
        // Focused needs the box to hold keyboard focus and the point to be the guide's current
        // one; selected needs only the second.
        s.focused = shown && box()->hasFocus() && g->current() == g->pointAt(m_index);
        s.selected = shown && g->current() == g->pointAt(m_index);
        return s;
    }

    QRect rect() const override
    {
        const MapGuide *g = guide();
        if (!g)
            return QRect();
        const QRect local = g->pointRect(g->pointAt(m_index));
        // pointRect is in viewport coordinates, so only its top-left is mapped to the screen and
        // the ring-sized square is kept.
        return QRect(box()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

private:
    // The static_cast holds because items are only made with a ScrollBox owner.
    ScrollBox *box() const { return static_cast<ScrollBox *>(m_owner.data()); }
    // Null when the owner is null or has no guide child.
    const MapGuide *guide() const { return m_owner ? MapGuide::of(box()) : nullptr; }

    int m_index;
};

// The box's own children (its picture and scroll bars) come first, then the points.
class MapAccessible : public QAccessibleWidget
{
public:
    // The lambda makes a point item for an index on demand.
    explicit MapAccessible(ScrollBox *box)
        : QAccessibleWidget(box, QAccessible::List),
          m_points(std::make_unique<AccessibleParts>([box](int i) { return new PointAccessible(box, i); }))
    {
    }

    // points() is asked on every call, so the count follows a guide that is added after this
    // interface was made.
    int childCount() const override { return QAccessibleWidget::childCount() + points(); }

    QAccessibleInterface *child(int index) const override
    {
        const int own = QAccessibleWidget::childCount();
        if (index < own)
            return QAccessibleWidget::child(index);
        // With 3 own children and 10 points, index 5 is point item 2 and index 13 is null.
        return index - own < points() ? m_points->at(index - own) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const int point = m_points->indexOf(child);
        // A child that is not a point item falls back to the widget's own indexing.
        return point >= 0 ? QAccessibleWidget::childCount() + point : QAccessibleWidget::indexOfChild(child);
    }

    // The range check means an index of -1, which pointIndex gives for a number not in the list,
    // yields null and no event.
    QAccessibleInterface *pointAt(int index) const { return index >= 0 && index < points() ? m_points->at(index) : nullptr; }

private:
    int points() const
    {
        const MapGuide *g = MapGuide::of(static_cast<ScrollBox *>(widget()));
        return g ? g->pointCount() : 0;
    }

    std::unique_ptr<AccessibleParts> m_points;
};

QAccessibleInterface *mapAccessible(const QString &className, QObject *object)
{
    // Any other class gives null, so Qt builds its usual interface for it.
    if (className == QLatin1String("ScrollBox") && object && object->isWidgetType())
        return new MapAccessible(static_cast<ScrollBox *>(object));
    return nullptr;
}

} // namespace

void installMapAccessible(ScrollBox *box)
{
    // The static initializer runs once per process, so the factory is installed once however many
    // boxes call this.
    static const bool installed = [] {
        QAccessible::installFactory(mapAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    // An interface made before the guide came (a name set while a reader listens) is the plain
    // one: it goes, so that the next question makes the map's own.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(box);
    // Once the plain interface is deleted, the next query goes through the factory and gets a
    // MapAccessible.
    if (made && !dynamic_cast<MapAccessible *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void tellMapPointFocus(ScrollBox *box, int index)
{
    // Nothing is sent when no assistive client is listening.
    if (!QAccessible::isActive())
        return;
    auto *map = dynamic_cast<MapAccessible *>(QAccessible::queryAccessibleInterface(box));
    // The event goes only when the box's interface is the map's own and the index is in range.
    if (QAccessibleInterface *point = map ? map->pointAt(index) : nullptr) {
        QAccessibleEvent event(point, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}
