/*
 * Drives the quiz window through its buttons, Task (BitBtn3), Check (BitBtn4), Hint (BitBtn1) and
 * Clear (BitBtn2), and checks which controls are visible, the window's colour, the captions,
 * TaskNo and RankNo after each sequence. Before every test, init writes a fresh QuizFolder with
 * two task texts, eight hint lines and an answer table, and enters it. Each test then calls
 * showForm, which reads those files. run turns one Command into clicks. For a check it types the
 * route the answer table holds for the task on show. Modal boxes are caught by a ModalWatch and
 * closed, so each click returns.
 */
#include "support/formfixture.h"

#include "widgets/label.h"
#include "widgets/messagedialog.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {

// Task 1 goes 5, 7; task 2 goes 3; the other tasks keep sixteen zeros.
const QByteArray answers = "5 7 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n";

// CheckRight and CheckWrong type the same route, except that CheckWrong appends a 9, which makes
// it differ from the stored answer.
enum class Command { Task, CheckRight, CheckWrong, Hint, Clear };

// Presses Check and returns the texts of the error boxes it showed, each closed at once.
QStringList errorBoxesOfCheck(TForm1 &form)
{
    // The watch lives only for this one click. A modal that is not a QMessageBox is still closed
    // but leaves no text, so the list holds the message boxes alone, in the order they came.
    QStringList texts;
    ModalWatch watch([&texts](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            texts << box->text();
        modal->close();
    });
    QTest::mouseClick(form.BitBtn4, Qt::LeftButton);
    return texts;
}

} // namespace

// These declarations let the QTest data columns below hold a Command and a list of Commands.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(QList<Command>)

class TestTaskCycle : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and replaces the folder, so a file one test rewrites, such as the
    // emptied ob.txt, does not reach the next test.
    void init();
    void transitions_data();
    void transitions();
    void rowKeepsItsContentsAcrossTask();
    void badCellEndsCheckWithoutChangingAnything();
    void pastedCharacterOutsideTheCodePageReadsAsQuestionMark();
    void rowMenuSpeaksRussianAndPastesPastTheFilter();
    void hintShowsTheFourLinesOfTheTaskOnShow_data();
    void hintShowsTheFourLinesOfTheTaskOnShow();
    void eleventhTaskClosesAfterTheHandler();
    void hugeTaskTextShowsOnlyWhatFits();

private:
    void run(TForm1 &form, Command command);
    std::unique_ptr<QuizFolder> m_folder;
};

void TestTaskCycle::init()
{
    m_folder = std::make_unique<QuizFolder>();
    m_folder->write("vopr.txt", "First walk\r\nSecond walk\r\n");
    // Four hint lines per task, in order: task 1 gets h1, an empty line, "h3 & more" and h4; task
    // 2 gets k1 to k4.
    m_folder->write("pods.txt", "h1\r\n\r\nh3 & more\r\nh4\r\nk1\r\nk2\r\nk3\r\nk4\r\n");
    m_folder->write("ob.txt", answers);
    m_folder->enter();
}

// The route is chosen by TaskNo, not by a counter kept here. Task 1 gets 5, 7 and task 2 gets 3.
// Any other task gets an empty route, which matches its sixteen zeros. With CheckWrong, task 1
// types 5, 7, 9.
void TestTaskCycle::run(TForm1 &form, Command command)
{
    switch (command) {
    case Command::Task:
        QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
        break;
    case Command::CheckRight:
    case Command::CheckWrong: {
        const int taskNo = form.quizState().TaskNo;
        QList<int> route = taskNo == 1 ? QList<int>{5, 7} : taskNo == 2 ? QList<int>{3} : QList<int>{};
        if (command == Command::CheckWrong)
            route.append(9);
        typeRoute(form, route);
        QTest::mouseClick(form.BitBtn4, Qt::LeftButton);
        break;
    }
    case Command::Hint: {
        ModalWatch watch([](QWidget *modal) { modal->close(); });
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        // Hint must bring up exactly one modal, and the watch closes it before the click returns.
        QCOMPARE(watch.seen(), 1);
        break;
    }
    case Command::Clear:
        QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
        break;
    }
}

