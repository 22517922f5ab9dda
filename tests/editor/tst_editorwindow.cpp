// The editor's window through real mouse and key events.
#include "editorfixture.h"

#include "support/modalwatch.h"

#include "text/cp1251.h"
#include "widgets/messagedialog.h"
#include "mappoints/townguide.h"
#include "quiz/loader.h"

#include <QAccessible>
#include <QComboBox>
#include <QGraphicsItem>
#include <QLabel>
#include <QLineEdit>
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
    for (auto start = map.joins.begin(); start != map.joins.end(); ++start) {
        QList<int> run{start.key().first, start.key().second};
        const QString street = start.value();
        while (run.size() < length) {
            int next = 0;
            for (auto j = map.joins.begin(); j != map.joins.end(); ++j)
                if (j.key().first == run.last() && j.value() == street && !run.contains(j.key().second)) {
                    next = j.key().second;
                    break;
                }
            if (!next)
                break;
            run << next;
        }
        if (run.size() == length && (length == 2 || !map.joins.contains({run.first(), run.last()})))
            return run;
    }
    return {};
}

// Presses the button of a message box whose role is `role`.
void press(QWidget *modal, QMessageBox::StandardButton which)
{
    auto *box = qobject_cast<QMessageBox *>(modal);
    QVERIFY(box);
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

} // namespace

class TestEditorWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_recovery;

    std::unique_ptr<EditorWindow> window()
    {
        auto w = std::make_unique<EditorWindow>(editorMap(), m_recovery.path());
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
        const QByteArray expected = qgetenv("EDITOR_TEST_DPI");
        QVERIFY2(!expected.isEmpty(), "EDITOR_TEST_DPI names the dpi this run is for");
        auto w = window();
        QCOMPARE(w->logicalDpiY(), expected.toInt());
        QCOMPARE(questionField(*w)->logicalDpiY(), expected.toInt());
    }

    void init() { QDir(m_recovery.path()).removeRecursively(); }

    void clicksAlongAStreetInsertTheCrossingsAndUndo()
    {
        QuizFolder folder;
        copyBundledInto(folder);
        auto w = window();
        QVERIFY(w->openFolder(folder.path()));
        const QList<int> run = streetRun(editorMap().points, 4);
        QVERIFY(!run.isEmpty());
        chooseTask(*w, 3);
        const QList<int> before = quiz(*w).texts().routes[2];
        routeList(*w)->setFocus();
        deleteEveryRoutePoint(*w);
        QVERIFY(quiz(*w).texts().routes[2].isEmpty());

        // Hovering a point tells its number, kind and streets, as the point list has them.
        const MapPoint &first = editorMap().points.points.value(run.first());
        mapView(*w)->centerOn(first.pos);
        QGraphicsItem *hit = mapView(*w)->itemAt(mapView(*w)->mapFromScene(first.pos));
        QVERIFY(hit);
        QCOMPARE(hit->toolTip(), QStringLiteral("%1 — %2: %3").arg(first.number).arg(first.name, first.streets.join(", ")));

        clickPoint(*w, run.first());
        clickPoint(*w, run.last());
        QCOMPARE(quiz(*w).texts().routes[2], run);
        QCOMPARE(mapView(*w)->route(), run);
        QCOMPARE(routeRows(*w), run.size());
        QVERIFY(routeRow(*w, 1).contains(QString::number(run[1])));
        QVERIFY(w->isWindowModified());

        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(quiz(*w).texts().routes[2], run.mid(0, 1));
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(quiz(*w).texts().routes[2], run);
        // The route list reorders by keyboard.
        routeList(*w)->setFocus();
        routeList(*w)->setCurrentIndex(routeList(*w)->model()->index(3, 0));
        QTest::keyClick(routeList(*w), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(quiz(*w).texts().routes[2], (QList<int>{run[0], run[1], run[3], run[2]}));
        QCOMPARE(routeList(*w)->currentIndex().row(), 2);
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(quiz(*w).texts().routes[2], run);
        for (int i = 0; i < before.size() + 2; ++i)
            QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(quiz(*w).texts().routes[2], before);
        QVERIFY(!w->isWindowModified());
    }

    void aRouteStepNoStreetJoinsIsListedAndLeadsThere()
    {
        auto w = window();
        // Two points that no street joins and that share no street: never filled in between.
        const PointMap &map = editorMap().points;
        int a = 0, b = 0;
        for (auto p = map.points.begin(); p != map.points.end() && !b; ++p)
            for (auto q = map.points.begin(); q != map.points.end(); ++q) {
                const QStringList &s = q->streets;
                if (p->number != q->number && !map.joins.contains({p->number, q->number})
                    && std::none_of(p->streets.begin(), p->streets.end(), [&](const QString &x) { return s.contains(x); })) {
                    a = p->number, b = q->number;
                    break;
                }
            }
        QVERIFY(b);
        chooseTask(*w, 2);
        quiz(*w).setRoute(2, {a}, QStringLiteral("start"));
        clickPoint(*w, b);
        QCOMPARE(quiz(*w).texts().routes[1], (QList<int>{a, b}));
        QVERIFY(routeRow(*w, 1).contains(QString::number(a)));
        // Checked in memory a moment after the change, and placed at the step.
        QListView *findings = findingsList(*w);
        const auto finding = [&] {
            for (int i = 0; i < findings->model()->rowCount(); ++i)
                if (const QModelIndex row = findings->model()->index(i, 0);
                    row.data().toString().contains(QStringLiteral("Task 2, route point 2: "))
                    && row.data().toString().contains(QStringLiteral("%1 and %2").arg(a).arg(b)))
                    return row;
            return QModelIndex();
        };
        QTRY_VERIFY(finding().isValid());
        const QModelIndex found = finding();
        chooseTask(*w, 7);
        QTest::mouseClick(findings->viewport(), Qt::LeftButton, {}, findings->visualRect(found).center());
        QCOMPARE(currentTask(*w), 2);
        QCOMPARE(routeList(*w)->currentIndex().row(), 1);
        QVERIFY(routeList(*w)->hasFocus());
    }

    // A teacher who cannot see the map walks it by its keys and builds the route with Enter;
    // the map's accessible name says what each key found.
    void theMapIsWalkedAndTheRouteBuiltByKeys()
    {
        auto w = window();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const TownGuide town(editorMap().points);
        // A point with a street leaving it by an arrow, and a direction with none.
        int from = 0;
        GuideExit exit;
        std::optional<Compass> none;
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
            none.reset();
        }
        QVERIFY(from);
        const auto arrow = [](Compass c) {
            return c == Compass::North ? Qt::Key_Up : c == Compass::East ? Qt::Key_Right : c == Compass::South ? Qt::Key_Down : Qt::Key_Left;
        };
        chooseTask(*w, 5);
        routeList(*w)->setFocus();
        deleteEveryRoutePoint(*w);

        QTest::keyClick(w.get(), Qt::Key_M, Qt::ControlModifier);
        RouteMapView *map = mapView(*w);
        QTRY_VERIFY(map->hasFocus());
        const auto spoken = [&] { return QAccessible::queryAccessibleInterface(map)->text(QAccessible::Name).trimmed(); };
        QTest::keyClicks(map, QString::number(from));
        QTest::keyClick(map, Qt::Key_Return);
        QCOMPARE(spoken(), town.pointText(from));
        QCOMPARE(QAccessible::queryAccessibleInterface(map)->text(QAccessible::Description), town.exitsText(from));
        QTest::keyClick(map, arrow(*none));
        QCOMPARE(spoken(), town.stepText(from, *none));
        QTest::keyClick(map, Qt::Key_Return);
        QCOMPARE(quiz(*w).texts().routes[4], QList<int>{from});
        QVERIFY2(spoken().startsWith(QString::number(from)), qPrintable(spoken()));

        QTest::keyClick(map, arrow(exit.direction));
        QCOMPARE(spoken(), town.stepText(from, exit.direction));
        QTest::keyClick(map, Qt::Key_Enter);
        QCOMPARE(quiz(*w).texts().routes[4], (QList<int>{from, exit.to}));
        QCOMPARE(routeRows(*w), 2);
        QTest::keyClick(map, Qt::Key_F9);
        QCOMPARE(spoken(), town.walkText({from, exit.to}));

        // F7 lists the landmarks; the one chosen becomes the current point.
        const QList<int> landmarks = town.landmarks();
        QVERIFY(landmarks.size() > 1);
        ModalWatch watch([](QWidget *modal) {
            auto *combo = modal->findChild<QComboBox *>();
            QVERIFY(combo);
            QTest::keyClick(combo, Qt::Key_End);
            QTest::keyClick(modal, Qt::Key_Return);
        });
        QTest::keyClick(map, Qt::Key_F7);
        QCOMPARE(watch.seen(), 1);
        QCOMPARE(spoken(), town.pointText(landmarks.last()));
        QCOMPARE(watch.leftOpen(), 0);
    }

    // By ear: every stop of the Tab chain has a name; a hint field is named by its number, once,
    // and says its length and its notes; a task is read whole.
    void aScreenReaderHearsEachFieldOnceByItsName()
    {
        auto w = window();
        QWidget *stop = w->nextInFocusChain();
        for (int i = 0; i < 200 && stop != w.get(); ++i, stop = stop->nextInFocusChain())
            if ((stop->focusPolicy() & Qt::TabFocus) && stop->isVisibleTo(w.get()) && !stop->focusProxy())
                QVERIFY2(!QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Name).isEmpty(),
                         qPrintable(QStringLiteral("%1 in %2").arg(QString::fromLatin1(stop->metaObject()->className()), QString::fromLatin1(stop->parentWidget()->metaObject()->className()))));

        QLineEdit *hint = hintField(*w, 3);
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(hint);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Hint line 3"));
        QVERIFY2(field->text(QAccessible::Description).startsWith(QStringLiteral("%1 of %2").arg(hint->text().size()).arg(hintLineCapacity)),
                 qPrintable(field->text(QAccessible::Description)));
        const auto labels = field->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->text(QAccessible::Name), field->text(QAccessible::Name));
        hint->setFocus();
        typeText(hint, QString(qsizetype(hintLineCapacity), u'x'));
        QVERIFY2(field->text(QAccessible::Description).contains(QStringLiteral("Too long")), qPrintable(field->text(QAccessible::Description)));

        QAccessibleInterface *text = QAccessible::queryAccessibleInterface(questionField(*w));
        QCOMPARE(text->relations(QAccessible::Label).size(), 1);
        QVERIFY2(text->text(QAccessible::Description).contains(QStringLiteral("Fits the pupil's task line")),
                 qPrintable(text->text(QAccessible::Description)));

        const QString longest = [&] {
            QString l;
            for (const QString &q : quiz(*w).texts().questions)
                l = q.size() > l.size() ? q : l;
            return l;
        }();
        QVERIFY(longest.size() > 40);
        const int task = int(quiz(*w).texts().questions.indexOf(longest));
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(taskList(*w));
        bool whole = false;
        for (int i = 0; i < list->childCount(); ++i)
            whole |= list->child(i)->text(QAccessible::Name).contains(longest)
                && list->child(i)->text(QAccessible::Name).startsWith(QStringLiteral("%1. ").arg(task + 1));
        QVERIFY(whole);
    }

    // A character saving would refuse is a finding of its own field, and leads there.
    void aCharacterWindows1251LacksLeadsToItsHintLine()
    {
        auto w = window();
        quiz(*w).setHint(3, 4, QStringLiteral("Ā"));
        QAbstractItemModel *findings = findingsList(*w)->model();
        QTRY_VERIFY(findings->index(0, 0).data().toString().startsWith(QStringLiteral("Task 3, hint line 4: characters")));
        QVERIFY(findings->index(0, 0).data().toString().endsWith(QStringLiteral("Ā")));
        findingsList(*w)->setFocus();
        findingsList(*w)->setCurrentIndex(findings->index(0, 0));
        QTest::keyClick(findingsList(*w), Qt::Key_Return);
        QCOMPARE(currentTask(*w), 3);
        QVERIFY(hintField(*w, 4)->hasFocus());
    }

    void aSeventeenthPointIsRefused()
    {
        auto w = window();
        const QList<int> run = streetRun(editorMap().points, 2);
        QList<int> full;
        for (const MapPoint &p : editorMap().points.points)
            if (full.size() < routeLength && p.number != run[1])
                full << p.number;
        full.last() = run[0];
        quiz(*w).setRoute(1, full, QStringLiteral("full"));
        QString message;
        ModalWatch watch([&](QWidget *modal) {
            message = qobject_cast<QMessageBox *>(modal) ? qobject_cast<QMessageBox *>(modal)->text() : QString();
            press(modal, QMessageBox::Ok);
        });
        clickPoint(*w, run[1]);
        QTRY_COMPARE(watch.seen(), 1);
        QVERIFY2(message.contains(QString::number(routeLength)) && message.contains(QString::number(routeLength + 1)),
                 qPrintable(message));
        QCOMPARE(quiz(*w).texts().routes[0], full);
        QCOMPARE(watch.leftOpen(), 0);
    }

    void clickingARoutePointOffersToRemoveIt()
    {
        auto w = window();
        const QList<int> route = quiz(*w).texts().routes[0];
        QVERIFY(route.size() >= 2);
        ModalWatch watch([](QWidget *modal) { press(modal, QMessageBox::Yes); });
        clickPoint(*w, route[1]);
        QTRY_COMPARE(watch.seen(), 1);
        QCOMPARE(quiz(*w).texts().routes[0], QList<int>(route).mid(0, 1) + route.mid(2));
    }

    void textsShowTheirLimitsWhileTyping()
    {
        auto w = window();
        QLineEdit *hint = hintField(*w, 2);
        QLabel *hintNote = note(*w, QStringLiteral("hintNote2"));
        hint->setFocus();
        QTest::keyClick(hint, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(hint, Qt::Key_Delete);
        typeText(hint, QString(qsizetype(hintLineCapacity), u'ж'));
        QVERIFY(hintNote->isHidden());
        typeText(hint, QStringLiteral("ы"));
        QCOMPARE(quiz(*w).texts().hint(1, 2), QString(qsizetype(hintLineCapacity), u'ж') + u'ы');
        QVERIFY(hintNote->isVisible());
        QVERIFY2(hintNote->text().contains(QString::number(hintLineCapacity)), qPrintable(hintNote->text()));

        // A character that Windows-1251 lacks is refused, named, and not typed.
        QTest::keyClick(hint, Qt::Key_Backspace);
        typeText(hint, QStringLiteral("Ā"));
        QCOMPARE(hint->text(), QString(qsizetype(hintLineCapacity), u'ж'));
        QCOMPARE(quiz(*w).texts().hint(1, 2), QString(qsizetype(hintLineCapacity), u'ж'));
        QVERIFY2(hintNote->text().contains(QStringLiteral("Ā")), qPrintable(hintNote->text()));

        // A single "&" is flagged with what the pupil sees.
        QLineEdit *text = questionField(*w);
        QLabel *textNote = note(*w, QStringLiteral("taskTextNote"));
        text->setFocus();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        typeText(text, QStringLiteral("Дом & сад"));
        QVERIFY(textNote->isVisible());
        QVERIFY2(textNote->text().contains(QStringLiteral("“Дом  сад”")), qPrintable(textNote->text()));
        typeText(text, QStringLiteral("&"));
        QTest::keyClick(text, Qt::Key_Left);
        QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClick(text, Qt::Key_End);
        // Typing into one text undoes as one step, through the window's Undo.
        QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(quiz(*w).texts().questions[0], readQuizBytes(bundledQuizFiles()).texts.questions[0]);
    }

    void theHintIsPreviewedInThePupilsDialog()
    {
        auto w = window();
        chooseTask(*w, 2);
        QString caption;
        ModalWatch watch([&](QWidget *modal) {
            caption = modal->windowTitle();
            QVERIFY(qobject_cast<MessageDialog *>(modal));
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("hintPreview")), Qt::LeftButton);
        QCOMPARE(watch.seen(), 1);
        QCOMPARE(caption, QStringLiteral("Information"));
        QCOMPARE(watch.leftOpen(), 0);
    }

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

        chooseTask(*w, 4);
        QLineEdit *text = questionField(*w);
        text->setFocus();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        typeText(text, QStringLiteral("Новая задача: от «Почты» — к вокзалу"));
        const QList<int> run = streetRun(editorMap().points, 3);
        routeList(*w)->setFocus();
        deleteEveryRoutePoint(*w);
        clickPoint(*w, run.first());
        clickPoint(*w, run.last());
        QVERIFY(w->isWindowModified());
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!w->isWindowModified());

        QuizState loaded;
        QVERIFY(!loadQuiz(loaded, folder.root()));
        QVERIFY(loaded == pupilState(quiz(*w).texts()));
        QCOMPARE(loaded.Questions[4], toCp1251(QStringLiteral("Новая задача: от «Почты» — к вокзалу"), Unencodable::Refuse).value().toStdString());
        QCOMPARE(loaded.AnswerTable[4][3], run[2]);
        QCOMPARE(loaded.AnswerTable[4][4], 0);
    }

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
        QVERIFY(note(*w, QStringLiteral("readingNotice"))->isHidden());
    }

    void anUnreadableFolderChangesNothing()
    {
        QuizFolder folder(QuizFolder::Nothing);
        auto w = window();
        quiz(*w).setQuestion(1, QStringLiteral("kept"));
        ModalWatch watch([](QWidget *modal) { press(modal, QMessageBox::Ok); });
        QVERIFY(!w->openFolder(folder.path()));
        QCOMPARE(watch.seen(), 1);
        QCOMPARE(quiz(*w).texts().questions[0], QStringLiteral("kept"));
    }

    void closingWithUnsavedChangesAsks()
    {
        QuizFolder folder;
        copyBundledInto(folder);
        auto w = window();
        QVERIFY(w->openFolder(folder.path()));
        quiz(*w).setHint(1, 1, QStringLiteral("изменено"));
        QMessageBox::StandardButton answer = QMessageBox::Cancel;
        ModalWatch watch([&](QWidget *modal) { press(modal, answer); });
        w->close();
        QCOMPARE(watch.seen(), 1);
        QVERIFY(w->isVisible());
        answer = QMessageBox::Discard;
        w->close();
        QCOMPARE(watch.seen(), 2);
        QVERIFY(!w->isVisible());
        QCOMPARE(readBytes(folder.filePath("mapo/pods.txt")), bundledFile("pods.txt"));
    }

    void aRecoveryCopyIsOfferedAfterACrash()
    {
        QuizFolder folder;
        copyBundledInto(folder);
        QuizTexts edited;
        {
            auto w = window();
            QVERIFY(w->openFolder(folder.path()));
            questionField(*w)->setFocus();
            typeText(questionField(*w), QStringLiteral(" и обратно"));
            edited = quiz(*w).texts();
            w->writeRecoveryNow();
            // Gone without a close, as a crash leaves it.
        }
        QCOMPARE(RecoveryStore(m_recovery.path()).copies().size(), 1);
        auto w = window();
        QVERIFY(w->openFolder(folder.path()));
        ModalWatch watch([](QWidget *modal) { press(modal, QMessageBox::Yes); });
        w->offerRecovery(folder.path());
        QCOMPARE(watch.seen(), 1);
        QVERIFY(quiz(*w).texts() == edited);
        QVERIFY(w->isWindowModified());
        QVERIFY(w->save());
        QCOMPARE(RecoveryStore(m_recovery.path()).copies().size(), 0);
        QVERIFY(readBytes(folder.filePath("mapo/vopr.txt")).contains(toCp1251(QStringLiteral(" и обратно"), Unencodable::Refuse).value()));
    }

    void worksheetsAndAnswerKeyAsPdf()
    {
        auto w = window();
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
        QCOMPARE(pages.captured(1).toInt(), 2 * (taskCount - 1));
    }
};

QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
