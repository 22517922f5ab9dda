#include "widgets/modalhandover.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

void activateDialog(QWidget *dialog)
{
    if (dialog->isMinimized())
        dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

bool ModalHandOver::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::WindowActivate || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    QWidget *modal = QApplication::activeModalWidget();
    if (!window->isWindow() || !modal || modal == window || modal->isAncestorOf(window))
        return false;
    // After the activation has been delivered, so that the platform's own bookkeeping of it is
    // done before the dialog asks for the next one.
    QTimer::singleShot(0, modal, [dialog = QPointer<QWidget>(modal)] {
        if (dialog && QApplication::activeModalWidget() == dialog)
            activateDialog(dialog);
    });
    return false;
}
