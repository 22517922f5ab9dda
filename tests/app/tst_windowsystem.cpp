// The program in the sessions of a school desktop: as an X11 client wherever the session
// offers X11 and nobody chose a platform, natively on Wayland where only Wayland is there.
#include "support/formfixture.h"
#include "widgets/errorbox.h"
#include "widgets/messagedialog.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <optional>

class TestWindowSystem : public QObject
{
    Q_OBJECT
private slots:
    void runsOnThePlatformTheSessionOffers();
    void nativeWaylandDialogsCannotLeaveTheQuizDead();
    void aClickOnTheQuizThroughTheCompositorLeavesTheKeysWithTheDialog_data();
    void aClickOnTheQuizThroughTheCompositorLeavesTheKeysWithTheDialog();
    void dialogsOpenOverTheQuiz_data();
    void dialogsOpenOverTheQuiz();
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

// The seat of a compositor whose output is a window of an X display (mutter nested): input
// given there with xdotool reaches the clients through the compositor, as a user's does.
class Seat
{
public:
    explicit Seat(const QString &display) : m_display(display) {}

    // A click with the button held for `held` seconds: a hand holds it for a tenth of a second
    // or so, and the press and the release reach the client apart; without a hold they come
    // together.
    bool click(QPoint at, double held) const
    {
        QStringList args = {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
        if (held > 0)
            args << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep")
                 << QString::number(held) << QStringLiteral("mouseup") << QStringLiteral("1");
        else
            args << QStringLiteral("click") << QStringLiteral("1");
        return xdotool(args);
    }
    bool moveAway() const
    {
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("1020"), QStringLiteral("760")});
    }
    bool key(const QString &name) const { return xdotool({QStringLiteral("key"), name}); }

    // What the compositor shows; a null image when it could not be taken.
    QImage screen() const
    {
        QProcess import;
        import.setProcessEnvironment(environment());
        import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
        if (!import.waitForFinished(10000) || import.exitCode() != 0)
            return {};
        return QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
    }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        return env;
    }
    // Events are handled while the tool runs, so that each input reaches the program when the
    // compositor sends it.
    bool xdotool(const QStringList &args) const
    {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(QStringLiteral("xdotool"), args);
        return QTest::qWaitFor([&tool] { return tool.state() == QProcess::NotRunning; }, 10000)
            && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    QString m_display;
};

// A square of a colour that nothing else on the screen has, put on a window so that the test
// finds the window on the compositor's screen: the client never learns where it is. The
// compositor may draw a window a fraction of a pixel off, which blends the square's edges; its
// middle half is what is looked for.
constexpr int markerSize = 24, markerCore = markerSize / 2;

void putMarker(QWidget *window, QRgb colour, QPoint at)
{
    auto *marker = new QWidget(window);
    marker->setAutoFillBackground(true);
    QPalette palette = marker->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    marker->setPalette(palette);
    marker->setGeometry(QRect(at, QSize(markerSize, markerSize)));
    marker->show();
}

