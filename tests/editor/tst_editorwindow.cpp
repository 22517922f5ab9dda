// The editor's window through real mouse and key events.
#include "editorfixture.h"

#include "support/modalwatch.h"

#include "editor/placefinder.h"
#include "editor/recentquizzes.h"
#include "mappoints/townguide.h"

#include "text/cp1251.h"
#include "widgets/messagedialog.h"
#include "mappoints/townguide.h"
#include "quiz/loader.h"

#include <QAccessible>
#include <QComboBox>
#include <QGraphicsItem>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Points one after another along one street: each joined to the next, the first and the last not
// joined directly. Taken from the street graph, so that a new map changes nothing here.
QList<int> streetRun(const PointMap &map, int length)
{
    // Each join is tried as the start of a run, in the map's key order. The run grows by the first
    // join that leaves its last point along the same street to a point not yet in the run. For
    // example, with length 4 and joins 1→2, 2→3, 3→4 all on one street, a start at 1→2 yields {1,
    // 2, 3, 4}. If 1→4 is also a join, that run is dropped and the next start is tried.
    for (auto start = map.joins.begin(); start != map.joins.end(); ++start) {
        // A run begins as the two ends of the starting join, so it always has at least two points.
        QList<int> run{start.key().first, start.key().second};
        const QString street = start.value();
        while (run.size() < length) {
            // 0 means no continuation was found on this pass.
            int next = 0;
            // Every join is scanned again for each new point. The first match in key order wins,
            // so a fork in the street is always taken the same way.
            for (auto j = map.joins.begin(); j != map.joins.end(); ++j)
                if (j.key().first == run.last() && j.value() == street && !run.contains(j.key().second)) {
                    next = j.key().second;
                    break;
                }
            // A dead end leaves the run short, and the length check below turns it down.
            if (!next)
                break;
            run << next;
        }
        // For length 2 the starting join itself joins first to last, so the rule that the ends
        // must not be joined directly is waived there.
        if (run.size() == length && (length == 2 || !map.joins.contains({run.first(), run.last()})))
            return run;
    }
    // No street holds a run of this length; callers that need one check for an empty list.
    return {};
}

// Presses the button of a message box whose role is `role`.
void press(QWidget *modal, QMessageBox::StandardButton which)
{
    // A modal that is not a message box casts to null. QVERIFY then returns from this helper and
    // fails the test.
    auto *box = qobject_cast<QMessageBox *>(modal);
    QVERIFY(box);
    // A real click on the button, so the box closes through its own button handling.
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

} // namespace

// Each test builds its own window through window(). They share one recovery folder, which init()
// empties, and one settings folder.
class TestEditorWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_recovery;
    // Path of the run's own settings folder, kept to look for the settings file on disk.
    QString m_config;

    // Gives a shown window holding the bundled quiz. If the window is not exposed, this only
    // warns, and later checks fail on their own.
    std::unique_ptr<EditorWindow> window()
    {
        // All windows of a test share the recovery folder. That lets the window after a simulated
        // crash find the copy the earlier one left.
        auto w = std::make_unique<EditorWindow>(editorMap(), m_recovery.path());
        // The bundled quiz gives every task a question, hints and a route for the tests to work
        // on.
        w->newFromBundled();
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("the editor window was not exposed");
        return w;
    }

