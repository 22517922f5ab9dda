// The program's own start-up, quitting as soon as its window is shown and active with the quiz
// loaded, before the map has been drawn.
#include "Unit1.h"
#include "application.h"
#include "startup.h"

#include <QTimer>

int main(int argc, char *argv[])
{
    prepareApplicationEnvironment();
    Application app(argc, argv);
    return runTalvira(app, [&](TForm1 &form) {
        auto *poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, [&form] {
            if (form.isActiveWindow() && form.activationCount() == 1)
                QCoreApplication::quit();
        });
        poll->start(0);
    });
}
