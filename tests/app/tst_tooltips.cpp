#include "formfixture.h"

#include "label.h"
#include "tooltipstyle.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QSignalSpy>

// The window's tooltips, driven by moving the pointer itself: on an X server the tip window is
// stacked over the route row as a user meets it. Waits are on the tooltips' own signals, with
// margins of hundreds of milliseconds either side.
class TestToolTips : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void handedOverFromTheInstructionToTheRowForItsFullTime();
    void comesBackOnlyAfterThePointerHasRestedAgain();

private:
    void pointTo(QWidget *widget, QPoint at);
    std::unique_ptr<QuizFolder> m_folder;
    std::unique_ptr<TForm1> m_form;
};

void TestToolTips::init()
{
    m_folder = std::make_unique<QuizFolder>();
    m_folder->enter();
    pointTo(nullptr, QPoint(0, 0));
    m_form = showForm();
    QVERIFY(m_form->isActiveWindow());
}

void TestToolTips::cleanup()
{
    m_form.reset();
    m_folder.reset();
}

void TestToolTips::pointTo(QWidget *widget, QPoint at)
{
    QCursor::setPos(widget ? widget->mapToGlobal(at) : at);
    QTest::qWait(20);
}

// Rest on the instruction until its tip shows, which covers the route row; move down onto the
// row: the row's tip shows at once and stays its whole time, as if it had been the first.
void TestToolTips::handedOverFromTheInstructionToTheRowForItsFullTime()
{
    ToolTips *tips = ToolTips::instance();
    QSignalSpy shown(tips, &ToolTips::shown);
    QSignalSpy hidden(tips, &ToolTips::hidden);
    QElapsedTimer clock;
    pointTo(m_form->Label2, QPoint(40, 5));
    clock.start();
    QVERIFY(shown.wait(3000));
    QVERIFY2(clock.elapsed() >= ToolTipStyle::wakeUpDelay - 50, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(shown.takeFirst().at(0).value<QWidget *>(), m_form->Label2);
    QVERIFY(tips->tipWindow()->geometry().intersects(
        QRect(m_form->StringGrid1->mapToGlobal(QPoint(0, 0)), m_form->StringGrid1->size())));

    const QPoint from = m_form->Label2->mapTo(m_form.get(), QPoint(40, 5));
    const QPoint to = m_form->StringGrid1->mapTo(m_form.get(), QPoint(40, 12));
    for (int y = from.y(); y <= to.y(); y += 4)
        pointTo(m_form.get(), QPoint(from.x(), y));
    pointTo(m_form.get(), to);
    clock.restart();
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 250);
    QCOMPARE(shown.first().at(0).value<QWidget *>(), m_form->StringGrid1);
    QCOMPARE(tips->text(), QStringLiteral("Переход - Enter  или Tab"));
    hidden.clear();

    QVERIFY(hidden.wait(ToolTipStyle::displayTime + 2000));
    QVERIFY2(clock.elapsed() >= ToolTipStyle::displayTime - 300, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(shown.size(), 1);
}

// A pointer that keeps moving over the row after its tip has hidden brings it back only once it
// has rested again; the tip does not blink back while the pointer moves.
void TestToolTips::comesBackOnlyAfterThePointerHasRestedAgain()
{
    ToolTips *tips = ToolTips::instance();
    QSignalSpy shown(tips, &ToolTips::shown);
    QSignalSpy hidden(tips, &ToolTips::hidden);
    pointTo(m_form->StringGrid1, QPoint(20, 12));
    QVERIFY(shown.wait(3000));
    QElapsedTimer clock;
    clock.start();
    for (int step = 0; hidden.isEmpty() && clock.elapsed() < ToolTipStyle::displayTime + 2000; ++step)
        pointTo(m_form->StringGrid1, QPoint(20 + (step % 30) * 15, 12));
    QCOMPARE(hidden.size(), 1);
    QVERIFY2(clock.elapsed() >= ToolTipStyle::displayTime - 300, qPrintable(QString::number(clock.elapsed())));

    clock.restart();
    for (int step = 0; clock.elapsed() < 1500; ++step)
        pointTo(m_form->StringGrid1, QPoint(20 + (step % 30) * 15, 12));
    QCOMPARE(shown.size(), 1);

    clock.restart();
    QVERIFY(shown.wait(3000));
    QVERIFY2(clock.elapsed() >= ToolTipStyle::wakeUpDelay - 50, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(shown.last().at(0).value<QWidget *>(), m_form->StringGrid1);
}

TALVIRA_WINDOW_TEST_MAIN(TestToolTips)

#include "tst_tooltips.moc"
