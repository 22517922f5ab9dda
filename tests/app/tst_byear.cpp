/*
 * Tests keyboard-only use of the quiz window: F6 cycling the focus among the route row, the
 * buttons and the map guide, walking the map's streets, putting points into the route, and the
 * accessible objects for points. Each test gets a freshly shown form with the current directory
 * set to TALVIRA_DATA_DIR and the focus in the route row. cleanup destroys the form and then
 * restores the directory. toMap and goTo drive the guide, and announced reads what the window last
 * said. Expected numbers and street names come from that directory's map.
 */
#include "mapview/imagecontrol.h"
#include "mapview/mapguide.h"
#include "mapview/scrollbox.h"
#include "support/formfixture.h"
#include "quiz/quizdimensions.h"
#include "widgets/label.h"

#include <QAccessible>
#include <QListWidget>

// A pupil who cannot see the map solves the quiz from the keyboard: F6 goes from the route row
// to the buttons and to the map, the map is walked along its streets and a point goes into the
// route as if typed; a pupil who never presses these keys meets the window as before.
class TestByEar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void f6GoesRowButtonsMapAndBack();
    void walking_data();
    void walking();
    void theViewFollowsTheRing();
    void arrowsOnTheMapWithoutF6DoNothing();
    void aPointGoesIntoTheRouteAsTyped();
    void theFirstTaskSolvedByKeysAlone();
    void pointsAreObjectsOfTheirOwn();
    void theLastTaskButtonSaysItEndsTheQuiz();

private:
    // Every test relies on this being non-null, which init verifies once per test.
    MapGuide *guide() const { return MapGuide::of(m_form->ScrollBox1); }
    QWidget *focus() const { return QApplication::focusWidget(); }
    // The key goes to whatever holds the focus now, so each press continues the cycle from where
    // the last step left it.
    void f6(Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(focus(), Qt::Key_F6, mods); }
    // This assumes the focus starts in the route row: the first F6 reaches a button and the second
    // reaches the map.
    void toMap()
    {
        f6();
        f6();
        QVERIFY(guide()->isActive());
    }
    // For example, goTo(68) types "6" and "8" and then Return, and the guide's current point must
    // become 68.
    void goTo(int point)
    {
        QTest::keyClicks(focus(), QString::number(point));
        QTest::keyClick(focus(), Qt::Key_Return);
        QCOMPARE(guide()->current(), point);
    }
    // This yields an empty string while the bar or its notice is missing, so QTRY_COMPARE keeps
    // polling until a message appears.
    QString announced() const
    {
        const QWidget *bar = m_form->findChild<QWidget *>(QStringLiteral("announcements"));
        const QWidget *notice = bar ? bar->findChild<QWidget *>() : nullptr;
        return notice ? notice->accessibleName() : QString();
    }

    // Held by pointer so cleanup can destroy the form before the directory is switched back.
    std::unique_ptr<TForm1> m_form;
    QString m_previous;
};

void TestByEar::init()
{
    // The directory is saved here so cleanup can restore it.
    m_previous = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(TALVIRA_DATA_DIR));
    m_form = showForm();
    QVERIFY(guide());
    // Every test starts from this state, with the focus on the row itself or on a child such as
    // its editor.
    QVERIFY(m_form->StringGrid1->isAncestorOf(focus()));
}

void TestByEar::cleanup()
{
    // The form is destroyed first, while the directory it was shown from is still current.
    m_form.reset();
    QDir::setCurrent(m_previous);
}

void TestByEar::f6GoesRowButtonsMapAndBack()
{
    f6();
    QCOMPARE(focus(), m_form->BitBtn3); // the only button on show at start
    f6();
    QCOMPARE(focus(), m_form->ScrollBox1);
    QVERIFY(guide()->isActive());
    f6();
    QVERIFY(m_form->StringGrid1->isAncestorOf(focus()));
    QVERIFY(!guide()->isActive());
    // Shift+F6 runs the same cycle backwards: row, map, buttons and back to the row.
    f6(Qt::ShiftModifier);
    QCOMPARE(focus(), m_form->ScrollBox1);
    f6(Qt::ShiftModifier);
    QCOMPARE(focus(), m_form->BitBtn3);
    f6(Qt::ShiftModifier);
    QVERIFY(m_form->StringGrid1->isAncestorOf(focus()));
    // Once Задача is pressed, the first button in tab order that shows.
    QTest::mouseClick(m_form->BitBtn3, Qt::LeftButton);
    f6();
    QCOMPARE(focus(), m_form->BitBtn2);
    // The row's description tells a screen reader user about the key.
    QVERIFY(m_form->StringGrid1->accessibleDescription().endsWith(QStringLiteral("F6 — к кнопкам и карте")));
}

