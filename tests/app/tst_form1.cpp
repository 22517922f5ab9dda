#include "support/formfixture.h"

#include "app/application.h"
#include "design/layoutscale.h"
#include "mapview/imagecontrol.h"
#include "mapview/mapview.h"
#include "mapview/scrollbox.h"
#include "text/cp1251.h"
#include "quiz/loader.h"
#include "widgets/bitbtn.h"
#include "widgets/label.h"
#include "widgets/stringgrid.h"
#include "widgets/stringgridaccessible.h"

#include <QAccessible>
#include <QDir>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QScreen>
#include <QStyleOptionButton>
#include <QWindow>
#include <QtMath>

class TestForm1 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startupShowsOnlyTheFirstCommand();
    void loadsOnceAcrossModalDialogsAndReactivation();
    void loaderErrorIsShownOnceAndTheWindowIsActiveAgain();
    void activatingTheWindowBehindADialogHandsTheActivationOn_data();
    void activatingTheWindowBehindADialogHandsTheActivationOn();
    void resizingMovesTheBlockAndGrowsTheMap();
    void shrinkingFarMovesControlsPastTheEdges();
    void tabAndArrowKeysOnButtonsWrap();
    void closeButtonEndsWithoutQuestion();
    void layoutFollowsTheScreensTextHeight();
    void onEveryScreenFontsAreRightAndNothingIsCutOff_data();
    void onEveryScreenFontsAreRightAndNothingIsCutOff();
    void everyRouteCellShowsInTheRow_data();
    void everyRouteCellShowsInTheRow();
    void aClickOnTheFirstCellAfterALongRouteMakesItCurrent();
    void formActivateRunsBeforeTheMapIsDecoded();
    void mapIsShownWithoutAnActivation();
    void tabFromTheMapViewFollowsTheTabOrder_data();
    void tabFromTheMapViewFollowsTheTabOrder();
    void buttonsAndWindowCarryTheirBuiltInPictures();

private:
    std::unique_ptr<QuizFolder> m_folder;
};

namespace {

int dpiInEffect()
{
    return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

// The screens the tables below know; a table row is for one of them, and a run checks the rows
// of the dpi in effect.
const QList<int> tabledDpis{96, 120, 144};

} // namespace

// A run registered for a dpi (TALVIRA_TEST_DPI) fails where that dpi did not take effect,
// instead of checking another screen's layout; any run fails on a screen the tables lack.
void TestForm1::initTestCase()
{
    if (const int registered = qEnvironmentVariableIntValue("TALVIRA_TEST_DPI"))
        QCOMPARE(dpiInEffect(), registered);
    QVERIFY2(tabledDpis.contains(dpiInEffect()), qPrintable(QStringLiteral("no rows for %1 dpi").arg(dpiInEffect())));
}

void TestForm1::init()
{
    m_folder = std::make_unique<QuizFolder>();
    m_folder->write("vopr.txt", "Task one\r\nTask two\r\n");
    m_folder->write("pods.txt", "a\r\nb\r\nc\r\nd\r\n");
    m_folder->write("ob.txt", "1 2 3");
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
    m_folder->write("ob.txt", "1 2 3a 4");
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
    runWaitingEvents(); // what could bring a second box, which must not come

    QCOMPARE(watch.seen(), 1);
    QCOMPARE(text, QStringLiteral("Invalid numeric input."));
    QCOMPARE(title, static_cast<Application *>(qApp)->title());
    QCOMPARE(form->activationCount(), 1);
    QCOMPARE(form->quizState().AnswerTable[1][2], 2);
    QCOMPARE(form->quizState().AnswerTable[1][4], 0);
}

void TestForm1::activatingTheWindowBehindADialogHandsTheActivationOn_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::newRow("dialog on show") << false;
    QTest::newRow("dialog minimised") << true;
}

