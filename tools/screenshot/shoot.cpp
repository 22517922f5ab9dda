// Starts the program as main does, in the current folder, plays the first task right, then
// saves the whole screen to the file named by its argument and ends: the picture shows the
// window after a success, with Hint, Check and Clear on show.
#include "app/Unit1.h"
#include "app/application.h"
#include "app/startup.h"
#include "widgets/bitbtn.h"
#include "widgets/stringgrid.h"

#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

void playFirstTask(TForm1 &form, const QString &out)
{
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "shoot: the window did not become active\n");
        QCoreApplication::exit(1);
        return;
    }
    QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
    QTest::mouseClick(form.StringGrid1, Qt::LeftButton, {}, QPoint(5, 5));
    const Route &route = form.quizState().CurrentAnswer;
    for (int position = 1; position <= 16 && route[position] != 0; ++position) {
        QTest::keyClicks(QApplication::focusWidget(), QString::number(route[position]));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QTest::mouseClick(form.BitBtn4, Qt::LeftButton);
    // The pointer rests where no tooltip comes up; the map has been decoded and painted.
    QCursor::setPos(form.mapToGlobal(QPoint(form.width() - 4, form.height() - 4)));
    QTest::qWait(1000);
    const bool saved = form.screen()->grabWindow(0).save(out);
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
