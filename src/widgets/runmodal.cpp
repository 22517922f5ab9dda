#include "widgets/runmodal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

int runModal(QDialog &dialog)
{
    const QPointer<QWidget> active = QApplication::activeWindow();
    dialog.setWindowModality(Qt::ApplicationModal);
    const int result = dialog.exec();
    if (active) {
        active->activateWindow();
        active->raise();
    }
    return result;
}
