/*
 * Runs a dialog in its own event loop while a static list records it, so that other code can ask
 * through runsInRunModal whether hiding that dialog would end anything.
 */
#include "widgets/runmodal.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QList>
#include <QPointer>

namespace {

QList<const QWidget *> &running()
{
    static QList<const QWidget *> dialogs;
    return dialogs;
}

} // namespace

int runModal(QDialog &dialog)
{
    // QPointer because the previously active window may be destroyed while the loop runs.
    const QPointer<QWidget> active = QApplication::activeWindow();
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setResult(0);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    running().append(&dialog);
    dialog.show();
    // If show leaves the dialog hidden, no loop runs and the result stays 0 from setResult.
    if (dialog.isVisible())
        loop.exec(QEventLoop::DialogExec);
    running().removeOne(&dialog);
    if (active) {
        active->activateWindow();
        active->raise();
    }
    return dialog.result();
}

bool runsInRunModal(const QWidget *dialog)
{
    return running().contains(dialog);
}
