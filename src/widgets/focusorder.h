#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The controls placed directly on a window, in tab order. The arrow keys move to the previous or
// next visible and enabled control, wrapping, whether it is a tab stop or not. A control that is
// no tab stop but got the focus that way (the map view) hands Tab and Shift+Tab on along this
// order too, to the next or previous visible and enabled tab stop: Qt's own focus chain would
// start from where the control was created instead. The window creates one as its child and
// hands it the list.
class FocusOrder : public QObject
{
    Q_OBJECT

public:
    explicit FocusOrder(QWidget *window);

    void setControls(const QList<QWidget *> &controls);
    QList<QWidget *> controls() const;

    // The order of the window that `widget` lies in, or null when it has none.
    static FocusOrder *of(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QWidget>> m_controls;
};

// A window's focus set up from its controls in tab order: Qt's tab chain through those that take
// the focus, and a FocusOrder over all of them on their window.
void setFocusChain(const QList<QWidget *> &controls);

// Moves the focus from `from` (a control of the order, or a widget inside one) to the previous or
// next visible and enabled control, whatever its focus policy. Does nothing when the window has no
// order or no other control qualifies.
void moveFocusByArrow(QWidget *from, bool forward);
// The same for Tab and Shift+Tab, to the previous or next control that is also a tab stop.
void moveFocusByTab(QWidget *from, bool forward);