bool samePixel(QRgb a, QRgb b)
{
    constexpr int tolerance = 8;
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The middle of the marker of that colour on the screen, or no point when it is not to be seen.
std::optional<QPoint> findOnScreen(const QImage &screen, QRgb colour)
{
    const auto whole = [&](int left, int top) {
        for (int y = top; y < top + markerCore; ++y)
            for (int x = left; x < left + markerCore; ++x)
                if (!samePixel(screen.pixel(x, y), colour))
                    return false;
        return true;
    };
    for (int top = 0; top + markerCore <= screen.height(); ++top)
        for (int left = 0; left + markerCore <= screen.width(); ++left)
            if (samePixel(screen.pixel(left, top), colour) && whole(left, top))
                return QPoint(left + markerCore / 2, top + markerCore / 2);
    return std::nullopt;
}

// A picture of the compositor's screen and where a marker is in it.
struct Sight
{
    QImage shot;
    std::optional<QPoint> marker;
};

// Looks at the screen until the marker of that colour is seen at the same place twice in a
// row, for at most `seconds` (5): the compositor draws a window that opens or comes back over a
// few frames, more slowly on a loaded machine. The last picture is kept as NAME.png
// when TALVIRA_SHOTS names a folder.
Sight lookFor(const Seat &seat, QRgb colour, const QString &name, int seconds = 5)
{
    Sight sight;
    std::optional<QPoint> before;
    const QDeadlineTimer deadline(seconds * 1000);
    for (;;) {
        sight.shot = seat.screen();
        sight.marker = findOnScreen(sight.shot, colour);
        if ((sight.marker && sight.marker == before) || deadline.hasExpired())
            break;
        before = sight.marker;
        QTest::qWait(100);
    }
    if (const QString folder = qEnvironmentVariable("TALVIRA_SHOTS"); !folder.isEmpty())
        sight.shot.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    return sight;
}

class ActivationCounter : public QObject
{
public:
    explicit ActivationCounter(QWidget *window) { window->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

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

void TestWindowSystem::aClickOnTheQuizThroughTheCompositorLeavesTheKeysWithTheDialog_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<double>("held");
    QTest::newRow("dialog on show") << false << 0.15;
    QTest::newRow("dialog on show, quick click") << false << 0.0;
    QTest::newRow("dialog asked to minimise") << true << 0.15;
}

// Under GNOME's compositor, with its own focus rules and real input: the hint dialog, marked
// modal for the compositor, keeps the keyboard when the quiz behind it is clicked and stays on
// the screen when it is asked to minimise, as the compositor's own modal dialogs do; Enter
// typed afterwards closes it. The quiz's activations are counted: the dialog would take the
// keyboard back (ModalHandOver) from a compositor that gave it to the quiz.
void TestWindowSystem::aClickOnTheQuizThroughTheCompositorLeavesTheKeysWithTheDialog()
{
    QFETCH(bool, minimised);
    QFETCH(double, held);
    const QString display = qEnvironmentVariable("TALVIRA_SEAT_DISPLAY");
    if (display.isEmpty())
        QSKIP("no compositor's seat to give input to");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    const Seat seat(display);
    QVERIFY(seat.moveAway());
    QuizFolder folder;
    folder.write("vopr.txt", "Task one\r\n");
    folder.write("pods.txt", "The school is on the top street.\r\nGo to the right.\r\nThe route ends at the crossing.\r\nThree points.\r\n");
    folder.write("ob.txt", "1 2 3");
    folder.enter();
    auto form = showForm();
    // The quiz is loaded when the compositor first activates the window.
    QTRY_VERIFY_WITH_TIMEOUT(form->isActiveWindow(), 5000);
    form->BitBtn3->click();
    const ActivationCounter activations(form.get());
    const QString row = QStringLiteral("mutter-") + QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("-"));
    constexpr QRgb quizMarker = 0xffff00ff, dialogMarker = 0xff00ff80;
    putMarker(form.get(), quizMarker, QPoint(form->width() - 2 * markerSize, form->height() - 2 * markerSize));
    std::optional<QPoint> quiz, dialogShown, dialogKept, dialogBack;
    bool clicked = false, handedOn = false, closed = false;
    int quizActivations = -1;
    ModalWatch watch([&](QWidget *dialog) {
        putMarker(dialog, dialogMarker, QPoint(dialog->width() - markerSize - 2, dialog->height() - markerSize - 2));
        const auto keysWithDialog = [dialog] {
            return QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog && !dialog->isMinimized(); }, 5000);
        };
        // The compositor gives a new dialog of the active window the keyboard by itself.
        if (!keysWithDialog())
            return;
        const Sight sight = lookFor(seat, dialogMarker, row + QStringLiteral("-hint"));
        dialogShown = sight.marker;
        quiz = findOnScreen(sight.shot, quizMarker);
        if (!quiz)
            return;
        const int before = activations.count();
        if (minimised) {
            // What Qt's own title bar asks of the compositor for its minimise button.
            dialog->showMinimized();
            dialogKept = lookFor(seat, dialogMarker, row + QStringLiteral("-minimised")).marker;
            if (!keysWithDialog())
                return;
        }
        clicked = seat.click(*quiz, held);
        handedOn = keysWithDialog();
        dialogBack = lookFor(seat, dialogMarker, row + QStringLiteral("-clicked")).marker;
        quizActivations = activations.count() - before;
        seat.key(QStringLiteral("Return"));
        closed = QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 3000);
    });
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    QCOMPARE(watch.seen(), 1);
    QVERIFY2(dialogShown, "the hint dialog is not to be seen on the compositor's screen");
    QVERIFY2(quiz, "the quiz is not to be seen beside the hint dialog");
    if (minimised)
        QVERIFY2(dialogKept, "the dialog went off the screen when asked to minimise");
    QVERIFY(clicked);
    QVERIFY2(handedOn, "the keyboard did not stay with the dialog");
    QCOMPARE(quizActivations, 0);
    QVERIFY2(dialogBack, "the dialog is not on the screen after the click");
    QVERIFY2(closed, "Enter did not reach the dialog");
    QCOMPARE(watch.leftOpen(), 0);
}

