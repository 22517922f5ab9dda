// Starts the program as main does, in the current folder, plays the first task right, then
// saves the whole screen to the file named by its argument and ends: the picture shows the
// window after a success, with Hint, Check and Clear on show.
#include "app/Unit1.h"
#include "app/application.h"
#include "app/startup.h"
#include "mapview/imagecontrol.h"
#include "support/routetyping.h"
#include "widgets/bitbtn.h"

#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// The whole screen once two looks in a row, 100 ms apart, see the same: the X server and the
// window manager draw what the program painted a little later. At most 5 s.
QImage settledScreen(QScreen &screen)
{
    QImage before = screen.grabWindow(0).toImage();
    for (int look = 0; look < 50; ++look) {
        QTest::qWait(100);
        QImage now = screen.grabWindow(0).toImage();
        if (now == before)
            break;
        before = std::move(now);
    }
    return before;
}

void playFirstTask(TForm1 &form, const QString &out)
{
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "shoot: the window did not become active\n");
        QCoreApplication::exit(1);
        return;
    }
    QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
    typeRoute(form, routePoints(form.quizState().CurrentAnswer));
    QTest::mouseClick(form.BitBtn4, Qt::LeftButton);
    // The pointer rests where no tooltip comes up; the map is decoded as it is painted.
    QCursor::setPos(form.mapToGlobal(QPoint(form.width() - 4, form.height() - 4)));
    if (!QTest::qWaitFor([&form] { return form.Image1->isDecoded(); }, 10000)) {
        std::fprintf(stderr, "shoot: the map was not drawn\n");
        QCoreApplication::exit(1);
        return;
    }
    const QImage shot = settledScreen(*form.screen());
    const bool saved = shot.save(out);
    std::printf("%s %s at %d dpi: outer %dx%d, client %dx%d\n", saved ? "saved" : "could not save", qPrintable(out),
                qRound(form.screen()->logicalDotsPerInchY()), form.frameGeometry().width(),
                form.frameGeometry().height(), form.width(), form.height());
    QCoreApplication::exit(saved ? 0 : 1);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: shoot OUT.png\n");
        return 2;
    }
    prepareApplicationEnvironment();
    Application app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    return runTalvira(app, [&](TForm1 &form) { QTimer::singleShot(0, [&form, out] { playFirstTask(form, out); }); });
}
