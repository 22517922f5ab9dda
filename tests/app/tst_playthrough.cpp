// Plays the bundled quiz from the first task to the end through the program's own start-up,
// with real clicks and key presses, and expects the program to end with exit code 0.
#include "quiz/loader.h"
#include "support/formfixture.h"
#include "widgets/label.h"

#include <QDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

bool failed = false;

void expect(bool condition, const char *what, int task)
{
    if (!condition) {
        std::fprintf(stderr, "FAIL task %d: %s\n", task, what);
        failed = true;
    }
}

void play(TForm1 &form, const QuizState &bundled)
{
    if (!QTest::qWaitForWindowActive(&form))
        expect(false, "the window becomes active", 0);
    for (int task = 1; task <= taskCount; ++task) {
        QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
        expect(form.quizState().TaskNo == task, "Task presents the next task", task);
        expect(!form.Label3->caption().isEmpty(), "the task text is shown", task);
        typeRoute(form, routePoints(bundled.AnswerTable[task]));
        QTest::mouseClick(form.BitBtn4, Qt::LeftButton);
        expect(form.Label8->isVisible(), "the bundled answer is praised", task);
        expect(form.quizState().RankNo == task, "the rank rises", task);
    }
    QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
    if (failed)
        QCoreApplication::exit(3);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareApplicationEnvironment();
    Application app(argc, argv);
    QDir::setCurrent(QStringLiteral(TALVIRA_DATA_DIR));
    QuizState bundled;
    if (loadQuiz(bundled)) {
        std::fprintf(stderr, "FAIL: the bundled quiz does not load\n");
        return 2;
    }
    const int code = runTalvira(app, [&](TForm1 &form) {
        QTimer::singleShot(0, [&] { play(form, bundled); });
    });
    std::printf("play-through ended with exit code %d\n", code);
    return code;
}