private slots:
    // The runs at 120 and 144 dpi check what they are for, or fail.
    void initTestCase()
    {
        // Called first, before any window reads QSettings. The static temporary folder lives until
        // the process ends.
        m_config = keepSettingsApart();
        // A run without the variable fails, rather than quietly checking whatever dpi the machine
        // has.
        const QByteArray expected = qgetenv("EDITOR_TEST_DPI");
        QVERIFY2(!expected.isEmpty(), "EDITOR_TEST_DPI names the dpi this run is for");
        auto w = window();
        // Both the window and a field inside it are checked, so the dpi has reached the child
        // widgets as well.
        QCOMPARE(w->logicalDpiY(), expected.toInt());
        QCOMPARE(questionField(*w)->logicalDpiY(), expected.toInt());
    }

    // Runs before every test function, so a count of recovery copies sees only the copies its own
    // test made.
    void init() { QDir(m_recovery.path()).removeRecursively(); }

    // Two clicks at the ends of a four-point street run must fill in the two crossings between
    // them as one undo step.
    void clicksAlongAStreetInsertTheCrossingsAndUndo()
    {
        // The quiz must come from a folder, so that undoing everything returns to a saved,
        // unmodified state.
        QuizFolder folder;
        copyBundledInto(folder);
        auto w = window();
        QVERIFY(w->openFolder(folder.path()));
        // For example, run {a, b, c, d}: a and d are not joined directly, so only the fill-in
        // along the street can supply b and c.
        const QList<int> run = streetRun(editorMap().points, 4);
        QVERIFY(!run.isEmpty());
        // Task 3 is routes[2]; the task list is 1-based and the routes are 0-based.
        chooseTask(*w, 3);
        const QList<int> before = quiz(*w).texts().routes[2];
        routeList(*w)->setFocus();
        // Each deleted point is its own undo step. The final undo loop counts on that.
        deleteEveryRoutePoint(*w);
        QVERIFY(quiz(*w).texts().routes[2].isEmpty());

        // Hovering a point tells its number, kind and streets, as the point list has them.
        const MapPoint &first = editorMap().points.points.value(run.first());
        // Centred first, so the point is inside the viewport when itemAt looks under it.
        mapView(*w)->centerOn(first.pos);
        QGraphicsItem *hit = mapView(*w)->itemAt(mapView(*w)->mapFromScene(first.pos));
        QVERIFY(hit);
        // For example, point 12, a crossing of two streets, reads "12 — <name>: <street 1>,
        // <street 2>".
        QCOMPARE(hit->toolTip(), QStringLiteral("%1 — %2: %3").arg(first.number).arg(first.name, first.streets.join(", ")));

        clickPoint(*w, run.first());
        clickPoint(*w, run.last());
        // The click on d completes the route to all four points of the run.
        QCOMPARE(quiz(*w).texts().routes[2], run);
        QCOMPARE(mapView(*w)->route(), run);
        QCOMPARE(routeRows(*w), run.size());
        // Row 1 is b, a crossing filled in by the click rather than clicked itself.
        QVERIFY(routeRow(*w, 1).contains(QString::number(run[1])));
        QVERIFY(w->isWindowModified());

        // One Ctrl+Z takes back the whole click on d, including the filled-in b and c, and leaves
        // only a.
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(quiz(*w).texts().routes[2], run.mid(0, 1));
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(quiz(*w).texts().routes[2], run);
        // The route list reorders by keyboard.
        routeList(*w)->setFocus();
        // Row 3 (d) moves up with Ctrl+Up and swaps with c. The current row follows it to row 2.
        routeList(*w)->setCurrentIndex(routeList(*w)->model()->index(3, 0));
        QTest::keyClick(routeList(*w), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(quiz(*w).texts().routes[2], (QList<int>{run[0], run[1], run[3], run[2]}));
        QCOMPARE(routeList(*w)->currentIndex().row(), 2);
        // The move is one undo step of its own.
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(quiz(*w).texts().routes[2], run);
        // Undo steps to take back: one per deleted point, plus the two clicks, so before.size() +
        // 2. Afterwards the route equals the opened one.
        for (int i = 0; i < before.size() + 2; ++i)
            QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(quiz(*w).texts().routes[2], before);
        // Back at the state it was opened in, the window no longer counts as modified.
        QVERIFY(!w->isWindowModified());
    }

    // A point clicked with no street from the last one is appended alone, and the gap is reported
    // as a finding that leads to the step.
    void aRouteStepNoStreetJoinsIsListedAndLeadsThere()
    {
        auto w = window();
        // Two points that no street joins and that share no street: never filled in between.
        const PointMap &map = editorMap().points;
        // The outer loop stops once b is set, because the inner break leaves only the inner loop.
        int a = 0, b = 0;
        for (auto p = map.points.begin(); p != map.points.end() && !b; ++p)
            for (auto q = map.points.begin(); q != map.points.end(); ++q) {
                const QStringList &s = q->streets;
                // Different points, with no join from p to q, and no street name in common. So the
                // click cannot fill anything in between.
                if (p->number != q->number && !map.joins.contains({p->number, q->number})
                    && std::none_of(p->streets.begin(), p->streets.end(), [&](const QString &x) { return s.contains(x); })) {
                    // The comma operator assigns both in one statement.
                    a = p->number, b = q->number;
                    break;
                }
            }
        // b stays 0 unless such a pair exists.
        QVERIFY(b);
        chooseTask(*w, 2);
        quiz(*w).setRoute(2, {a}, QStringLiteral("start"));
        // Task 2's route holds only a, so the click on b makes a step with no street.
        clickPoint(*w, b);
        QCOMPARE(quiz(*w).texts().routes[1], (QList<int>{a, b}));
        // The second row, the step from a to b, carries a's number.
        QVERIFY(routeRow(*w, 1).contains(QString::number(a)));
        // Checked in memory a moment after the change, and placed at the step.
        QListView *findings = findingsList(*w);
        // Looks for the row about task 2's second route point that names both points. If there is
        // none, it returns an invalid index.
        const auto finding = [&] {
            for (int i = 0; i < findings->model()->rowCount(); ++i)
                if (const QModelIndex row = findings->model()->index(i, 0);
                    row.data().toString().contains(QStringLiteral("Task 2, route point 2: "))
                    && row.data().toString().contains(QStringLiteral("%1 and %2").arg(a).arg(b)))
                    return row;
            return QModelIndex();
        };
        // Polled, since the findings are worked out some time after the change.
        QTRY_VERIFY(finding().isValid());
        // Looked up again after the wait, so the index belongs to the model as it stands now.
        const QModelIndex found = finding();
        // Another task is shown first, so the click must also bring back task 2.
        chooseTask(*w, 7);
        QTest::mouseClick(findings->viewport(), Qt::LeftButton, {}, findings->visualRect(found).center());
        QCOMPARE(currentTask(*w), 2);
        // Route point 2 is row 1 of the route list.
        QCOMPARE(routeList(*w)->currentIndex().row(), 1);
        QVERIFY(routeList(*w)->hasFocus());
    }

    // A teacher who cannot see the map walks it by its keys and builds the route with Enter;
    // the map's accessible name says what each key found.
    void theMapIsWalkedAndTheRouteBuiltByKeys()
    {
        // The map is walked by keys alone. The test compares its accessible texts with what the
        // town guide says.
        auto w = window();
        // Key events reach the window only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const TownGuide town(editorMap().points);
        // A point with a street leaving it by an arrow, and a direction with none.
        int from = 0;
        // Set from the first exit found that is reached by an arrow key.
        GuideExit exit;
        std::optional<Compass> none;
        // Points are taken in the guide's order, and the first one with both an arrow exit and an
        // empty direction is used. "none" keeps the last empty direction in North, East, South,
        // West order.
        for (const int p : town.points()) {
            const QList<GuideExit> exits = town.exits(p);
            const auto byArrow = std::find_if(exits.begin(), exits.end(), [](const GuideExit &e) { return e.byArrow; });
            for (Compass c : {Compass::North, Compass::East, Compass::South, Compass::West})
                if (!town.exitTowards(p, c))
                    none = c;
            if (byArrow != exits.end() && none) {
                from = p, exit = *byArrow;
                break;
            }
            // Reset, so that an empty direction of one point does not carry over to the next.
            none.reset();
        }
        QVERIFY(from);
        const auto arrow = [](Compass c) {
            return c == Compass::North ? Qt::Key_Up : c == Compass::East ? Qt::Key_Right : c == Compass::South ? Qt::Key_Down : Qt::Key_Left;
        };
        // Task 5 is routes[4]. Its route is emptied so that the keys build it from nothing.
        chooseTask(*w, 5);
        routeList(*w)->setFocus();
        deleteEveryRoutePoint(*w);

        // Ctrl+M moves focus to the map; this is polled because focus changes through events.
        QTest::keyClick(w.get(), Qt::Key_M, Qt::ControlModifier);
        RouteMapView *map = mapView(*w);
        QTRY_VERIFY(map->hasFocus());
        // The map's accessible name is what a screen reader would speak after each key.
        const auto spoken = [&] { return QAccessible::queryAccessibleInterface(map)->text(QAccessible::Name).trimmed(); };
        // The typed point number is confirmed with Return, and the map then speaks that point and
        // its exits.
        QTest::keyClicks(map, QString::number(from));
        QTest::keyClick(map, Qt::Key_Return);
        QCOMPARE(spoken(), town.pointText(from));
        QCOMPARE(QAccessible::queryAccessibleInterface(map)->text(QAccessible::Description), town.exitsText(from));
        // An arrow with no street that way says so, but the current point stays where it is.
        // Return then adds "from" itself.
        QTest::keyClick(map, arrow(*none));
        QCOMPARE(spoken(), town.stepText(from, *none));
        QTest::keyClick(map, Qt::Key_Return);
        QCOMPARE(quiz(*w).texts().routes[4], QList<int>{from});
        // Once the point has been added, the spoken text opens with its number.
        QVERIFY2(spoken().startsWith(QString::number(from)), qPrintable(spoken()));

        // An arrow along a street moves the current point to the street's other end. Keypad Enter
        // adds it just as Return does.
        QTest::keyClick(map, arrow(exit.direction));
        QCOMPARE(spoken(), town.stepText(from, exit.direction));
        QTest::keyClick(map, Qt::Key_Enter);
        QCOMPARE(quiz(*w).texts().routes[4], (QList<int>{from, exit.to}));
        QCOMPARE(routeRows(*w), 2);
        // F9 reads the whole route as a walk.
        QTest::keyClick(map, Qt::Key_F9);
        QCOMPARE(spoken(), town.walkText({from, exit.to}));

        // F7 lists the landmarks; the one chosen becomes the current point.
        const QList<int> landmarks = town.landmarks();
        QVERIFY(landmarks.size() > 1);
        // The dialog's combo box jumps to its last entry with End, and Return accepts it. So the
        // last landmark becomes the current point.
        ModalWatch watch([](QWidget *modal) {
            auto *combo = modal->findChild<QComboBox *>();
            QVERIFY(combo);
            QTest::keyClick(combo, Qt::Key_End);
            QTest::keyClick(modal, Qt::Key_Return);
        });
        QTest::keyClick(map, Qt::Key_F7);
        QCOMPARE(watch.seen(), 1);
        QCOMPARE(spoken(), town.pointText(landmarks.last()));
        // The dialog has closed, not just been seen.
        QCOMPARE(watch.leftOpen(), 0);
    }

    // By ear: every stop of the Tab chain has a name; a hint field is named by its number, once,
    // and says its length and its notes; a task is read whole.
    void aScreenReaderHearsEachFieldOnceByItsName()
    {
        // Checks that every Tab stop has an accessible name, that a hint field's name is given
        // once with its length in the description, and that the task list reads each task whole.
        auto w = window();
        QWidget *stop = w->nextInFocusChain();
        // At most 200 steps, so that a focus chain that never returns to the window cannot loop
        // for ever.
        for (int i = 0; i < 200 && stop != w.get(); ++i, stop = stop->nextInFocusChain())
            if ((stop->focusPolicy() & Qt::TabFocus) && stop->isVisibleTo(w.get()) && !stop->focusProxy())
                QVERIFY2(!QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Name).isEmpty(),
                         qPrintable(QStringLiteral("%1 in %2").arg(QString::fromLatin1(stop->metaObject()->className()), QString::fromLatin1(stop->parentWidget()->metaObject()->className()))));

        QLineEdit *hint = hintField(*w, 3);
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(hint);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Hint line 3"));
        // For example, a 20-character line reads "20 of <capacity>…".
        QVERIFY2(field->text(QAccessible::Description).startsWith(QStringLiteral("%1 of %2").arg(hint->text().size()).arg(hintLineCapacity)),
                 qPrintable(field->text(QAccessible::Description)));
        // Exactly one label relation, named the same as the field, so the number is heard once and
        // not twice.
        const auto labels = field->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->text(QAccessible::Name), field->text(QAccessible::Name));
        hint->setFocus();
        // Capacity characters on top of the line's bundled text take it past its limit. A line
        // filled to exactly the capacity gets no note, as textsShowTheirLimitsWhileTyping shows.
        typeText(hint, QString(qsizetype(hintLineCapacity), u'x'));
        QVERIFY2(field->text(QAccessible::Description).contains(QStringLiteral("Too long")), qPrintable(field->text(QAccessible::Description)));

        QAccessibleInterface *text = QAccessible::queryAccessibleInterface(questionField(*w));
        QCOMPARE(text->relations(QAccessible::Label).size(), 1);
        QVERIFY2(text->text(QAccessible::Description).contains(QStringLiteral("Fits the pupil's task line")),
                 qPrintable(text->text(QAccessible::Description)));

        // The longest question; on a tie of lengths the earlier one stays, because of the strict
        // >.
        const QString longest = [&] {
            QString l;
            for (const QString &q : quiz(*w).texts().questions)
                l = q.size() > l.size() ? q : l;
            return l;
        }();
        // Longer than 40 characters, so a name that cut the task short would fail the check below.
        QVERIFY(longest.size() > 40);
        // Questions are 0-based, while the list's rows start with the 1-based task number, as in
        // "5. ".
        const int task = int(quiz(*w).texts().questions.indexOf(longest));
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(taskList(*w));
        bool whole = false;
        // Any one row that starts with the task's number and holds the whole sentence is enough.
        for (int i = 0; i < list->childCount(); ++i)
            whole |= list->child(i)->text(QAccessible::Name).contains(longest)
                && list->child(i)->text(QAccessible::Name).startsWith(QStringLiteral("%1. ").arg(task + 1));
        QVERIFY(whole);
    }

    // A character saving would refuse is a finding of its own field, and leads there.
    void aCharacterWindows1251LacksLeadsToItsHintLine()
    {
        // A character that Windows-1251 cannot encode is reported against the field it was set in,
        // and Return on the finding goes there.
        auto w = window();
        quiz(*w).setHint(3, 4, QStringLiteral("Ā"));
        QAbstractItemModel *findings = findingsList(*w)->model();
        // Polled, since findings are worked out later. The finding is expected in the first row.
        QTRY_VERIFY(findings->index(0, 0).data().toString().startsWith(QStringLiteral("Task 3, hint line 4: characters")));
        QVERIFY(findings->index(0, 0).data().toString().contains(QStringLiteral("Ā")) && findings->index(0, 0).data().toString().contains(QStringLiteral("U+0100")));
        findingsList(*w)->setFocus();
        findingsList(*w)->setCurrentIndex(findings->index(0, 0));
        QTest::keyClick(findingsList(*w), Qt::Key_Return);
        QCOMPARE(currentTask(*w), 3);
        QVERIFY(hintField(*w, 4)->hasFocus());
    }

    // A route already at routeLength points refuses one more click. It explains this in a message,
    // and the route stays as it was.
    void aSeventeenthPointIsRefused()
    {
        auto w = window();
        // A joined pair. Clicking run[1] after run[0] adds just one point, with nothing to fill in
        // between.
        const QList<int> run = streetRun(editorMap().points, 2);
        QList<int> full;
        // The first routeLength map points, leaving out run[1], so that run[1] counts as new when
        // clicked.
        for (const MapPoint &p : editorMap().points.points)
            if (full.size() < routeLength && p.number != run[1])
                full << p.number;
        // The route ends at run[0], so the click on run[1] is a direct step.
        full.last() = run[0];
        quiz(*w).setRoute(1, full, QStringLiteral("full"));
        QString message;
        ModalWatch watch([&](QWidget *modal) {
            // The text is kept before pressing, since the box is gone once OK is pressed.
            message = qobject_cast<QMessageBox *>(modal) ? qobject_cast<QMessageBox *>(modal)->text() : QString();
            press(modal, QMessageBox::Ok);
        });
        clickPoint(*w, run[1]);
        QTRY_COMPARE(watch.seen(), 1);
        // The message names both the limit and the count the click would have reached.
        QVERIFY2(message.contains(QString::number(routeLength)) && message.contains(QString::number(routeLength + 1)),
                 qPrintable(message));
        QCOMPARE(quiz(*w).texts().routes[0], full);
        QCOMPARE(watch.leftOpen(), 0);
    }

    // Clicking a point already in the route asks first, and Yes removes it.
    void clickingARoutePointOffersToRemoveIt()
    {
        auto w = window();
        const QList<int> route = quiz(*w).texts().routes[0];
        QVERIFY(route.size() >= 2);
        ModalWatch watch([](QWidget *modal) { press(modal, QMessageBox::Yes); });
        clickPoint(*w, route[1]);
        QTRY_COMPARE(watch.seen(), 1);
        // For example, route {5, 9, 12} loses its second point and becomes {5, 12}.
        QCOMPARE(quiz(*w).texts().routes[0], QList<int>(route).mid(0, 1) + route.mid(2));
    }

    // Clicking the first point of a route of three or more points closes the loop without asking.
    // A closed or two-point route asks instead.
    void clickingTheFirstPointClosesALoopOfThreeOrMore()
    {
        auto w = window();
        // For example, run {a, b, c, d}, where a and d are not joined. The way back to a is filled
        // in as c, b, a.
        const QList<int> run = streetRun(editorMap().points, 4);
        QVERIFY(!run.isEmpty());
        quiz(*w).setRoute(1, run, QStringLiteral("along a street"));
        // The watch answers No, so any question asked would leave the route unchanged.
        ModalWatch watch([](QWidget *modal) { press(modal, QMessageBox::No); });
        clickPoint(*w, run.first());
        // Back along the street: the crossings in between are filled in as for any click.
        QCOMPARE(quiz(*w).texts().routes[0], run + QList<int>({run[2], run[1], run[0]}));
        // No question was asked for closing the loop.
        QCOMPARE(watch.seen(), 0);
        // The closing is one undo step with a name of its own.
        QCOMPARE(quiz(*w).undoStack()->undoText(), QStringLiteral("Close the loop back to point %1").arg(run.first()));

        // Closed, or too short to be a loop: the first point is offered for removal.
        for (const QList<int> &route : {quiz(*w).texts().routes[0], run.mid(0, 2)}) {
            quiz(*w).setRoute(1, route, QStringLiteral("again"));
            // Counted before each click, so each case has to bring up one more question.
            const int seen = watch.seen();
            clickPoint(*w, route.first());
            QTRY_COMPARE(watch.seen(), seen + 1);
            QCOMPARE(quiz(*w).texts().routes[0], route);
        }
    }

    // One row each for a landmark found by the start of its kind, a street found by the start of
    // its name, and a point found by its number.
    void findingAPlaceCentresAndMarksIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("street"); // the street expected, or none
        QTest::addColumn<int>("point");      // the point expected, or 0
        const TownGuide guide(editorMap().points);
        const QList<int> landmarks = guide.landmarks();
        // The first landmark whose kind is a theatre. The row expects that one point.
        const int theatre = *std::find_if(landmarks.begin(), landmarks.end(), [&](int p) { return guide.kind(p) == QStringLiteral("театр"); });
        QTest::newRow("landmark") << QStringLiteral("теат") << QString() << theatre;
        QTest::newRow("street") << QStringLiteral("полев") << QStringLiteral("Полевая улица") << 0;
        // The point nearest the middle of the map, which the view can centre.
        const QPointF middle(editorMap().picture.width() / 2.0, editorMap().picture.height() / 2.0);
        const QList<int> points = guide.points();
        // The point nearest the middle, by straight-line distance. A point at the edge might not
        // be centrable once scrolling stops.
        const int central = *std::min_element(points.begin(), points.end(), [&](int a, int b) {
            return QLineF(middle, editorMap().points.points[a].pos).length() < QLineF(middle, editorMap().points.points[b].pos).length();
        });
        QTest::newRow("point number") << QString::number(central) << QString() << central;
    }

    void findingAPlaceCentresAndMarksIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, street);
        QFETCH(int, point);
        auto w = window();
        // Large enough that the map keeps room beside the finder and can centre what it marks.
        w->resize(1400, 900); // the map keeps its room beside the finder
        const TownGuide guide(editorMap().points);
        // Ctrl+F opens the finder. Focus reaches its search field through events, so this is
        // polled.
        QTest::keyClick(w.get(), Qt::Key_F, Qt::ControlModifier);
        auto *finder = w->findChild<PlaceFinder *>();
        QVERIFY(finder);
        QTRY_VERIFY(finder->searchField()->hasFocus());
        typeText(finder->searchField(), typed);
        // The top result names the street, or else the point's number, in either case.
        QVERIFY(finder->results()->count() > 0);
        QVERIFY2(finder->results()->item(0)->text().contains(street.isEmpty() ? QString::number(point) : street, Qt::CaseInsensitive),
                 qPrintable(finder->results()->item(0)->text()));
        // Down goes from the search field into the results, and Return takes the top one.
        QTest::keyClick(finder->searchField(), Qt::Key_Down);
        QVERIFY(finder->results()->hasFocus());
        QTest::keyClick(finder->results(), Qt::Key_Return);

        RouteMapView *map = mapView(*w);
        // One point for a landmark or a number, or every point along the street as the guide lists
        // them.
        const QList<int> marked = street.isEmpty() ? QList<int>{point} : guide.pointsAlong(street);
        QCOMPARE(map->markedPlace(), marked);
        // In view, and in the middle of it.
        const QRectF shown = map->mapToScene(map->viewport()->rect()).boundingRect();
        for (int p : marked)
            QVERIFY2(shown.contains(map->pointPosition(p)), qPrintable(QString::number(p)));
        if (street.isEmpty())
            QVERIFY(QLineF(shown.center(), map->pointPosition(point)).length() < 2 / map->zoom());
        // The list of a street's points appears only when a street was chosen.
        QCOMPARE(finder->streetPoints()->isVisible(), !street.isEmpty());
        if (street.isEmpty()) {
            QCOMPARE(finder->chosenText()->text(), guide.pointText(point));
            return;
        }
        // The street's points in order; one of them chosen marks it, keeping the street's list.
        QCOMPARE(finder->streetPoints()->count(), marked.size());
        for (qsizetype i = 0; i < marked.size(); ++i)
            QCOMPARE(finder->streetPoints()->item(int(i))->text(), guide.pointText(marked[i]));
        // Clicking the second point marks only that point, and the street's list stays open.
        const QRect second = finder->streetPoints()->visualItemRect(finder->streetPoints()->item(1));
        QTest::mouseClick(finder->streetPoints()->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(map->markedPlace(), QList<int>{marked[1]});
        QVERIFY(finder->streetPoints()->isVisible());
    }

    // A word that matches nothing gives one result that says so. Choosing it neither marks nor
    // scrolls.
    void aSearchThatFindsNothingSaysSoAndMarksNothing()
    {
        auto w = window();
        QTest::keyClick(w.get(), Qt::Key_F, Qt::ControlModifier);
        auto *finder = w->findChild<PlaceFinder *>();
        QTRY_VERIFY(finder->searchField()->hasFocus());
        typeText(finder->searchField(), QStringLiteral("жираф"));
        // The single result echoes the word that was typed.
        QCOMPARE(finder->results()->count(), 1);
        QVERIFY2(finder->results()->item(0)->text().contains(QStringLiteral("жираф")), qPrintable(finder->results()->item(0)->text()));
        // The scene point at the viewport's centre before Return, to show the map did not scroll.
        const QPointF before = mapView(*w)->mapToScene(mapView(*w)->viewport()->rect().center());
        QTest::keyClick(finder->searchField(), Qt::Key_Return);
        QVERIFY(mapView(*w)->markedPlace().isEmpty());
        QCOMPARE(mapView(*w)->mapToScene(mapView(*w)->viewport()->rect().center()), before);
        // The landmarks are listed whole beside the search, each one a way to its place.
        const TownGuide guide(editorMap().points);
        // Every landmark is listed, and a click on the first marks that landmark.
        QCOMPARE(finder->landmarks()->count(), guide.landmarks().size());
        QTest::mouseClick(finder->landmarks()->viewport(), Qt::LeftButton, {},
                          finder->landmarks()->visualItemRect(finder->landmarks()->item(0)).center());
        QCOMPARE(mapView(*w)->markedPlace(), QList<int>{guide.landmarks().first()});
    }

    // Notes show as a line passes its limit or takes a character it cannot save. The text is cut
    // or refused as each case calls for, and one Undo takes back the typing.
    void textsShowTheirLimitsWhileTyping()
    {
        auto w = window();
        QLineEdit *hint = hintField(*w, 2);
        QLabel *hintNote = note(*w, QStringLiteral("hintNote2"));
        hint->setFocus();
        // Select all, then Delete, empties the line.
        QTest::keyClick(hint, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(hint, Qt::Key_Delete);
        // Exactly the capacity draws no note.
        typeText(hint, QString(qsizetype(hintLineCapacity), u'ж'));
        QVERIFY(hintNote->isHidden());
        // One character more is still typed and kept in the quiz, and the note names the limit.
        typeText(hint, QStringLiteral("ы"));
        QCOMPARE(quiz(*w).texts().hint(1, 2), QString(qsizetype(hintLineCapacity), u'ж') + u'ы');
        QVERIFY(hintNote->isVisible());
        QVERIFY2(hintNote->text().contains(QString::number(hintLineCapacity)), qPrintable(hintNote->text()));

        // A character that Windows-1251 lacks is refused, named, and not typed.
        QTest::keyClick(hint, Qt::Key_Backspace);
        // Ā (U+0100) has no Windows-1251 code, so neither the field nor the quiz takes it.
        typeText(hint, QStringLiteral("Ā"));
        QCOMPARE(hint->text(), QString(qsizetype(hintLineCapacity), u'ж'));
        QCOMPARE(quiz(*w).texts().hint(1, 2), QString(qsizetype(hintLineCapacity), u'ж'));
        QVERIFY2(hintNote->text().contains(QStringLiteral("Ā")), qPrintable(hintNote->text()));

        // A single "&" is flagged with what the pupil sees.
        QLineEdit *text = questionField(*w);
        QLabel *textNote = note(*w, QStringLiteral("taskTextNote"));
        text->setFocus();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        // The note quotes the sentence with the lone & dropped, leaving two spaces between the
        // words.
        typeText(text, QStringLiteral("Дом & сад"));
        QVERIFY(textNote->isVisible());
        QVERIFY2(textNote->text().contains(QStringLiteral("“Дом  сад”")), qPrintable(textNote->text()));
        // Further edits: the text becomes "Дом & сад&". Left then Backspace deletes the "д" before
        // that last &, and End moves the cursor to the end.
        typeText(text, QStringLiteral("&"));
        QTest::keyClick(text, Qt::Key_Left);
        QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClick(text, Qt::Key_End);
        // Typing into one text undoes as one step, through the window's Undo.
        QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
        // A single Ctrl+Z after all the typing and deleting returns the bundled first question.
        QCOMPARE(quiz(*w).texts().questions[0], readQuizBytes(bundledQuizFiles()).texts.questions[0]);
    }

    // A refused character takes one space next to it along with it, so no double space is left.
    // The note names the character, and either the character to write instead or its code point.
    void aRefusedCharacterLeavesNoDoubleSpaceAndNamesAStandIn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        // "театр → вокзал" loses the arrow and one of its spaces, leaving "театр вокзал".
        QTest::newRow("arrow between spaces") << "театр → вокзал" << "театр вокзал" << "“→” (write “-” instead)";
        QTest::newRow("arrow, then its stand-in") << "театр →- вокзал" << "театр - вокзал" << "“→” (write “-” instead)";
        QTest::newRow("arrow without spaces") << "театр→вокзал" << "театрвокзал" << "“→” (write “-” instead)";
        // A double space the teacher typed herself is kept. The message is matched only as far as
        // the quoted arrow.
        QTest::newRow("space typed later elsewhere") << "а → б  в" << "а б  в" << "“→”";
        // The letter goes, and the space after it stays because there is no space before it: "Ā б"
        // becomes " б".
        QTest::newRow("letter with no stand-in") << "Ā б" << " б" << "“Ā” (U+0100)";
        QTest::newRow("lower-case letter named as it is") << "ā" << "" << "“ā” (U+0101)";
    }

    // The question field is emptied first, so the kept text is all that typing leaves.
    void aRefusedCharacterLeavesNoDoubleSpaceAndNamesAStandIn()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        auto w = window();
        QLineEdit *text = questionField(*w);
        text->setFocus();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Delete);
        typeText(text, typed);
        // The field and the quiz hold the same text, so the refused character never reached the
        // quiz.
        QCOMPARE(text->text(), kept);
        QCOMPARE(quiz(*w).texts().questions[0], kept);
        QVERIFY2(note(*w, QStringLiteral("taskTextNote"))->isVisible() && note(*w, QStringLiteral("taskTextNote"))->text().contains(message),
                 qPrintable(note(*w, QStringLiteral("taskTextNote"))->text()));
    }

    // At a school screen's size every bundled question fits its field. Notes appearing under the
    // fields move none of them.
    void theTaskSentenceShowsWholeAndNotesMoveNoField()
    {
        auto w = window();
        // On a common school screen of 1366 × 768 pixels at 96 dpi, larger at more dpi.
        const int dpi = w->logicalDpiY();
        // Scaled by dpi: at 144 dpi, for example, the window is 2049 × 1152.
        w->resize(1366 * dpi / 96, 768 * dpi / 96);
        // Lets the layouts take the new size before the widths are measured.
        QCoreApplication::processEvents();
        // Every bundled task's sentence fits its field.
        QLineEdit *text = questionField(*w);
        for (const QString &question : quiz(*w).texts().questions)
            QVERIFY2(text->fontMetrics().horizontalAdvance(question) < text->contentsRect().width() - 8, qPrintable(question));

        QList<QPoint> before;
        // The top-left corners of the question field and of each hint field, in window
        // coordinates.
        const auto places = [&] {
            QList<QPoint> at{text->mapTo(w.get(), QPoint())};
            for (int line = 1; line <= hintLinesPerTask; ++line)
                at << hintField(*w, line)->mapTo(w.get(), QPoint());
            return at;
        };
        before = places();
        // The arrow is refused and the lone & is flagged, so the task text shows its note.
        typeText(text, QStringLiteral("→&"));
        typeText(hintField(*w, 1), QStringLiteral("Ā"));
        // A line one character too long: its note takes the two lines kept for it.
        hintField(*w, 2)->setFocus();
        QTest::keyClick(hintField(*w, 2), Qt::Key_A, Qt::ControlModifier);
        typeText(hintField(*w, 2), QString(qsizetype(hintLineCapacity) + 1, u'ж'));
        QVERIFY(note(*w, QStringLiteral("taskTextNote"))->isVisible());
        QVERIFY(note(*w, QStringLiteral("hintNote1"))->isVisible());
        QVERIFY(note(*w, QStringLiteral("hintNote2"))->isVisible());
        QCoreApplication::processEvents(); // the layouts settle
        // With all three notes showing, no field has moved, since each note fills room kept for
        // it.
        QCOMPARE(places(), before);
        // The status line was there before its first message.
        QVERIFY(w->statusBar()->isVisible());
    }

    // The preview shows task 2's hint in the dialog the pupil sees, titled as the pupil's program
    // titles it.
    void theHintIsPreviewedInThePupilsDialog()
    {
        auto w = window();
        chooseTask(*w, 2);
        QString caption;
        ModalWatch watch([&](QWidget *modal) {
            caption = modal->windowTitle();
            QVERIFY(qobject_cast<MessageDialog *>(modal));
            // Escape closes it, so leftOpen() can confirm nothing stays open.
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("hintPreview")), Qt::LeftButton);
        QCOMPARE(watch.seen(), 1);
        QCOMPARE(caption, QStringLiteral("Information"));
        QCOMPARE(watch.leftOpen(), 0);
    }

    // Saving writes the bundled quiz back byte for byte. An edited task reads back through the
    // pupil's loader as the editor holds it.
    void savedQuizReadsBackAsThePupilGetsIt()
    {
        QuizFolder folder;
        copyBundledInto(folder);
        auto w = window();
        QVERIFY(w->openFolder(folder.path()));
        // Untouched: Ctrl+S writes the bundled files byte for byte.
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        for (const char *name : {"vopr.txt", "pods.txt", "ob.txt"})
            QCOMPARE(readBytes(folder.filePath(QStringLiteral("mapo/") + name)), bundledFile(QString::fromLatin1(name)));

        // Task 4 shows up at index 4 of the pupil's tables, which are counted from 1.
        chooseTask(*w, 4);
        QLineEdit *text = questionField(*w);
        text->setFocus();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        // «», — and Cyrillic all exist in Windows-1251, so saving refuses nothing.
        typeText(text, QStringLiteral("Новая задача: от «Почты» — к вокзалу"));
        // Three points in a row. Clicking the ends fills in the middle.
        const QList<int> run = streetRun(editorMap().points, 3);
        routeList(*w)->setFocus();
        deleteEveryRoutePoint(*w);
        clickPoint(*w, run.first());
        clickPoint(*w, run.last());
        QVERIFY(w->isWindowModified());
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        // Saving clears the modified mark.
        QVERIFY(!w->isWindowModified());

        QuizState loaded;
        // loadQuiz gives a value that tests false when it reads the folder without error.
        QVERIFY(!loadQuiz(loaded, folder.root()));
        QVERIFY(loaded == pupilState(quiz(*w).texts()));
        // Questions are stored as Windows-1251 bytes. Refuse returns an empty optional only for
        // characters the code page lacks, and this text has none.
        QCOMPARE(loaded.Questions[4], toCp1251(QStringLiteral("Новая задача: от «Почты» — к вокзалу"), Unencodable::Refuse).value().toStdString());
        // Route slots count from 1: run[0], run[1] and run[2] fill slots 1 to 3, and slot 4 holds
        // 0 after the last point.
        QCOMPARE(loaded.AnswerTable[4][3], run[2]);
        QCOMPARE(loaded.AnswerTable[4][4], 0);
    }

    // Files rewritten as UTF-8 with LF line ends are read as the same quiz. A notice shows until
    // Ctrl+S writes them back as the bundled Windows-1251 CR LF bytes.
    void aUtf8LfCopyIsSavedAsWindows1251CrLf()
    {
        QuizFolder folder;
        for (const char *name : {"vopr.txt", "pods.txt", "ob.txt"})
            folder.write(QString::fromLatin1(name),
                         fromCp1251(bundledFile(QString::fromLatin1(name)).toStdString()).replace("\r\n", "\n").toUtf8());
        auto w = window();
        QVERIFY(w->openFolder(folder.path()));
        QVERIFY(note(*w, QStringLiteral("readingNotice"))->isVisible());
        QVERIFY2(note(*w, QStringLiteral("readingNotice"))->text().contains(QStringLiteral("Windows-1251")), qPrintable(note(*w, QStringLiteral("readingNotice"))->text()));
        QCOMPARE(quiz(*w).texts(), readQuizBytes(bundledQuizFiles()).texts);
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        for (const char *name : {"vopr.txt", "pods.txt", "ob.txt"})
            QCOMPARE(readBytes(folder.filePath(QStringLiteral("mapo/") + name)), bundledFile(QString::fromLatin1(name)));
        // The notice is gone once the files are in the form it announced.
        QVERIFY(note(*w, QStringLiteral("readingNotice"))->isHidden());
    }

    // A folder with no quiz files gives one message, answered OK. The window keeps the quiz it
    // had.
    void anUnreadableFolderChangesNothing()
    {
        QuizFolder folder(QuizFolder::Nothing);
        auto w = window();
        // An edit that must survive the failed open.
        quiz(*w).setQuestion(1, QStringLiteral("kept"));
        ModalWatch watch([](QWidget *modal) { press(modal, QMessageBox::Ok); });
        QVERIFY(!w->openFolder(folder.path()));
        QCOMPARE(watch.seen(), 1);
        QCOMPARE(quiz(*w).texts().questions[0], QStringLiteral("kept"));
    }

    // Closing with changes asks. Cancel keeps the window open, and Discard closes it without
    // writing to disk.
    void closingWithUnsavedChangesAsks()
    {
        QuizFolder folder;
        copyBundledInto(folder);
        auto w = window();
        QVERIFY(w->openFolder(folder.path()));
        quiz(*w).setHint(1, 1, QStringLiteral("изменено"));
        // Captured by reference, so setting it between the two closes changes which button the
        // watch presses.
        QMessageBox::StandardButton answer = QMessageBox::Cancel;
        ModalWatch watch([&](QWidget *modal) { press(modal, answer); });
        w->close();
        QCOMPARE(watch.seen(), 1);
        QVERIFY(w->isVisible());
        answer = QMessageBox::Discard;
        w->close();
        QCOMPARE(watch.seen(), 2);
        QVERIFY(!w->isVisible());
        // The file on disk is still the bundled one after Discard.
        QCOMPARE(readBytes(folder.filePath("mapo/pods.txt")), bundledFile("pods.txt"));
    }

    // Started again on the quiz folder, or on its mapo folder as a file manager's action gives it.
    void aRecoveryCopyIsOfferedAfterACrash_data()
    {
        // Empty means the quiz folder itself; "mapo" means the subfolder that holds the files.
        QTest::addColumn<QString>("reopened");
        QTest::newRow("quiz folder") << "";
        QTest::newRow("its mapo folder") << "mapo";
    }

    // A window dropped without closing leaves its recovery copy. A new window that opens the same
    // quiz offers the copy, restores it on Yes, and the copy is deleted once the quiz is saved.
    void aRecoveryCopyIsOfferedAfterACrash()
    {
        QFETCH(QString, reopened);
        QuizFolder folder;
        copyBundledInto(folder);
        QuizTexts edited;
        {
            auto w = window();
            QVERIFY(w->openFolder(folder.path()));
            questionField(*w)->setFocus();
            typeText(questionField(*w), QStringLiteral(" и обратно"));
            edited = quiz(*w).texts();
            // Writes the copy at once rather than waiting for the window's timer.
            w->writeRecoveryNow();
            // Gone without a close, as a crash leaves it.
        }
        // Exactly one copy, since init() emptied the folder.
        QCOMPARE(RecoveryStore(m_recovery.path()).copies().size(), 1);
        auto w = window();
        // Either path must lead to the same copy.
        const QString given = reopened.isEmpty() ? folder.path() : folder.filePath(reopened);
        QVERIFY(w->openFolder(given));
        ModalWatch watch([](QWidget *modal) { press(modal, QMessageBox::Yes); });
        w->offerRecovery(given);
        QCOMPARE(watch.seen(), 1);
        // The restored texts are the edited ones, and they count as unsaved.
        QVERIFY(quiz(*w).texts() == edited);
        QVERIFY(w->isWindowModified());
        QVERIFY(w->save());
        // Saving removes the copy.
        QCOMPARE(RecoveryStore(m_recovery.path()).copies().size(), 0);
        // The added words reach vopr.txt as Windows-1251 bytes.
        QVERIFY(readBytes(folder.filePath("mapo/vopr.txt")).contains(toCp1251(QStringLiteral(" и обратно"), Unencodable::Refuse).value()));
    }

    // The last quiz opened comes back at the next start, and the File menu lists recent quizzes
    // newest first. A folder deleted since is dropped from the list.
    void herLastQuizOpensAgainAfterARestart()
    {
        // On the heap, so that reset() can delete its folder halfway through the test.
        auto first = std::make_unique<QuizFolder>();
        QuizFolder second;
        copyBundledInto(*first);
        copyBundledInto(second);
        {
            auto w = window();
            QVERIFY(w->openFolder(first->path()));
            // Opened last, so it is the newest entry.
            QVERIFY(w->openFolder(second.path()));
        }
        // On disk, where the next start of the editor reads it.
        QVERIFY(QFile::exists(QDir(m_config).filePath(QCoreApplication::applicationName() + QStringLiteral(".conf"))));
        {
            EditorWindow w(editorMap(), m_recovery.path());
            QVERIFY(w.openLastQuiz());
            QVERIFY2(w.windowTitle().contains(QFileInfo(second.path()).fileName()), qPrintable(w.windowTitle()));
            // The start folder is the one that contains the last quiz.
            QCOMPARE(RecentQuizzes().startFolder(), QFileInfo(second.path()).absolutePath());
            // The File menu lists both, newest first; its second entry opens the first quiz.
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            auto *recent = w.findChild<QMenu *>(QStringLiteral("recentMenu"));
            QVERIFY(recent);
            // Shown as a popup so that key presses reach the menu.
            recent->popup(w.mapToGlobal(QPoint(20, 20)));
            QTRY_VERIFY(recent->isVisible());
            QStringList listed;
            for (QAction *a : recent->actions())
                listed << a->data().toString();
            // Each entry carries its folder's absolute path as data, newest first.
            QCOMPARE(listed, (QStringList{QFileInfo(second.path()).absoluteFilePath(), QFileInfo(first->path()).absoluteFilePath()}));
            // Key 2 picks the second entry. The new title comes through events, so it is polled.
            QTest::keyClick(recent, Qt::Key_2);
            QTRY_VERIFY2(w.windowTitle().contains(QFileInfo(first->path()).fileName()), qPrintable(w.windowTitle()));
        }
        // A quiz folder gone since is left out: the one before it opens.
        const QString gone = QFileInfo(first->path()).fileName();
        // Deletes the first quiz's folder from disk.
        first.reset();
        EditorWindow w(editorMap(), m_recovery.path());
        QVERIFY(w.openLastQuiz());
        QVERIFY2(w.windowTitle().contains(QFileInfo(second.path()).fileName()) && !w.windowTitle().contains(gone),
                 qPrintable(w.windowTitle()));
        // The deleted folder is also gone from the stored list.
        QCOMPARE(RecentQuizzes().folders(), QStringList{QFileInfo(second.path()).absoluteFilePath()});
    }

    // Ctrl+N asks about unsaved changes. Discard gives an empty, unmodified quiz, and the separate
    // action brings back the bundled copy.
    void aNewQuizIsBlankOrTheBundledCopy()
    {
        auto w = window();
        quiz(*w).setQuestion(3, QStringLiteral("kept?"));
        ModalWatch watch([](QWidget *modal) { press(modal, QMessageBox::Discard); });
        QTest::keyClick(w.get(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(watch.seen(), 1);
        QCOMPARE(quiz(*w).texts(), QuizTexts());
        QVERIFY(!w->isWindowModified());
        QVERIFY2(w->windowTitle().startsWith(QStringLiteral("new quiz")), qPrintable(w->windowTitle()));
        // An action found by name, triggered directly instead of through the menu.
        w->findChild<QAction *>(QStringLiteral("newBundled"))->trigger();
        QCOMPARE(quiz(*w).texts(), readQuizBytes(bundledQuizFiles()).texts);
    }

    // Printing to a PDF gives a worksheet page and an answer page for each task. The last task is
    // emptied, so it prints neither.
    void worksheetsAndAnswerKeyAsPdf()
    {
        auto w = window();
        // Both the question and the route of the last task are cleared.
        quiz(*w).setQuestion(taskCount, QString());
        quiz(*w).setRoute(taskCount, {}, QStringLiteral("empty"));
        QTemporaryDir out;
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath("quiz.pdf"));
        QVERIFY(w->printQuiz(printer));
        const QByteArray pdf = readBytes(out.filePath("quiz.pdf"));
        QVERIFY(pdf.startsWith("%PDF"));
        // All tasks but the emptied last: a worksheet and an answer page each.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {out.filePath("quiz.pdf")});
        QVERIFY2(info.waitForFinished(), "pdfinfo (poppler-utils) did not run");
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromLatin1(info.readAll()));
        QVERIFY(pages.hasMatch());
        // For example, with 10 tasks the file holds 18 pages.
        QCOMPARE(pages.captured(1).toInt(), 2 * (taskCount - 1));
    }
};

// Creates the application and runs each private slot in turn, calling init() before each test
// function.
QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
