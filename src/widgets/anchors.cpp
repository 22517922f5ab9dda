/*
 * Records each control's distances to its parent's edges, then on every parent resize fits
 * AllSides controls back to those distances and shifts every other control by how much the parent
 * grew since the previous apply.
 */
#include "widgets/anchors.h"

#include <QEvent>
#include <QWidget>

AnchorLayout::AnchorLayout(QWidget *parent) : QObject(parent), m_parent(parent)
{
    // The filter is what runs apply on each resize of the parent.
    parent->installEventFilter(this);
}

void AnchorLayout::addControl(QWidget *control, Anchors anchors)
{
    m_entries.append({control, anchors});
}

void AnchorLayout::record()
{
    const QSize client = m_parent->size();
    for (Entry &entry : m_entries) {
        if (!entry.control)
            continue;
        const QRect g = entry.control->geometry();
        entry.left = g.x();
        entry.top = g.y();
        // Right and bottom are measured from the control's far edges: client width 400, x 10 and
        // width 100 give right 290.
        entry.right = client.width() - (g.x() + g.width());
        entry.bottom = client.height() - (g.y() + g.height());
    }
    m_lastSize = client;
    m_recorded = true;
}

void AnchorLayout::apply()
{
    // Before record there are no distances to keep, so resizes leave controls where they are.
    if (!m_recorded)
        return;
    const QSize client = m_parent->size();
    // Growth counts from the last applied size, not the recorded one, so successive moves add up
    // to the total change.
    const QSize growth = client - m_lastSize;
    m_lastSize = client;
    for (const Entry &entry : std::as_const(m_entries)) {
        QWidget *control = entry.control;
        if (!control)
            continue;
        if (entry.anchors == AllSides) {
            const int width = qMax(0, client.width() - entry.left - entry.right);
            const int height = qMax(0, client.height() - entry.top - entry.bottom);
            control->setGeometry(entry.left, entry.top, width, height);
        } else {
            control->move(control->pos() + QPoint(growth.width(), growth.height()));
        }
    }
}

bool AnchorLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_parent && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}
