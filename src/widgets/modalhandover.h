#pragma once

#include <QObject>

// Where the window system lets a click activate a window that a modal dialog blocks (natively
// on Wayland it does), the window would look active while every key and click went nowhere:
// the activation is handed on to the dialog, which first comes back if it was minimised.
// Installed once, as an event filter of the application object.
class ModalHandOver : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
