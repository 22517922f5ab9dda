#include "twobuttons.h"
#include "widgets/tooltips.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The tooltips' times measured against the clock: apart from the quick tests, as they wait.
class ToolTipTimesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_buttons = std::make_unique<TwoButtons>();
        QVERIFY(QTest::qWaitForWindowActive(m_buttons->window.get()));
        m_buttons->hint->setFocus();
    }

    void toolTipsWakeAfterHalfASecondAndFollowThePointer()
    {
        enableToolTip(m_buttons->first, "Переход Enter или Tab");
        enableToolTip(m_buttons->hint, "Удалить  все числа");
        QCOMPARE(m_buttons->first->toolTipDuration(), 2500);
        QElapsedTimer resting;
        resting.start();
        QTest::mouseMove(m_buttons->first, QPoint(5, 5));
        QTRY_VERIFY_WITH_TIMEOUT(ToolTips::instance()->isVisible(), 1000);
        QVERIFY2(resting.elapsed() >= 480 && resting.elapsed() < 690, qPrintable(QString::number(resting.elapsed())));
        QCOMPARE(ToolTips::instance()->text(), QStringLiteral("Переход Enter или Tab"));

        // Late in the first tooltip's time on screen the next control's still shows at once.
        QTest::qWait(2100);
        QVERIFY(ToolTips::instance()->isVisible());
        QTest::mouseMove(m_buttons->hint, QPoint(5, 5));
        QTRY_COMPARE_WITH_TIMEOUT(ToolTips::instance()->text(), QStringLiteral("Удалить  все числа"), 150);
    }

private:
    std::unique_ptr<TwoButtons> m_buttons;
};

QTEST_MAIN(ToolTipTimesTest)
#include "tst_tooltiptimes.moc"
