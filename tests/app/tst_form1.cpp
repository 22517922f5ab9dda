#include "formfixture.h"

#include "application.h"
#include "bitbtn.h"
#include "label.h"
#include "layoutscale.h"
#include "mapview.h"
#include "stringgrid.h"

#include <QMessageBox>
#include <QFontMetricsF>
#include <QScreen>
#include <QtMath>

class TestForm1 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void startupShowsOnlyTheFirstCommand();
    void loadsOnceAcrossModalDialogsAndReactivation();
    void loaderErrorIsShownOnceAndTheWindowIsActiveAgain();
    void resizingMovesTheBlockAndGrowsTheMap();
    void shrinkingFarMovesControlsPastTheEdges();
    void tabAndArrowKeysOnButtonsWrap();
    void closeButtonEndsWithoutQuestion();
    void layoutFollowsTheScreensTextHeight();

private:
    std::unique_ptr<QuizFolder> m_folder;
};

void TestForm1::init()
{
    m_folder = std::make_unique<QuizFolder>();
    m_folder->write("mapo/vopr.txt", "Task one\r\nTask two\r\n");
    m_folder->write("mapo/pods.txt", "a\r\nb\r\nc\r\nd\r\n");
    m_folder->write("mapo/ob.txt", "1 2 3");
    m_folder->enter();
}

// Right after start-up only the map, the instruction, the empty labels, the route row with the
// focus and the Task button are on show, and the data has been loaded once.
void TestForm1::startupShowsOnlyTheFirstCommand()
{
    auto form = showForm();
    QCOMPARE(form->activationCount(), 1);
    QCOMPARE(form->quizState().Questions[2], std::string("Task two"));
    QCOMPARE(form->quizState().AnswerTable[1][3], 3);
    QTRY_COMPARE(QApplication::focusWidget() && form->StringGrid1->isAncestorOf(QApplication::focusWidget())
                     ? true : QApplication::focusWidget() == form->StringGrid1, true);

    const QList<QWidget *> visible{form->ScrollBox1, form->Label1, form->Label2, form->Label3, form->Label5,
                                   form->Label6, form->StringGrid1, form->BitBtn3};
    const QList<QWidget *> hidden{form->Label4, form->Label7, form->Label8, form->BitBtn1, form->BitBtn2,
                                  form->BitBtn4};
    for (QWidget *w : visible)
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    for (QWidget *w : hidden)
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    QCOMPARE(form->windowTitle(), QStringLiteral("Тальвира") + QString(36, u' ') + QStringLiteral("Берестань"));
    QCOMPARE(form->Label7->caption(), QStringLiteral("навигационной службы"));
    QCOMPARE(form->BitBtn3->text(), QStringLiteral("Задача"));
}

// Hint's dialog, an error box and another window taking the activation never reload the data:
// the counters the quiz has reached would be lost.
void TestForm1::loadsOnceAcrossModalDialogsAndReactivation()
{
    auto form = showForm();
    form->BitBtn3->click();
    QCOMPARE(form->quizState().TaskNo, 1);

    {
        ModalWatch watch([](QWidget *modal) { modal->close(); });
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QCOMPARE(watch.seen(), 1);
    }
    QTRY_VERIFY(form->isActiveWindow());

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    form->showMinimized();
    form->showNormal();
    form->activateWindow();
    QTRY_VERIFY(form->isActiveWindow());

    QCOMPARE(form->activationCount(), 1);
    QCOMPARE(form->quizState().TaskNo, 1);
}

void TestForm1::loaderErrorIsShownOnceAndTheWindowIsActiveAgain()
{
    m_folder->write("mapo/ob.txt", "1 2 3a 4");
    QString text, title;
    ModalWatch watch([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            text = box->text();
            title = box->windowTitle();
        }
        modal->close();
    });
    auto form = showForm();
    QTRY_COMPARE(watch.seen(), 1);
    QTRY_VERIFY(form->isActiveWindow());
    QTest::qWait(200); // time for a second box, which must not come

    QCOMPARE(watch.seen(), 1);
    QCOMPARE(text, QStringLiteral("Invalid numeric input."));
    QCOMPARE(title, static_cast<Application *>(qApp)->title());
    QCOMPARE(form->activationCount(), 1);
    QCOMPARE(form->quizState().AnswerTable[1][2], 2);
    QCOMPARE(form->quizState().AnswerTable[1][4], 0);
}