void TestTaskCycle::transitions_data()
{
    using C = Command;
    QTest::addColumn<QList<Command>>("commands");
    // Example: "right row solves" expects Task to show again, Hint/Check/Clear, no try-again,
    // praise, the suffix label, a yellow window, task 1 and rank 1.
    QTest::addColumn<QList<int>>("expected"); // task, hint, try again, praise, suffix, yellow, TaskNo, RankNo
    QTest::newRow("start") << QList<C>{} << QList<int>{1, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("task on show") << QList<C>{C::Task} << QList<int>{0, 1, 0, 0, 0, 0, 1, 0};
    QTest::newRow("wrong row tries again") << QList<C>{C::Task, C::CheckWrong} << QList<int>{0, 1, 1, 0, 0, 0, 1, 0};
    QTest::newRow("right row solves") << QList<C>{C::Task, C::CheckRight} << QList<int>{1, 1, 0, 1, 1, 1, 1, 1};
    QTest::newRow("try again then solved") << QList<C>{C::Task, C::CheckWrong, C::CheckRight}
                                           << QList<int>{1, 1, 0, 1, 1, 1, 1, 1};
    // Every check of a right row raises the rank by one, even with no new task: three checks give
    // RankNo 3, captioned by the third entry of ranks.
    QTest::newRow("three checks of one right row raise three ranks")
        << QList<C>{C::Task, C::CheckRight, C::CheckRight, C::CheckRight} << QList<int>{1, 1, 0, 1, 1, 1, 1, 3};
    // A wrong check after a solve hides the praise and the yellow and brings back try-again. The
    // suffix label and the rank stay.
    QTest::newRow("solved then a changed row tries again")
        << QList<C>{C::Task, C::CheckRight, C::CheckWrong} << QList<int>{0, 1, 1, 0, 1, 0, 1, 1};
    // Task after a solve moves to task 2 and hides the praise and the yellow. The suffix label and
    // the rank stay.
    QTest::newRow("solved then task presents the next")
        << QList<C>{C::Task, C::CheckRight, C::Task} << QList<int>{0, 1, 0, 0, 1, 0, 2, 1};
    QTest::newRow("hint and clear keep the try-again state")
        << QList<C>{C::Task, C::CheckWrong, C::Hint, C::Clear} << QList<int>{0, 1, 1, 0, 0, 0, 1, 0};
    QTest::newRow("hint and clear keep the yellow")
        << QList<C>{C::Task, C::CheckRight, C::Hint, C::Clear} << QList<int>{1, 1, 0, 1, 1, 1, 1, 1};
}

void TestTaskCycle::transitions()
{
    QFETCH(QList<Command>, commands);
    QFETCH(QList<int>, expected);
    auto form = showForm();
    for (Command command : commands)
        run(*form, command);

    const QColor yellow(255, 255, 0);
    QCOMPARE(int(form->BitBtn3->isVisible()), expected[0]);
    QCOMPARE(int(form->BitBtn1->isVisible()), expected[1]);
    // Check and Clear are shown and hidden together with Hint, so only Hint has a column of its
    // own.
    QCOMPARE(form->BitBtn4->isVisible(), form->BitBtn1->isVisible());
    QCOMPARE(form->BitBtn2->isVisible(), form->BitBtn1->isVisible());
    QCOMPARE(int(form->Label4->isVisible()), expected[2]);
    QCOMPARE(int(form->Label8->isVisible()), expected[3]);
    QCOMPARE(int(form->Label7->isVisible()), expected[4]);
    // The yellow column is compared to the window's own palette; the two checks at the end show
    // that this colour stops at the window.
    QCOMPARE(int(form->palette().color(QPalette::Window) == yellow), expected[5]);
    QCOMPARE(form->quizState().TaskNo, expected[6]);
    QCOMPARE(form->quizState().RankNo, expected[7]);
    if (expected[2])
        QCOMPARE(form->Label4->caption(), QStringLiteral("Попробуйте ещё раз !"));
    if (expected[3])
        QCOMPARE(form->Label8->caption(), QStringLiteral("Отлично !"));
    // ranks is indexed by RankNo − 1: rank 1 is the first name and rank 3 the third. The table
    // only covers the ranks these rows reach.
    if (expected[7] > 0) {
        const char *ranks[] = {"рядовой", "сержант", "старшина"};
        QCOMPARE(form->Label5->caption(), QString::fromUtf8(ranks[expected[7] - 1]));
    }
    // The task label shows the line numbered TaskNo from vopr.txt.
    if (expected[6] > 0)
        QCOMPARE(form->Label3->caption(), expected[6] == 1 ? QStringLiteral("First walk") : QStringLiteral("Second walk"));
    // The route row and the buttons never take the window's colour.
    QVERIFY(form->StringGrid1->palette().color(QPalette::Base) != yellow);
    QVERIFY(form->BitBtn3->palette().color(QPalette::Button) != yellow);
}

// The route typed for task 1, 5 and 7, stays in the first two cells after Task moves on to task 2.
// Focus stays inside the route row.
void TestTaskCycle::rowKeepsItsContentsAcrossTask()
{
    auto form = showForm();
    run(*form, Command::Task);
    run(*form, Command::CheckRight);
    run(*form, Command::Task);
    QCOMPARE(form->StringGrid1->cell(0), QStringLiteral("5"));
    QCOMPARE(form->StringGrid1->cell(1), QStringLiteral("7"));
    QVERIFY(form->StringGrid1->isAncestorOf(QApplication::focusWidget()));
}

void TestTaskCycle::badCellEndsCheckWithoutChangingAnything()
{
    auto form = showForm();
    run(*form, Command::Task);
    form->StringGrid1->setCell(0, QStringLiteral("5"));
    // 2147483648 is one more than the largest 32-bit int, so reading this cell fails.
    form->StringGrid1->setCell(1, QStringLiteral("2147483648"));
    QCOMPARE(errorBoxesOfCheck(*form), QStringList{QStringLiteral("'2147483648' is not a valid integer value.")});
    // Cells are read in order: the first cell's 5 is already in EnteredRoute, counted from 1, when
    // the second cell fails. Still, neither try-again nor praise shows, and the task stays 1.
    QCOMPARE(form->quizState().EnteredRoute[1], 5);
    QVERIFY(!form->Label4->isVisible());
    QVERIFY(!form->Label8->isVisible());
    QCOMPARE(form->quizState().TaskNo, 1);
}

// What the row holds after a paste is what Check reads and the error box quotes.
void TestTaskCycle::pastedCharacterOutsideTheCodePageReadsAsQuestionMark()
{
    auto form = showForm();
    run(*form, Command::Task);
    // The check mark lies outside the code page, so the cell holds "5?" after the paste. Clicking
    // at (5, 5) opens the first cell's editor, and Shift+Insert pastes into whatever has focus.
    QApplication::clipboard()->setText(QStringLiteral("5✓"));
    QTest::mouseClick(form->StringGrid1, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(form->StringGrid1->cell(0), QStringLiteral("5?"));
    QCOMPARE(errorBoxesOfCheck(*form), QStringList{QStringLiteral("'5?' is not a valid integer value.")});
}

// The route row's context menu is Qt's own, in Qt's Russian words whatever the desktop's
// language; what its paste puts in, blank and letter included, is what Check reads.
void TestTaskCycle::rowMenuSpeaksRussianAndPastesPastTheFilter()
{
    auto form = showForm();
    run(*form, Command::Task);
    QApplication::clipboard()->setText(QStringLiteral(" 5a"));
    QTest::mouseClick(form->StringGrid1, Qt::LeftButton, {}, QPoint(5, 5));
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit *>(editor));
    QStringList commands;
    // sendEvent below does not return while the menu is open, so this zero timer runs inside the
    // menu's own event loop. It records the text of each action that is not a separator, triggers
    // the paste, then closes the menu, which lets sendEvent return.
    QTimer::singleShot(0, this, [&commands] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            commands << action->text();
            if (action->text() == QStringLiteral("В&ставить"))
                action->trigger();
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), editor->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(editor, &event);

    const QStringList russian{"&Отменить действие", "&Вырезать", "&Копировать", "В&ставить", "Удалить", "Выделить всё"};
    QCOMPARE(commands, russian);
    // The leading blank and the letter get in, because the paste bypasses the filter on typing.
    // The error box then quotes them unchanged.
    QCOMPARE(form->StringGrid1->cell(0), QStringLiteral(" 5a"));
    QCOMPARE(errorBoxesOfCheck(*form), QStringList{QStringLiteral("' 5a' is not a valid integer value.")});
}

void TestTaskCycle::hintShowsTheFourLinesOfTheTaskOnShow_data()
{
    QTest::addColumn<int>("taskNo");
    QTest::addColumn<QString>("lines");
    // Lines are joined by a lone "\r". The empty hint line shows up as two "\r" in a row between
    // h1 and h3.
    QTest::newRow("first task, an empty line kept") << 1 << QStringLiteral("h1\r\rh3 & more\rh4");
    QTest::newRow("second task") << 2 << QStringLiteral("k1\rk2\rk3\rk4");
}

// The dialog shows exactly the four hint lines of the task on show, drawn as a text of those
// lines would be: a neighbouring task's lines or a lost line look different.
void TestTaskCycle::hintShowsTheFourLinesOfTheTaskOnShow()
{
    QFETCH(int, taskNo);
    QFETCH(QString, lines);
    auto form = showForm();
    // Task is hidden until the task on show is solved, so each earlier task is checked right
    // before Task is pressed again.
    for (int task = 1; task <= taskNo; ++task) {
        if (task > 1)
            run(*form, Command::CheckRight);
        run(*form, Command::Task);
    }
    QCOMPARE(form->quizState().TaskNo, taskNo);
    QString title;
    QImage shown, expected;
    // The zero delay makes the watcher handle the dialog right away. The reference text is built
    // with the same lines, the same wrap width and the dialog as its parent, so any difference
    // between the grabbed images means different text. Escape closes the dialog by its key, and
    // leftOpen confirms that none stays open.
    ModalWatch watch([&](QWidget *modal) {
        auto *dialog = qobject_cast<MessageDialog *>(modal);
        if (dialog) {
            title = dialog->windowTitle();
            shown = dialog->textWidget()->grab().toImage();
            MessageText reference(lines, MessageDialog::wrapWidthFor(form.get()), dialog);
            reference.resize(reference.sizeHint());
            expected = reference.grab().toImage();
        }
        QTest::keyClick(modal, Qt::Key_Escape);
    }, std::chrono::milliseconds(0));
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    QCOMPARE(watch.seen(), 1);
    QCOMPARE(watch.leftOpen(), 0);
    QCOMPARE(title, QStringLiteral("Information"));
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, expected);
    // QTRY waits for focus to return to Hint after the dialog has gone.
    QTRY_COMPARE(QApplication::focusWidget(), form->BitBtn1);
    QCOMPARE(form->quizState().TaskNo, taskNo);
}