// Natively on Wayland a click on the quiz behind its hint dialog activates the quiz, which then
// takes no key: the activation goes on to the dialog, which comes back first if it was
// minimised, and Enter closes it.
void TestForm1::activatingTheWindowBehindADialogHandsTheActivationOn()
{
    QFETCH(bool, minimised);
    auto form = showForm();
    const bool x11 = QGuiApplication::platformName() == u"xcb";
    const bool offscreen = QGuiApplication::platformName() == u"offscreen";
    if (minimised && x11 && form->frameGeometry() == form->geometry())
        QSKIP("on X11 without a window manager nothing minimises or restores a window");
    form->BitBtn3->click();
    bool handedOn = false;
    ModalWatch watch([&](QWidget *dialog) {
        // The pupil acts on the dialog once it is up with the keyboard; before that, the
        // window system's own activation of it may still be on its way and overtake the one
        // below.
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        if (minimised) {
            // The offscreen platform leaves a minimised window exposed and active.
            const auto minimisedAway = [&] {
                return dialog->isMinimized()
                    && (offscreen || (!dialog->windowHandle()->isExposed() && QApplication::activeWindow() != dialog));
            };
            // A window manager still busy with the dialog's showing may answer with the state
            // it had then and so undo the minimising, while the widget still counts itself
            // minimised; the pupil would minimise it once more.
            for (int tries = 0; tries < 5 && !minimisedAway(); ++tries) {
                if (tries > 0)
                    dialog->showNormal();
                dialog->showMinimized();
                (void)QTest::qWaitFor(minimisedAway, 1000);
            }
            QVERIFY(minimisedAway());
        }
        if (x11) {
            // An X server activates a window only when asked, so the quiz is asked for as the
            // pupil does, restoring it first where the window manager minimised it with its
            // dialog. A window manager may give the activation to the dialog itself.
            form->showNormal();
            form->activateWindow();
        } else {
            // What the platform does when the compositor activates the blocked window.
            QApplication::setActiveWindow(form.get());
        }
        handedOn = QTest::qWaitFor([dialog] {
            return QApplication::activeWindow() == dialog && !dialog->isMinimized();
        }, 5000);
        if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == dialog)
            QTest::keyClick(focus, Qt::Key_Return);
    }, std::chrono::milliseconds(0));
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    QCOMPARE(watch.seen(), 1);
    QCOMPARE(watch.leftOpen(), 0);
    QVERIFY(handedOn);
    QCOMPARE(form->quizState().TaskNo, 1);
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
// other screen everything is scaled by the text height and the map starts at the origin. The
// controls keep their distances to the client area's edges when the frame leaves it another size.
void TestForm1::layoutFollowsTheScreensTextHeight()
{
    auto form = showForm();
    const int dpi = qRound(form->screen()->logicalDotsPerInchY());
    const ScreenLayout onScreen(dpi);
    const int textHeight = qCeil(QFontMetricsF(form->font()).height());
    QCOMPARE(form->font().pixelSize(), windowFontPixels(dpi));
    const LayoutScale scale(textHeight);
    const QSize growth = form->size() - onScreen.clientSize();
    QCOMPARE(form->ScrollBox1->geometry(), scale.bounds(QRect(8, 8, 785, 313)).adjusted(0, 0, growth.width(), growth.height()));
    QCOMPARE(form->StringGrid1->geometry(), scale.bounds(QRect(8, 416, 593, 25)).translated(growth.width(), growth.height()));
    QCOMPARE(form->BitBtn3->geometry(), scale.bounds(QRect(8, 336, 97, 25)).translated(growth.width(), growth.height()));
    QCOMPARE(form->Label2->pos(), scale.bounds(QRect(8, 392, 517, 16)).topLeft() + QPoint(growth.width(), growth.height()));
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

void TestForm1::onEveryScreenFontsAreRightAndNothingIsCutOff_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("client");
    // Pixel heights: the route row, the buttons and Label3; Label4 and Label8; Label5; Label7.
    QTest::addColumn<QList<int>>("fonts");
    const auto row = [](int dpi, QSize client, QList<int> fonts) {
        if (dpi == dpiInEffect())
            QTest::addRow("%d dpi", dpi) << dpi << client << fonts;
    };
    row(96, QSize(800, 538), {11, 17, 15, 13});
    row(120, QSize(800, 538), {13, 23, 20, 17});
    row(144, QSize(950, 639), {16, 28, 24, 22});
}