void TestByEar::walking_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("heard"); // the point's name now, or what was said
    // Every row starts at point 68, a crossing with exits east, west and south.
    QTest::newRow("a step east") << 68 << int(Qt::Key_Right) << Qt::KeyboardModifiers() << 99
                                 << "по Полевой на восток: 99, угол улицы Гоголя, Г1";
    QTest::newRow("no street north") << 68 << int(Qt::Key_Up) << Qt::KeyboardModifiers() << 68 << "на север улицы нет";
    QTest::newRow("Ctrl to the street's end") << 68 << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ControlModifier) << 83
                                              << "по Полевой на восток: 83, угол улицы Чехова, конец Полевой, Д1";
    QTest::newRow("Space tells the exits") << 68 << int(Qt::Key_Space) << Qt::KeyboardModifiers() << 68
                                           << "68, перекрёсток Полевой и Кленовой, В1. на восток по Полевой — 99; "
                                              "на запад по Полевой — 9; на юг по Кленовой — 32";
}

void TestByEar::walking()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(int, to);
    QFETCH(QString, heard);
    toMap();
    goTo(from);
    QTest::keyClick(focus(), Qt::Key(key), mods);
    QCOMPARE(guide()->current(), to);
    // When the guide moved, the new point's spoken name is checked. When it stayed put, the spoken
    // message is checked instead, polled because it may arrive later.
    if (to != from)
        QCOMPARE(guide()->spokenName(to), heard);
    else
        QTRY_COMPARE(announced(), heard);
    // Walking must never take the focus off the map.
    QCOMPARE(focus(), m_form->ScrollBox1);
}

void TestByEar::theViewFollowsTheRing()
{
    // The scroll position is read before the map is entered, so the later move can be detected.
    const int start = m_form->ScrollBox1->horzPosition();
    toMap();
    goTo(2); // at the map's east edge, far off the view at start
    QVERIFY(m_form->ScrollBox1->horzPosition() != start);
    const QRect view = m_form->ScrollBox1->viewport()->rect();
    // The whole rectangle of point 2 must lie in the viewport, not just part of it.
    QVERIFY(view.contains(guide()->pointRect(2)));
    // The ring is taken to be the first child widget of the map image.
    const QWidget *ring = m_form->Image1->findChild<QWidget *>();
    QVERIFY(ring && ring->isVisible());
    QVERIFY(ring->geometry().contains(guide()->town().map().points.value(2).pos.toPoint()));
    // Point 7 does not exist, so the guide stays at 2 and only an announcement follows.
    QTest::keyClicks(focus(), QStringLiteral("7"));
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(guide()->current(), 2);
    QTRY_COMPARE(announced(), QStringLiteral("Точки 7 на карте нет"));
    f6();
    // Leaving the map with F6 hides the ring again.
    QVERIFY(!ring->isVisible());
}

void TestByEar::arrowsOnTheMapWithoutF6DoNothing()
{
    m_form->ScrollBox1->setFocus(); // as an arrow key from a button gives it
    const int horz = m_form->ScrollBox1->horzPosition(), vert = m_form->ScrollBox1->vertPosition();
    // These are keys the guide acts on when it is active. Here none may scroll the view, move the
    // guide or fill a route cell.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return, Qt::Key_F7, Qt::Key_6})
        QTest::keyClick(m_form->ScrollBox1, key);
    QVERIFY(!guide()->isActive());
    // The value 0 is the guide's starting value, which no walking has changed.
    QCOMPARE(guide()->current(), 0);
    QCOMPARE(m_form->ScrollBox1->horzPosition(), horz);
    QCOMPARE(m_form->ScrollBox1->vertPosition(), vert);
    QCOMPARE(m_form->StringGrid1->cell(0), QString());
}

void TestByEar::aPointGoesIntoTheRouteAsTyped()
{
    QTest::keyClicks(focus(), QStringLiteral("5"));
    QTest::keyClick(focus(), Qt::Key_Tab); // cell 2, its text selected
    toMap();
    goTo(9);
    // The second Return on the current point writes it into the route's current cell and moves on
    // one column: cell index 1 gets "9" and the column becomes 2.
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(m_form->StringGrid1->cell(1), QStringLiteral("9"));
    QCOMPARE(m_form->StringGrid1->col(), 2);
    QTRY_COMPARE(announced(), QStringLiteral("Пункт 2: 9; дальше пункт 3"));
    QCOMPARE(focus(), m_form->ScrollBox1);
    // One step east from 9 reaches 68, and that point goes into cell index 2.
    QTest::keyClick(focus(), Qt::Key_Right);
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(m_form->StringGrid1->cell(2), QStringLiteral("68"));
    // F9 reads the whole route aloud, including the missing street between 5 and 9.
    QTest::keyClick(focus(), Qt::Key_F9);
    QTRY_COMPARE(announced(), QStringLiteral("5; между 5 и 9 улицы нет; 9, по Полевой на восток, 68"));
    // Into cell 16 the number goes, and the row stays there.
    m_form->StringGrid1->setCol(15);
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(m_form->StringGrid1->cell(15), QStringLiteral("68"));
    QTRY_COMPARE(announced(), QStringLiteral("Пункт 16: 68; это последний пункт маршрута, ряд заполнен"));
    // Task brings up Clear, and Clear must empty even the last cell.
    QTest::mouseClick(m_form->BitBtn3, Qt::LeftButton);
    QTest::mouseClick(m_form->BitBtn2, Qt::LeftButton); // Очистка
    QCOMPARE(m_form->StringGrid1->cell(15), QString());
    QTRY_COMPARE(announced(), QStringLiteral("Маршрут очищен"));
}

