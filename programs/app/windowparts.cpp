/*
 * Gives F6 and Shift+F6 a cycle through the route row, the buttons and the map guide of one
 * window. An application-wide event filter takes the key before the focused control. partWithFocus
 * finds where focus stands, and move steps forward or back, skipping a part that refuses focus.
 */
#include "app/windowparts.h"

#include "mapview/mapguide.h"
#include "widgets/bitbtn.h"
#include "widgets/focusorder.h"
#include "widgets/stringgrid.h"

#include <QApplication>
#include <QKeyEvent>

WindowParts::WindowParts(QWidget *window, StringGrid *row, MapGuide *map)
    : QObject(window), m_window(window), m_row(row), m_map(map)
{
    // Installed on the application, not the window, so key presses sent to any child reach it
    // first.
    qApp->installEventFilter(this);
}

WindowParts::Part WindowParts::partWithFocus() const
{
    const QWidget *focus = QApplication::focusWidget();
    if (m_map && m_map->owns(focus))
        return Map;
    if (qobject_cast<const BitBtn *>(focus))
        return Buttons;
    return Row;
}

void WindowParts::move(bool forward)
{
    // Parts count Row 0, Buttons 1, Map 2, and adding 2 modulo 3 steps back by one. Going forward
    // from Buttons (1) gives Map (2); without a guide, the second try gives Row (0).
    int part = partWithFocus();
    // Two tries cover the other two parts; if both refuse, focus stays where it was.
    for (int tries = 0; tries < 2; ++tries) {
        part = (part + (forward ? 1 : 2)) % 3;
        if (enter(Part(part)))
            return;
    }
}

bool WindowParts::enter(Part part)
{
    switch (part) {
    case Row:
        m_row->setFocus(Qt::OtherFocusReason);
        return true;
    case Map:
        if (!m_map)
            return false;
        m_map->enter();
        return true;
    case Buttons:
        break;
    }
    // The first enabled button visible in the window is taken from the row's focus order; without
    // a focus order nothing is entered.
    const FocusOrder *order = FocusOrder::of(m_row);
    for (QWidget *control : order ? order->controls() : QList<QWidget *>()) {
        if (qobject_cast<BitBtn *>(control) && control->isVisibleTo(m_window) && control->isEnabled()) {
            control->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

// Before any control sees the key: the row and the buttons would otherwise pass it on unused.
bool WindowParts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is ignored, and any modifier besides Shift lets the key pass on.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::KeypadModifier);
    if (key->key() != Qt::Key_F6 || (mods & ~Qt::ShiftModifier))
        return false;
    // Only keys in this window while it is active are taken, so another top-level window keeps its
    // own F6.
    if (static_cast<QWidget *>(watched)->window() != m_window || !m_window->isActiveWindow())
        return false;
    move(!(mods & Qt::ShiftModifier));
    return true;
}