void TestWindowSystem::dialogsOpenOverTheQuiz_data()
{
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<bool>("shownAnew");
    QTest::newRow("hint dialog") << false << false;
    QTest::newRow("error box") << true << false;
    // As the hand-over of a refused activation does: Qt gives the dialog a new surface.
    QTest::newRow("hint dialog shown anew") << false << true;
}

// Natively under GNOME's compositor the hint dialog and the error box open over the quiz,
// also when a dialog is hidden and shown again while it runs: on the compositor's screen, the
// dialog's rectangle, found by markers in two of its corners, lies inside the quiz's. The
// compositor places a transient window by its rules for new windows and centres it over its
// parent only when it is marked modal through GNOME's own protocol (gtk_shell1), which the
// programs do where Qt does not. The compositor need not have given the quiz the keyboard.
void TestWindowSystem::dialogsOpenOverTheQuiz()
{
    QFETCH(bool, errorBox);
    QFETCH(bool, shownAnew);
    const QString display = qEnvironmentVariable("TALVIRA_SEAT_DISPLAY");
    if (display.isEmpty())
        QSKIP("no compositor's screen to look at");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    const Seat seat(display);
    QVERIFY(seat.moveAway());
    auto form = showForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    constexpr QRgb quizFirst = 0xffff00ff, quizLast = 0xff00ffff, dialogFirst = 0xff00ff80, dialogLast = 0xffff8000;
    putMarker(form.get(), quizFirst, QPoint(2, 2));
    putMarker(form.get(), quizLast, QPoint(form->width() - markerSize - 2, form->height() - markerSize - 2));
    const QString name = QStringLiteral("over-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    // The quiz where it has settled, before a dialog can hide a corner of it.
    const Sight alone = lookFor(seat, quizLast, name + QStringLiteral("-quiz"), 20);
    const std::optional<QPoint> quizTopLeft = findOnScreen(alone.shot, quizFirst), quizBottomRight = alone.marker;
    QVERIFY2(quizTopLeft && quizBottomRight, "the quiz is not to be seen");
    std::optional<QPoint> dialogTopLeft, dialogBottomRight;
    ModalWatch watch([&](QWidget *dialog) {
        putMarker(dialog, dialogFirst, QPoint(2, 2));
        putMarker(dialog, dialogLast, QPoint(dialog->width() - markerSize - 2, dialog->height() - markerSize - 2));
        if (shownAnew && QTest::qWaitForWindowExposed(dialog)) {
            lookFor(seat, dialogLast, name + QStringLiteral("-first"), 20);
            dialog->hide();
            dialog->show();
        }
        if (QTest::qWaitForWindowExposed(dialog)) {
            const Sight sight = lookFor(seat, dialogLast, name, 20);
            dialogBottomRight = sight.marker;
            dialogTopLeft = findOnScreen(sight.shot, dialogFirst);
        }
        dialog->close();
    });
    if (errorBox)
        showErrorBox(QStringLiteral("talvira"), QStringLiteral("I/O error 103"));
    else
        MessageDialog::showInformation(form.get(), QStringLiteral("The school is on the top street.\nGo to the right.\nThe route ends at the crossing.\nThree points."));
    QCOMPARE(watch.seen(), 1);
    QVERIFY2(dialogTopLeft && dialogBottomRight, "the dialog is not to be seen");
    const QRect quiz(*quizTopLeft, *quizBottomRight), dialog(*dialogTopLeft, *dialogBottomRight);
    QVERIFY2(quiz.contains(dialog), qPrintable(QStringLiteral("the dialog at (%1, %2) %3 × %4 is not inside the quiz at (%5, %6) %7 × %8")
                                                   .arg(dialog.x()).arg(dialog.y()).arg(dialog.width()).arg(dialog.height())
                                                   .arg(quiz.x()).arg(quiz.y()).arg(quiz.width()).arg(quiz.height())));
    // Centred across it, not only inside: the markers stand alike in both windows' corners,
    // and the compositor's frame of a window may be a few pixels off the one Qt draws.
    QVERIFY2(qAbs(dialog.center().x() - quiz.center().x()) <= 8,
             qPrintable(QStringLiteral("the dialog's middle is at x %1, the quiz's at %2").arg(dialog.center().x()).arg(quiz.center().x())));
}

TALVIRA_WINDOW_TEST_MAIN(TestWindowSystem)
#include "tst_windowsystem.moc"