// A control's own font is scaled once, by the text height, however the screen's dpi differs
// from the design's; a screen of high density grows the window with its controls, so that none
// of them lies partly outside it; and every caption the window can show fits inside it.
void TestForm1::onEveryScreenFontsAreRightAndNothingIsCutOff()
{
    QFETCH(int, dpi);
    QFETCH(QSize, client);
    QFETCH(QList<int>, fonts);
    auto form = showForm();

    const QList<QPair<QWidget *, int>> ownFonts{
        {form->StringGrid1, fonts[0]}, {form->BitBtn1, fonts[0]}, {form->BitBtn2, fonts[0]}, {form->BitBtn3, fonts[0]},
        {form->BitBtn4, fonts[0]}, {form->Label3, fonts[0]}, {form->Label4, fonts[1]}, {form->Label8, fonts[1]},
        {form->Label5, fonts[2]}, {form->Label7, fonts[3]}};
    for (const auto &[control, pixels] : ownFonts)
        QVERIFY2(control->font().pixelSize() == pixels,
                 qPrintable(QStringLiteral("%1: %2 px").arg(control->objectName()).arg(control->font().pixelSize())));

    // Where no frame is known the client area is the design's or grown with the controls;
    // where one is, the outer size is.
    if (form->frameGeometry() == form->geometry())
        QCOMPARE(form->size(), client);
    else
        QTRY_COMPARE(form->frameGeometry().size(), ScreenLayout(dpi).outerSize());

    // An empty label has the size of one space in its own font, not its stored size.
    for (Label *empty : {form->Label1, form->Label3, form->Label5, form->Label6}) {
        const QFontMetricsF metrics(empty->font());
        QCOMPARE(empty->size(), QSize(qCeil(metrics.horizontalAdvance(u' ')), qCeil(metrics.height())));
    }

    const auto allInside = [&form](const char *state) {
        for (QWidget *control : form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (control->isVisible() && !control->isWindow())
                QVERIFY2(form->rect().contains(control->geometry()),
                         qPrintable(QStringLiteral("%1 lies outside the window %2").arg(control->objectName(), state)));
        }
    };
    form->BitBtn3->click();
    typeRoute(*form, {1, 2, 3});
    QTest::mouseClick(form->BitBtn4, Qt::LeftButton);
    QVERIFY(form->Label8->isVisible() && form->BitBtn1->isVisible() && form->BitBtn4->isVisible()
            && form->BitBtn2->isVisible() && form->BitBtn3->isVisible());
    allInside("after a success");
    typeRoute(*form, {9});
    QTest::mouseClick(form->BitBtn4, Qt::LeftButton);
    QVERIFY(form->Label4->isVisible());
    allInside("after a wrong row");

    // Every caption the labels take: the instruction, the bundled tasks, the messages, the ranks.
    QuizState bundled;
    {
        const QString here = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(TALVIRA_DATA_DIR));
        QVERIFY(!loadQuiz(bundled));
        QDir::setCurrent(here);
    }
    QList<QPair<Label *, QString>> captions{{form->Label2, form->Label2->caption()},
                                            {form->Label4, QStringLiteral("Попробуйте ещё раз !")},
                                            {form->Label7, form->Label7->caption()},
                                            {form->Label8, QStringLiteral("Отлично !")}};
    for (int task = 1; task <= taskCount; ++task)
        captions.append({form->Label3, fromCp1251(bundled.Questions[task])});
    for (int rank = 1; rank <= rankCount; ++rank)
        captions.append({form->Label5, fromCp1251(bundled.RankNames[rank].str())});
    for (const auto &[label, caption] : captions) {
        label->setCaption(caption);
        QVERIFY2(label->geometry().right() < form->width() && label->geometry().bottom() < form->height(),
                 qPrintable(QStringLiteral("%1 cuts off \"%2\": %3 px from %4 in %5")
                                .arg(label->objectName(), caption).arg(label->width()).arg(label->x()).arg(form->width())));
    }
    // Every button of the window, so that a new one is checked too.
    const QList<BitBtn *> buttons = form->findChildren<BitBtn *>();
    QVERIFY(!buttons.isEmpty());
    for (BitBtn *button : buttons) {
        QStyleOptionButton option;
        option.initFrom(button);
        const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        const int needed = button->fontMetrics().horizontalAdvance(button->text()) + BitBtn::spacing + button->glyph().width();
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 needs %2 px of %3").arg(button->objectName()).arg(needed).arg(room)));
    }
}

