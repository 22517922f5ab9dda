#include "widgets/modalhandover.h"

#include "widgets/runmodal.h"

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

bool stillHandingOver(const QPointer<QWidget> &dialog)
{
    return dialog && QApplication::activeModalWidget() == dialog;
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
    QTimer::singleShot(0, modal, [dialog = QPointer<QWidget>(modal), blocked = QPointer<QWidget>(window)] {
        if (!stillHandingOver(dialog))
            return;
        activateDialog(dialog);
        // A compositor may refuse the request: mutter grants it only with the serial of a
        // button press on the active window, while Qt sends the last serial it had, which after
        // a quick click, or a click on the dialog's own minimise button, is a release. Nor can
        // a Wayland client take its window out of the minimised state. A new window of the
        // active window gets the keyboard all the same, so the dialog is shown anew, where
        // hiding it does not end its loop.
        QTimer::singleShot(refusalWait, dialog, [dialog, blocked] {
            if (stillHandingOver(dialog) && blocked && QApplication::activeWindow() == blocked
                && runsInRunModal(dialog)) {
                dialog->hide();
                dialog->show();
            }
        });
    });
    return false;
}
