// The program's own start-up, quitting as soon as its window is shown and active with the quiz
// loaded. The map's paints are held back, so its decoding (measured by the map benchmarks) is
// not part of this figure.
#include "app/Unit1.h"
#include "app/application.h"
#include "app/startup.h"
#include "mapview/imagecontrol.h"
#include "mapview/mapview.h"
#include "mapview/scrollbox.h"

#include <QEvent>
#include <QTimer>

namespace {

class HoldPaints : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Paint; }
};

} // namespace

int main(int argc, char *argv[])
{
    prepareApplicationEnvironment();
    Application app(argc, argv);
    return runTalvira(app, [&](TForm1 &form) {
        form.Image1->installEventFilter(new HoldPaints(&form));
        auto *poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, [&form] {
            if (form.isActiveWindow() && form.activationCount() == 1)
                QCoreApplication::quit();
        });
        poll->start(0);
    });
}