void TestForm1::everyRouteCellShowsInTheRow_data()
{
    QTest::addColumn<QSize>("cell");
    const auto row = [](int dpi, const char *name, QSize cell) {
        if (dpi == dpiInEffect())
            QTest::newRow(name) << cell;
    };
    row(96, "96 dpi: the cells shrink with the row", QSize(26, 18));
    row(120, "120 dpi: the design's cells", QSize(35, 24));
    row(144, "144 dpi: the design's cells in a wider row", QSize(35, 24));
}

// All 16 cells lie side by side inside the row, as the row draws them and as a screen reader
// is told, and a point number of three digits fits a cell; a row narrower than its cells hid
// the last ones on the usual desktop.
void TestForm1::everyRouteCellShowsInTheRow()
{
    QFETCH(QSize, cell);
    auto form = showForm();
    StringGrid *row = form->StringGrid1;
    QCOMPARE(row->cellSize(), cell);
    const QRect inside = row->contentsRect();
    QAccessibleInterface *rowReader = QAccessible::queryAccessibleInterface(row);
    QVERIFY(rowReader);
    const QRect rowOnScreen = rowReader->rect();
    for (int col = 0; col < row->colCount(); ++col) {
        const QRect drawn = row->cellRect(col);
        QVERIFY2(drawn.left() >= inside.left() && drawn.right() <= inside.right() && drawn.top() == inside.top(),
                 qPrintable(QStringLiteral("cell %1 at %2..%3 of %4..%5").arg(col + 1).arg(drawn.left())
                                .arg(drawn.right()).arg(inside.left()).arg(inside.right())));
        QAccessibleInterface *cellReader = rowReader->child(col); // the current one may be the editor on it
        QVERIFY(cellReader);
        const QRect told = cellReader->rect();
        QVERIFY2(told.left() >= rowOnScreen.left() && told.right() <= rowOnScreen.right() && !cellReader->state().offscreen,
                 qPrintable(QStringLiteral("cell %1 told at %2..%3 of %4..%5").arg(col + 1).arg(told.left())
                                .arg(told.right()).arg(rowOnScreen.left()).arg(rowOnScreen.right())));
        QCOMPARE(static_cast<StringGridAccessible *>(rowReader)->cell(col)->rect().size(), cell);
    }
    QVERIFY(QFontMetrics(row->font()).horizontalAdvance(QStringLiteral("888")) + 2 <= cell.width());
}

// A pupil who has typed a long route, presses Task and Clear and clicks the first cell on show
// types into route cell 1. Where the row had scrolled, that was cell 2 and a right route failed.
void TestForm1::aClickOnTheFirstCellAfterALongRouteMakesItCurrent()
{
    auto form = showForm();
    form->BitBtn3->click();
    typeRoute(*form, {16, 89, 57, 58, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71});
    QCOMPARE(form->StringGrid1->col(), 15);
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    StringGrid *row = form->StringGrid1;
    QTest::mouseClick(row, Qt::LeftButton, {}, row->contentsRect().topLeft() + QPoint(4, 4));
    QCOMPARE(row->col(), 0);
    QCOMPARE(row->leftCol(), 0);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("16"));
    QCOMPARE(row->cell(0), QStringLiteral("16"));
}

