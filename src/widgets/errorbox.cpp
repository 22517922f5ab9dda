#include "widgets/errorbox.h"

#include "widgets/runmodal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace {

void cancelMouseCapture()
{
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // A button held down with the mouse or Space comes up; its release then finds it not down
    // and runs no click.
    const QList<QWidget *> widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets)
        if (auto *button = qobject_cast<QAbstractButton *>(widget); button && button->isDown())
            button->setDown(false);
}

void execStopBox(QWidget *owner, const QString &title, const QString &text)
{
    // Owned by the active window so that it appears on that window's screen; application modal
    // so that no window of the program takes input meanwhile.
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    runModal(box);
}

// The window the box belongs over: the active one, or, where the compositor has activated
// none (natively on Wayland a window may be on show without the keyboard), the program's
// window on show, so that the box is still its transient and is placed over it.
QWidget *boxOwner()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->isVisible() && !window->isMinimized() && (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog))
            return window;
    return nullptr;
}

} // namespace

void showErrorBox(const QString &title, const QString &text)
{
    cancelMouseCapture();
    execStopBox(boxOwner(), title, text);
}

void showFatalStartupBox(const QString &text)
{
    execStopBox(nullptr, QStringLiteral("Application Error"), text);
}
