/*
 * Keeps a window's list of controls and moves the focus along it with wrapping, for the arrow keys
 * and for Tab from controls that are no tab stops. setFocusChain builds Qt's tab chain and a
 * FocusOrder owned by the window. Moves find that order through FocusOrder::of. The order's event
 * filter catches Tab only on the non-tab-stop controls and sends it through moveFocusByTab.
 */
#include "widgets/focusorder.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

bool isTabStop(const QWidget *control)
{
    // TabFocus is a bit of StrongFocus too, so both policies count as tab stops.
    return control->focusPolicy() & Qt::TabFocus;
}

void moveFocusAlong(QWidget *from, bool forward, bool tabStopsOnly)
{
    const FocusOrder *order = FocusOrder::of(from);
    if (!order)
        return;
    const QList<QWidget *> controls = order->controls();
    const int count = int(controls.size());
    int at = -1;
    // The first control in the list that is `from` or contains it gives the starting position.
    for (int i = 0; i < count && at < 0; ++i)
        if (controls.at(i) == from || controls.at(i)->isAncestorOf(from))
            at = i;
    // A widget outside every listed control leaves the focus where it is.
    if (at < 0)
        return;
    const QWidget *window = from->window();
    for (int step = 1; step < count; ++step) {
        // Steps run from 1 to count-1, so `from` itself is never chosen. With count 5, at 0 and
        // moving back, (-1 % 5 + 5) % 5 gives 4, the last control.
        QWidget *candidate = controls.at(((forward ? at + step : at - step) % count + count) % count);
        // The window listed it, so it takes the focus whatever its focus policy says.
        if (candidate->isVisibleTo(window) && candidate->isEnabled() && (!tabStopsOnly || isTabStop(candidate))) {
            candidate->setFocus(tabStopsOnly ? (forward ? Qt::TabFocusReason : Qt::BacktabFocusReason)
                                             : Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace

FocusOrder::FocusOrder(QWidget *window) : QObject(window) { }

void FocusOrder::setControls(const QList<QWidget *> &controls)
{
    // Filters go from the old controls before the list is replaced; QPointer skips controls
    // already deleted.
    for (const QPointer<QWidget> &control : std::as_const(m_controls))
        if (control)
            control->removeEventFilter(this);
    m_controls.clear();
    for (QWidget *control : controls) {
        m_controls.append(control);
        // Only non-tab-stops get the filter, because tab stops already follow Qt's tab chain.
        if (!isTabStop(control))
            control->installEventFilter(this);
    }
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
        // The nearest ancestor, or the widget itself, holding a FocusOrder as a direct child wins.
        if (auto *order = w->findChild<FocusOrder *>(QString(), Qt::FindDirectChildrenOnly))
            return order;
    }
    return nullptr;
}

bool FocusOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // Shift+Tab may arrive as Backtab or as Tab with Shift; both count as backward.
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            moveFocusByTab(static_cast<QWidget *>(watched), !back);
            // The key is consumed, so Qt's own focus chain never sees it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void moveFocusByArrow(QWidget *from, bool forward)
{
    moveFocusAlong(from, forward, false);
}

void moveFocusByTab(QWidget *from, bool forward)
{
    moveFocusAlong(from, forward, true);
}

void setFocusChain(const QList<QWidget *> &controls)
{
    // An empty list returns here, before controls.first() would be read.
    if (controls.isEmpty())
        return;
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        // Controls that never take the focus stay out of the tab chain but still join the
        // FocusOrder below.
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    (new FocusOrder(controls.first()->window()))->setControls(controls);
}
