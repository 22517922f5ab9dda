#include "focusorder.h"

#include <QWidget>

FocusOrder::FocusOrder(QWidget *window) : QObject(window) { }

void FocusOrder::setControls(const QList<QWidget *> &controls)
{
    m_controls.clear();
    for (QWidget *control : controls)
        m_controls.append(control);
}

QList<QWidget *> FocusOrder::controls() const
{
    QList<QWidget *> result;
    for (const QPointer<QWidget> &control : m_controls)
        if (control)
            result.append(control);
    return result;
}

FocusOrder *FocusOrder::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *order = w->findChild<FocusOrder *>(QString(), Qt::FindDirectChildrenOnly))
            return order;
    }
    return nullptr;
}

void moveFocusByArrow(QWidget *from, bool forward)
{
    const FocusOrder *order = FocusOrder::of(from);
    if (!order)
        return;
    const QList<QWidget *> controls = order->controls();
    const int count = int(controls.size());
    int at = -1;
    for (int i = 0; i < count && at < 0; ++i)
        if (controls.at(i) == from || controls.at(i)->isAncestorOf(from))
            at = i;
    if (at < 0)
        return;
    const QWidget *window = from->window();
    for (int step = 1; step < count; ++step) {
        QWidget *candidate = controls.at(((forward ? at + step : at - step) % count + count) % count);
        // The window listed it, so it takes the focus whatever its focus policy says.
        if (candidate->isVisibleTo(window) && candidate->isEnabled()) {
            candidate->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