void TestTaskCycle::eleventhTaskClosesAfterTheHandler()
{
    // An empty answer table leaves every task with sixteen zeros. So Clear followed by Check
    // solves each task and raises the rank once per task, up to the last rank's caption.
    m_folder->write("ob.txt", "");
    auto form = showForm();
    for (int task = 1; task <= taskCount; ++task) {
        run(*form, Command::Task);
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        QTest::mouseClick(form->BitBtn4, Qt::LeftButton); // an empty row matches sixteen zeros
        QCOMPARE(form->quizState().RankNo, task);
    }
    QCOMPARE(form->Label5->caption(), QStringLiteral("маршал"));
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    // A Task press after the last task moves TaskNo past taskCount and hides Task. The window
    // closes only after the queued events run, so it is still visible on the next line.
    QCOMPARE(form->quizState().TaskNo, 11);
    QVERIFY(!form->BitBtn3->isVisible());
    QVERIFY(form->isVisible()); // the close waits for the queued messages
    QTRY_VERIFY(!form->isVisible());
}

// A task line of many megabytes is stored whole, but the task label lays out only what can be
// seen, so Task returns at once and the window goes on responding.
void TestTaskCycle::hugeTaskTextShowsOnlyWhatFits()
{
    // A line of 50 MiB whose first four bytes are set to "Huge", so the start of the caption can
    // be checked. Questions, counted from 1, keeps its full length, while the label holds at most
    // 8192 characters.
    QByteArray line(50 * 1024 * 1024, 'a');
    line.replace(0, 4, "Huge");
    m_folder->write("vopr.txt", line + "\r\nSecond walk\r\n");
    auto form = showForm();
    QCOMPARE(form->quizState().Questions[1].size(), std::size_t(line.size()));
    run(*form, Command::Task);
    QVERIFY(form->Label3->caption().startsWith(QStringLiteral("Huge")));
    QVERIFY(form->Label3->caption().size() <= 8192);
    QCOMPARE(form->quizState().TaskNo, 1);
    // Check still works on the huge task: a wrong route keeps task 1 and shows try-again.
    run(*form, Command::CheckWrong);
    QCOMPARE(form->quizState().TaskNo, 1);
    QVERIFY(form->Label4->isVisible());
}

TALVIRA_WINDOW_TEST_MAIN(TestTaskCycle)

#include "tst_taskcycle.moc"
