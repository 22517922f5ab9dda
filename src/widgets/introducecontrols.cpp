#include "widgets/introducecontrols.h"

#include <QAccessible>
#include <QEvent>
#include <QWidget>

namespace {

class Introducer : public QObject
{
public:
    using QObject::QObject;

protected:
    // Qt sends its own "showing" after the show event, for the new object then. A window
    // restored by the window system shows its controls again spontaneously; readers had them.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Without a screen reader there is nobody to tell, and no interface is made for it.
        if (event->type() == QEvent::Show && !event->spontaneous() && QAccessible::isActive()) {
            QAccessibleInterface *old = QAccessible::queryAccessibleInterface(watched);
            if (old) {
                QAccessibleEvent gone(old, QAccessible::ObjectDestroyed);
                QAccessible::updateAccessibility(&gone);
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
            }
            QAccessibleEvent created(watched, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void introduceControlsAsTheyAppear(QWidget *window)
{
    auto *introducer = new Introducer(window);
    const QList<QWidget *> controls = window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls)
        control->installEventFilter(introducer);
}
