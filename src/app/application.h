#pragma once

#include <QApplication>

class RuntimeError;

// The application object: its title (from the executable's file name), its icon, tooltips for
// the whole application, and the one place where a runtime error that ends a handler is caught
// and shown in the error box.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    QString title() const { return m_title; }
    bool notify(QObject *receiver, QEvent *event) override;

    void showRuntimeError(const RuntimeError &error);

private:
    QString m_title;
};

// Shows a runtime error that ended a handler in the error box of the application object.
void showRuntimeError(const RuntimeError &error);

// Runs before the application object exists: the device pixel ratio must stay 1 so that the
// desktop's real logical dpi reaches the layout's own scaling.
void prepareApplicationEnvironment();