void TestByEar::theFirstTaskSolvedByKeysAlone()
{
    f6();
    // The first F6 from the row lands on Task, and Space presses it.
    QTest::keyClick(focus(), Qt::Key_Space); // Задача
    QCOMPARE(m_form->quizState().TaskNo, 1);
    f6(Qt::ShiftModifier);
    QCOMPARE(focus(), m_form->ScrollBox1);
    QTest::keyClick(focus(), Qt::Key_F7);
    auto *landmarks = qobject_cast<QListWidget *>(focus());
    QVERIFY(landmarks);
    // The letters are sent as text with Key_unknown, so the list's keyboard search receives them
    // as typed characters.
    for (const QString &letter : {QStringLiteral("ш"), QStringLiteral("к")})
        QTest::sendKeyEvent(QTest::Click, landmarks, Qt::Key_unknown, letter, Qt::NoModifier);
    QVERIFY(landmarks->currentItem()->text().startsWith(QStringLiteral("школа")));
    QTest::keyClick(landmarks, Qt::Key_Return);
    QCOMPARE(focus(), m_form->ScrollBox1);
    QVERIFY(!landmarks->isVisible());
    // This puts the chosen landmark into the route.
    QTest::keyClick(focus(), Qt::Key_Return);
    // The loop walks east and adds each point until a point's name mentions улицы Гоголя. The
    // check inside stops the test if a step fails to move.
    while (!guide()->spokenName(guide()->current()).contains(QStringLiteral("улицы Гоголя"))) {
        const int before = guide()->current();
        QTest::keyClick(focus(), Qt::Key_Right);
        QVERIFY(guide()->current() != before);
        QTest::keyClick(focus(), Qt::Key_Return);
    }
    f6(Qt::ShiftModifier);
    // At most four Tabs are allowed to reach Проверка among the visible buttons.
    for (int i = 0; i < 4 && focus() != m_form->BitBtn4; ++i)
        QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), m_form->BitBtn4);
    QTest::keyClick(focus(), Qt::Key_Space); // Проверка
    QVERIFY(m_form->Label8->isVisible());
    QCOMPARE(m_form->Label8->caption(), QStringLiteral("Отлично !"));
}

void TestByEar::pointsAreObjectsOfTheirOwn()
{
    QAccessibleInterface *map = QAccessible::queryAccessibleInterface(m_form->ScrollBox1);
    QVERIFY(map);
    // The points are the map's last pointCount children. For example, with 10 children and 4
    // points, the point at pointIndex 1 is child 10 − 4 + 1 = 7.
    const int index = map->childCount() - guide()->pointCount() + guide()->pointIndex(68);
    QAccessibleInterface *point = map->child(index);
    QVERIFY(point);
    QCOMPARE(map->indexOfChild(point), index);
    QVERIFY(point->state().invisible); // until F6 brings the guide
    toMap();
    goTo(68);
    QVERIFY(!point->state().invisible);
    QVERIFY(point->state().focused);
    QCOMPARE(point->text(QAccessible::Name), QStringLiteral("68, перекрёсток Полевой и Кленовой, В1"));
    QCOMPARE(point->text(QAccessible::Description), guide()->town().exitsText(68));
    // The rectangle a screen reader is given must lie on the form's screen.
    QVERIFY(m_form->screen()->geometry().contains(point->rect().center()));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Тальвира Берестань"));
}

void TestByEar::theLastTaskButtonSaysItEndsTheQuiz()
{
    // This is the button's description before any task has been given.
    const QString usual = m_form->BitBtn3->accessibleDescription();
    for (int task = 1; task <= taskCount; ++task) {
        QCOMPARE(m_form->BitBtn3->accessibleDescription(), usual);
        QTest::mouseClick(m_form->BitBtn3, Qt::LeftButton);
        QList<int> route;
        // The correct answer is read from index 1 up to the first 0, or up to routeLength, and
        // then typed in.
        for (int n = 1; n <= routeLength && m_form->quizState().CurrentAnswer[n] != 0; ++n)
            route << m_form->quizState().CurrentAnswer[n];
        typeRoute(*m_form, route);
        QTest::mouseClick(m_form->BitBtn4, Qt::LeftButton);
        // After each check, Task must be back for the next task.
        QVERIFY(m_form->BitBtn3->isVisible());
    }
    // Only once the last task is solved does the description add that the button ends the quiz.
    QVERIFY(m_form->BitBtn3->accessibleDescription().contains(QStringLiteral("завершает викторину")));
}

TALVIRA_WINDOW_TEST_MAIN(TestByEar)
#include "tst_byear.moc"
