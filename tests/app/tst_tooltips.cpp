#include "support/formfixture.h"

#include "widgets/label.h"
#include "widgets/tooltips.h"

#include <QCursor>
#include <QElapsedTimer>

// The window's tooltips, driven by moving the pointer itself: on an X server the tip window is
// stacked over the route row as a user meets it. Waits are on the tooltips' own signals, with
// margins of hundreds of milliseconds either side.
namespace {

// Qt's coarse timers may fire up to 5 % early; a tip shown at once would come well below this.
constexpr int restAtLeast = ToolTips::wakeUpDelay - 100;
constexpr int shownAtLeast = ToolTips::displayTime * 95 / 100 - 50;

// When each tip was shown, for which control, and when each was hidden, on one clock.
struct TipLog
{
    explicit TipLog(ToolTips *tips)
    {
        clock.start();
        QObject::connect(tips, &ToolTips::shown, &context, [this](QWidget *control) {
            shownAt << clock.elapsed();
            shownFor << control;
        });
        QObject::connect(tips, &ToolTips::hidden, &context, [this] { hiddenAt << clock.elapsed(); });
    }
    QElapsedTimer clock;
    QObject context;
    QList<qint64> shownAt, hiddenAt;
    QList<QWidget *> shownFor;
};

} // namespace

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
    TipLog log(tips);
    const qint64 rested = log.clock.elapsed();
    pointTo(m_form->Label2, QPoint(40, 5));
    QTRY_COMPARE_WITH_TIMEOUT(log.shownAt.size(), 1, 3000);
    QVERIFY2(log.shownAt[0] - rested >= restAtLeast, qPrintable(QString::number(log.shownAt[0] - rested)));
    QCOMPARE(log.shownFor[0], m_form->Label2);
    QVERIFY(tips->tipWindow()->geometry().intersects(
        QRect(m_form->StringGrid1->mapToGlobal(QPoint(0, 0)), m_form->StringGrid1->size())));

    const QPoint from = m_form->Label2->mapTo(m_form.get(), QPoint(40, 5));
    const QPoint to = m_form->StringGrid1->mapTo(m_form.get(), QPoint(40, 12));
    for (int y = from.y(); y <= to.y(); y += 4)
        pointTo(m_form.get(), QPoint(from.x(), y));
    const qint64 lastStep = log.clock.elapsed();
    pointTo(m_form.get(), to);
    QTRY_COMPARE_WITH_TIMEOUT(log.shownAt.size(), 2, 3000);
    QCOMPARE(log.shownFor[1], m_form->StringGrid1);
    // At once: a tip that waited for the pointer to rest after the last step would come later.
    QVERIFY2(log.shownAt[1] < lastStep + 250, qPrintable(QString::number(log.shownAt[1] - lastStep)));
    QCOMPARE(tips->text(), QStringLiteral("Переход - Enter  или Tab"));

    QTRY_VERIFY_WITH_TIMEOUT(!log.hiddenAt.isEmpty(), ToolTips::displayTime + 2000);
    QVERIFY2(log.hiddenAt.last() - log.shownAt[1] >= shownAtLeast,
             qPrintable(QString::number(log.hiddenAt.last() - log.shownAt[1])));
    QCOMPARE(log.shownAt.size(), 2);
}

// A pointer that keeps moving over the row after its tip has hidden brings it back only once it
// has rested again; the tip does not blink back while the pointer moves.
void TestToolTips::comesBackOnlyAfterThePointerHasRestedAgain()
{
    ToolTips *tips = ToolTips::instance();
    TipLog log(tips);
    pointTo(m_form->StringGrid1, QPoint(20, 12));
    QTRY_COMPARE_WITH_TIMEOUT(log.shownAt.size(), 1, 3000);
    for (int step = 0; log.hiddenAt.isEmpty() && log.clock.elapsed() < log.shownAt[0] + ToolTips::displayTime + 2000; ++step)
        pointTo(m_form->StringGrid1, QPoint(20 + (step % 30) * 15, 12));
    QCOMPARE(log.hiddenAt.size(), 1);
    QVERIFY2(log.hiddenAt[0] - log.shownAt[0] >= shownAtLeast, qPrintable(QString::number(log.hiddenAt[0] - log.shownAt[0])));

    const qint64 hidden = log.hiddenAt[0];
    for (int step = 0; log.clock.elapsed() < hidden + 1500; ++step)
        pointTo(m_form->StringGrid1, QPoint(20 + (step % 30) * 15, 12));
    QCOMPARE(log.shownAt.size(), 1);

    const qint64 rested = log.clock.elapsed();
    pointTo(m_form->StringGrid1, QPoint(30, 12));
    QTRY_COMPARE_WITH_TIMEOUT(log.shownAt.size(), 2, 3000);
    QVERIFY2(log.shownAt[1] - rested >= restAtLeast, qPrintable(QString::number(log.shownAt[1] - rested)));
    QCOMPARE(log.shownFor[1], m_form->StringGrid1);
}

TALVIRA_WINDOW_TEST_MAIN(TestToolTips)

#include "tst_tooltips.moc"