void TestForm1::resizingMovesTheBlockAndGrowsTheMap()
{
    auto form = showForm();
    const QRect map = form->ScrollBox1->geometry();
    const QRect task = form->BitBtn3->geometry();
    const QRect row = form->StringGrid1->geometry();
    form->resize(form->size() + QSize(200, 100));
    QTRY_COMPARE(form->ScrollBox1->geometry(), map.adjusted(0, 0, 200, 100));
    QCOMPARE(form->BitBtn3->geometry(), task.translated(200, 100));
    QCOMPARE(form->StringGrid1->geometry(), row.translated(200, 100));
}

void TestForm1::shrinkingFarMovesControlsPastTheEdges()
{
    auto form = showForm();
    const QRect task = form->BitBtn3->geometry();
    const QSize start = form->size();
    form->resize(10, 10);
    const QSize delta = QSize(10, 10) - start;
    QTRY_COMPARE(form->BitBtn3->geometry(), task.translated(delta.width(), delta.height()));
    QVERIFY(form->BitBtn3->x() < 0);
    QCOMPARE(form->ScrollBox1->width(), 0);
}

// Tab from a button visits only the visible tab stops and wraps; an arrow key visits every
// visible control on the window, the map view included, which then ignores keys.
void TestForm1::tabAndArrowKeysOnButtonsWrap()
{
    auto form = showForm();
    form->BitBtn3->click(); // shows Hint, Check and Clear; Task hides itself
    form->BitBtn4->setFocus();
    QTest::keyClick(form->BitBtn4, Qt::Key_Tab);
    QTRY_VERIFY(form->StringGrid1->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == form->StringGrid1);

    form->BitBtn2->setFocus();
    QTest::keyClick(form->BitBtn2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->BitBtn1); // Task is hidden
    QTest::keyClick(form->BitBtn1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form->BitBtn2);

    QTest::keyClick(form->BitBtn2, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), form->BitBtn1);
    QTest::keyClick(form->BitBtn1, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), form->BitBtn4);
    QTest::keyClick(form->BitBtn4, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), form->ScrollBox1);
    const QPoint position(form->ScrollBox1->horzPosition(), form->ScrollBox1->vertPosition());
    QTest::keyClick(form->ScrollBox1, Qt::Key_Right);
    QTest::keyClick(form->ScrollBox1, Qt::Key_PageDown);
    QCOMPARE(QPoint(form->ScrollBox1->horzPosition(), form->ScrollBox1->vertPosition()), position);
}

void TestForm1::closeButtonEndsWithoutQuestion()
{
    auto form = showForm();
    QVERIFY(form->close());
    QVERIFY(!form->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// At 120 dpi the stored layout is used as it stands and the map starts at column 1522; on any
// other screen everything is scaled by the text height and the map starts at the origin.
void TestForm1::layoutFollowsTheScreensTextHeight()
{
    auto form = showForm();
    const int dpi = qRound(form->screen()->logicalDotsPerInchY());
    const int textHeight = qCeil(QFontMetricsF(form->font()).height());
    QCOMPARE(form->font().pixelSize(), windowFontPixels(dpi));
    const LayoutScale scale(textHeight);
    QCOMPARE(form->ScrollBox1->geometry(), scale.bounds(QRect(8, 8, 785, 313)));
    QCOMPARE(form->StringGrid1->geometry(), scale.bounds(QRect(8, 416, 593, 25)));
    QCOMPARE(form->BitBtn3->geometry(), scale.bounds(QRect(8, 336, 97, 25)));
    QCOMPARE(form->Label2->pos(), scale.bounds(QRect(8, 392, 517, 16)).topLeft());
    QVERIFY(form->Image1->width() >= 4400 && form->Image1->height() >= 2640);
    if (dpi == 120) {
        QCOMPARE(textHeight, 16);
        QCOMPARE(form->Image1->size(), QSize(4400, 2640));
        QCOMPARE(form->ScrollBox1->horzPosition(), 1522);
    } else {
        QVERIFY(textHeight != 16);
        QCOMPARE(form->ScrollBox1->horzPosition(), 0);
    }
    QCOMPARE(form->ScrollBox1->vertPosition(), 0);
}

TALVIRA_WINDOW_TEST_MAIN(TestForm1)

#include "tst_form1.moc"
