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

} // namespace

void showErrorBox(const QString &title, const QString &text)
{
    cancelMouseCapture();
    execStopBox(QApplication::activeWindow(), title, text);
}

void showFatalStartupBox(const QString &text)
{
    execStopBox(nullptr, QStringLiteral("Application Error"), text);
}
