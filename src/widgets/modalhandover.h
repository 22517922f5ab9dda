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

    // How long the compositor has to grant the dialog's activation before the dialog is shown
    // anew instead.
    static constexpr int refusalWait = 300;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