// The map picture is decoded at the window's first paint after FormActivate has loaded the
// quiz, although the platform paints the window before it activates it. This window decodes
// only once it is active, however long the platform takes.
void TestForm1::formActivateRunsBeforeTheMapIsDecoded()
{
    TForm1 form(testMap(), std::nullopt);
    struct PaintWatch : QObject
    {
        TForm1 *form;
        int activationsAtDecodingPaint = -1;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && !form->Image1->isDecoded())
                activationsAtDecodingPaint = form->activationCount();
            return false;
        }
    } watch;
    watch.form = &form;
    form.Image1->installEventFilter(&watch);
    form.showCentred();
    QTRY_VERIFY(form.Image1->isDecoded());
    QCOMPARE(watch.activationsAtDecodingPaint, 1);
    QCOMPARE(form.Image1->bitmap().size(), QSize(4400, 2637));
}

// A window that a window manager never activates shows its map all the same, once its wait for
// the activation is over. The window here is never told of an activation, whatever the platform.
void TestForm1::mapIsShownWithoutAnActivation()
{
    TForm1 form(testMap(), std::chrono::milliseconds(0));
    struct NoActivation : QObject
    {
        bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::WindowActivate; }
    } noActivation;
    form.installEventFilter(&noActivation);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.Image1->isDecoded());
    QCOMPARE(form.activationCount(), 0);
}

void TestForm1::tabFromTheMapViewFollowsTheTabOrder_data()
{
    QTest::addColumn<bool>("taskOnShow");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Tab at start goes to the row") << false << int(Qt::Key_Tab) << "StringGrid1";
    QTest::newRow("Shift+Tab at start goes to Task") << false << int(Qt::Key_Backtab) << "BitBtn3";
    QTest::newRow("Tab with a task on show goes to the row") << true << int(Qt::Key_Tab) << "StringGrid1";
    QTest::newRow("Shift+Tab with a task on show goes to Check") << true << int(Qt::Key_Backtab) << "BitBtn4";
}

// The map view is no tab stop, but the arrow keys of a button give it the focus: Tab and
// Shift+Tab then go on from its place in the tab order, first of all.
void TestForm1::tabFromTheMapViewFollowsTheTabOrder()
{
    QFETCH(bool, taskOnShow);
    QFETCH(int, key);
    QFETCH(QString, expected);
    auto form = showForm();
    BitBtn *last = form->BitBtn3;
    if (taskOnShow) {
        QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
        last = form->BitBtn4;
    }
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), form->ScrollBox1);
    QTest::keyClick(form->ScrollBox1, Qt::Key(key));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QWidget *control = form->StringGrid1->isAncestorOf(focus) ? form->StringGrid1 : focus;
    QCOMPARE(control->objectName(), expected);
    QCOMPARE(form->quizState().TaskNo, taskOnShow ? 1 : 0);
}

// The glyphs and the window icon's sizes are read from the program's own resources by the format
// their names give; a picture that failed to read would leave a button or the taskbar blank.
void TestForm1::buttonsAndWindowCarryTheirBuiltInPictures()
{
    auto form = showForm();
    const QList<std::pair<BitBtn *, QSize>> glyphs{{form->BitBtn1, {20, 16}}, {form->BitBtn2, {16, 16}},
                                                   {form->BitBtn3, {16, 16}}, {form->BitBtn4, {16, 16}}};
    for (const auto &[button, size] : glyphs) {
        QVERIFY2(!button->glyph().isNull(), qPrintable(button->objectName()));
        QCOMPARE(button->glyph().size(), size);
    }
    const QIcon icon = QApplication::windowIcon();
    for (int side : {TALVIRA_ICON_SIZES}) {
        const QSize size(side, side);
        QVERIFY2(icon.availableSizes().contains(size), qPrintable(QString::number(side)));
        QCOMPARE(icon.pixmap(size).size(), size);
    }
}

TALVIRA_WINDOW_TEST_MAIN(TestForm1)

#include "tst_form1.moc"
