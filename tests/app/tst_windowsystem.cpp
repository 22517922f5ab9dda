// The program in the sessions of a school desktop: as an X11 client wherever the session
// offers X11 and nobody chose a platform, natively on Wayland where only Wayland is there.
#include "support/formfixture.h"

#include <QProcess>

class TestWindowSystem : public QObject
{
    Q_OBJECT
private slots:
    void runsOnThePlatformTheSessionOffers();
    void nativeWaylandDialogsCannotLeaveTheQuizDead();
};

// TALVIRA_EXPECTED_PLATFORM is what the session is set up to give.
void TestWindowSystem::runsOnThePlatformTheSessionOffers()
{
    const QString expected = qEnvironmentVariable("TALVIRA_EXPECTED_PLATFORM");
    if (expected.isEmpty())
        QSKIP("no platform expected by this session");
    QCOMPARE(QGuiApplication::platformName(), expected);
    auto form = showForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // An X11 client is centred on the screen, as the compositor would not do it natively.
    if (expected == u"xcb") {
        const QRect area = form->screen()->geometry();
        QCOMPARE(form->frameGeometry().topLeft(), QPoint((area.width() - 808) / 2, (area.height() - 569) / 2));
    }
}

namespace {

// A picture of the compositor's screen, when TALVIRA_SHOTS names a folder to keep it in.
void screenshot(const QString &name)
{
    const QString folder = qEnvironmentVariable("TALVIRA_SHOTS");
    if (folder.isEmpty())
        return;
    QProcess shooter;
    shooter.setWorkingDirectory(folder);
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    shooter.waitForFinished(5000);
    for (const QString &file : QDir(folder).entryList({QStringLiteral("wayland-screenshot*.png")}))
        QDir(folder).rename(file, name + QStringLiteral(".png"));
}

} // namespace

// The compositor places the windows; the hint dialog that a click on the quiz left behind, or
// that was minimised, is asked back as soon as the quiz is activated, and closes as ever.
void TestWindowSystem::nativeWaylandDialogsCannotLeaveTheQuizDead()
{
    if (QGuiApplication::platformName() != u"wayland")
        QSKIP("not a native Wayland client");
    auto form = showForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->BitBtn3->click();
    bool exposed = false, shownAgain = false;
    ModalWatch watch([&](QWidget *dialog) {
        exposed = QTest::qWaitForWindowExposed(dialog);
        QTest::qWait(300);
        screenshot(QStringLiteral("wayland-hint"));
        dialog->showMinimized();
        QTRY_VERIFY(dialog->isMinimized());
        // What the platform does when the compositor activates the blocked window.
        QApplication::setActiveWindow(form.get());
        shownAgain = QTest::qWaitFor([dialog] { return !dialog->isMinimized() && dialog->isVisible(); });
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    QCOMPARE(watch.seen(), 1);
    QCOMPARE(watch.leftOpen(), 0);
    QVERIFY(exposed);
    QVERIFY(shownAgain);
    screenshot(QStringLiteral("wayland-after-hint"));
}

TALVIRA_WINDOW_TEST_MAIN(TestWindowSystem)
#include "tst_windowsystem.moc"
