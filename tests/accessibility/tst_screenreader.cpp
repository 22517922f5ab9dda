// What a screen reader learns from the widgets and the window, read through Qt's accessibility
// interfaces with the events they send caught on the way to the platform.
#include "support/formfixture.h"

#include "app/routerow.h"
#include "mapview/imagecontrol.h"
#include "mapview/scrollbox.h"
#include "text/cp1251.h"
#include "widgets/announcement.h"
#include "widgets/bitbtn.h"
#include "widgets/introducecontrols.h"
#include "widgets/label.h"
#include "widgets/messagedialog.h"
#include "widgets/stringgrid.h"
#include "widgets/stringgridaccessible.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

struct Sent
{
    QAccessible::Event type;
    QAccessible::Role role;
    QAccessible::Role parentRole;
    QString name;
    QAccessible::Id id;
};

QList<Sent> sent;

void keep(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    if (!iface)
        return;
    QAccessibleInterface *parent = iface->parent();
    sent.append({event->type(), iface->role(), parent ? parent->role() : QAccessible::NoRole,
                 iface->text(QAccessible::Name), QAccessible::uniqueId(iface)});
}

QList<Sent> sentOf(QAccessible::Event type)
{
    QList<Sent> found;
    for (const Sent &s : std::as_const(sent))
        if (s.type == type)
            found.append(s);
    return found;
}

QList<QString> announcements()
{
    QList<QString> spoken;
    for (const Sent &s : sentOf(QAccessible::ObjectShow))
        if (s.role == QAccessible::Notification)
            spoken.append(s.name);
    return spoken;
}

// Without a window manager nothing activates a window by itself.
void showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

QString textOf(QAccessibleInterface *iface)
{
    QAccessibleTextInterface *text = iface->textInterface();
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
}

// A small quiz: task 1 goes 12, 5, 7.
const QString firstTask = QStringLiteral("От &школы до моста");
const QByteArray answers = "12 5 7 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n";

} // namespace

class TestScreenReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void labelReadsAsShown_data();
    void labelReadsAsShown();
    void captionChangeIsReported();
    void hintDialogIsAnAlertWithALabelForEachLine();
    void everyCellReadsItsText();
    void movingToACellGivesItTheReadersFocus_data();
    void movingToACellGivesItTheReadersFocus();
    void editorReadsAsItsCell();
    void onlyWhatLastHadTheReadersFocusReadsFocused();
    void controlThatAppearsIsANewObjectToReaders();
    void announcementComesAfterTheHandlerAsAStatusBarNotice();
    void laterAnnouncementReplacesAWaitingOne();
    void announcementWithFocusEndsWhereTheFocusIs_data();
    void announcementWithFocusEndsWhereTheFocusIs();
    void handlersAnnounceWhatTheyShow_data();
    void handlersAnnounceWhatTheyShow();
    void rowFilledByKeysIsSaidOnce();
    void buttonsOfferThePressAction();
    void withdrawnButtonRefusesItsPress_data();
    void withdrawnButtonRefusesItsPress();
    void hiddenTaskButtonCannotSkipATask();
    void mapReportsThePartItShows_data();
    void mapReportsThePartItShows();
};

void TestScreenReader::initTestCase()
{
    // Events reach the handler only once Qt has found the accessibility bus.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
    QAccessible::installUpdateHandler(keep);
}

void TestScreenReader::init()
{
    sent.clear();
}

void TestScreenReader::labelReadsAsShown_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("givenName");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("onScreen"); // what a reviewing reader reads
    QTest::newRow("mnemonic and double ampersand") << "&Школа && сад" << "" << int(QAccessible::StaticText) << "Школа & сад" << true;
    QTest::newRow("CR LF and lone CR start lines") << "один\r\nдва\rтри" << "" << int(QAccessible::StaticText) << "один\nдва\nтри" << true;
    QTest::newRow("caption wins over the given name") << "рядовой" << "Звание" << int(QAccessible::StaticText) << "рядовой" << true;
    QTest::newRow("empty caption reads the given name, off the screen") << "" << "Звание" << int(QAccessible::StaticText) << "Звание" << false;
    QTest::newRow("empty and unnamed is blank space") << "" << "" << int(QAccessible::Whitespace) << "" << false;
}

void TestScreenReader::labelReadsAsShown()
{
    QFETCH(QString, caption);
    QFETCH(QString, givenName);
    Label label;
    label.setCaption(caption);
    label.setAccessibleName(givenName);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&label);
    QVERIFY(iface);
    QTEST(int(iface->role()), "role");
    QTEST(iface->text(QAccessible::Name), "name");
    label.show();
    QTEST(!iface->state().invisible, "onScreen");
}

// A reader keeps the names it has read; a new caption must tell it that the name is stale.
void TestScreenReader::captionChangeIsReported()
{
    Label label;
    label.setAccessibleName(QStringLiteral("Звание"));
    sent.clear();
    label.setCaption(QStringLiteral("сержант"));
    const QList<Sent> changes = sentOf(QAccessible::NameChanged);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().name, QStringLiteral("сержант"));
    label.setCaption(QStringLiteral("сержант"));
    QCOMPARE(sentOf(QAccessible::NameChanged).size(), 1);
}

void TestScreenReader::hintDialogIsAnAlertWithALabelForEachLine()
{
    MessageDialog dialog(nullptr, QStringLiteral("Идите &на север\r\rМост && река\rКонец"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(&dialog);
    QCOMPARE(box->role(), QAccessible::AlertMessage);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Information"));

    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(dialog.textWidget());
    QCOMPARE(box->indexOfChild(text) >= 0, true);
    const QList<QPair<int, QString>> lines{{QAccessible::StaticText, "Идите на север"},
                                           {QAccessible::Whitespace, ""},
                                           {QAccessible::StaticText, "Мост & река"},
                                           {QAccessible::StaticText, "Конец"}};
    QCOMPARE(text->childCount(), lines.size());
    int previousTop = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QAccessibleInterface *line = text->child(i);
        QCOMPARE(int(line->role()), lines[i].first);
        QCOMPARE(line->text(QAccessible::Name), lines[i].second);
        QCOMPARE(line->parent(), text);
        QCOMPARE(text->indexOfChild(line), i);
        // Readers order the labels of a message by where they stand.
        QVERIFY2(line->rect().top() > previousTop, qPrintable(QString::number(i)));
        QVERIFY(dialog.textWidget()->rect().translated(dialog.textWidget()->mapToGlobal(QPoint()))
                    .contains(line->rect().topLeft()));
        previousTop = line->rect().top();
    }
    QCOMPARE(text->childAt(text->child(2)->rect().center().x(), text->child(2)->rect().center().y()),
             text->child(2));
}

void TestScreenReader::everyCellReadsItsText()
{
    std::unique_ptr<StringGrid> owned(createRouteRow(nullptr));
    StringGrid &grid = *owned;
    showActive(&grid);
    grid.setFocus();
    grid.setCell(0, QStringLiteral("12"));
    grid.setCell(2, QStringLiteral("7"));
    grid.setCol(2);
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(&grid);
    QCOMPARE(row->role(), QAccessible::List);
    for (int col = 0; col < grid.colCount(); ++col) {
        QAccessibleInterface *cell = row->child(col);
        QCOMPARE(cell->role(), QAccessible::EditableText);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Пункт %1").arg(col + 1));
        QCOMPARE(textOf(cell), grid.cell(col));
        QCOMPARE(cell->state().selected, col == 2);
        QCOMPARE(row->indexOfChild(cell), col);
    }
    // The current cell reads the editor's caret and selection: its text is wholly selected.
    QAccessibleTextInterface *current = row->child(2)->textInterface();
    int start = -1, end = -1;
    QCOMPARE(current->selectionCount(), 1);
    current->selection(0, &start, &end);
    QCOMPARE(QPair(start, end), QPair(0, 1));
    // Typing changes what the cell reads at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
    QCOMPARE(textOf(row->child(2)), QStringLiteral("4"));
    QCOMPARE(textOf(row->child(0)), QStringLiteral("12"));
    QCOMPARE(row->child(0)->textInterface()->cursorPosition(), 0);
    int runStart = -1, runEnd = -1;
    row->child(0)->textInterface()->attributes(1, &runStart, &runEnd);
    QCOMPARE(QPair(runStart, runEnd), QPair(0, 2));
}

void TestScreenReader::movingToACellGivesItTheReadersFocus_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");
    QTest::newRow("Tab") << 4 << int(Qt::Key_Tab) << 0 << 5;
    QTest::newRow("Tab after cell 16") << 15 << int(Qt::Key_Tab) << 0 << 0;
    QTest::newRow("Shift+Tab before cell 1") << 0 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 15;
    QTest::newRow("Right in an empty cell") << 7 << int(Qt::Key_Right) << 0 << 8;
    QTest::newRow("End") << 3 << int(Qt::Key_End) << 0 << 15;
}

void TestScreenReader::movingToACellGivesItTheReadersFocus()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, to);
    QWidget window;
    StringGrid *grid = createRouteRow(&window);
    grid->setCol(from);
    grid->setCell(to, QStringLiteral("68"));
    showActive(&window);
    grid->setFocus();
    QTRY_VERIFY(grid->inplaceEditor() && grid->inplaceEditor()->hasFocus());
    sent.clear();
    QTest::keyClick(grid->inplaceEditor(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(grid->col(), to);
    QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(grid)->child(to);
    const QList<Sent> focus = sentOf(QAccessible::Focus);
    QCOMPARE(focus.size(), 1);
    QCOMPARE(focus.first().id, QAccessible::uniqueId(cell));
    // The reader hears of the cell first: the editor taking its 68 and selecting it after that
    // belongs to a control the reader has left, and it says no "6", "8" or "selected".
    const QAccessible::Id editor = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(grid->inplaceEditor()));
    for (const Sent &s : std::as_const(sent)) {
        if (s.type == QAccessible::Focus)
            break;
        QVERIFY2(s.id != editor, qPrintable(QStringLiteral("editor event %1 before the cell's focus").arg(int(s.type))));
    }
    QVERIFY(cell->state().focused);
    QVERIFY(cell->state().focusable);
    QVERIFY(!QAccessible::queryAccessibleInterface(grid)->child(from)->state().focused);
    // The cell stands for the editor lying on it: the row lists the cell in its place and not
    // the editor, so a review reads its 68 once; neither of the two reads as hidden.
    QAccessibleInterface *editorIface = QAccessible::queryAccessibleInterface(grid->inplaceEditor());
    QCOMPARE(QAccessible::queryAccessibleInterface(grid)->indexOfChild(cell), to);
    QCOMPARE(QAccessible::queryAccessibleInterface(grid)->indexOfChild(editorIface), -1);
    QVERIFY(!cell->state().invisible);
    QVERIFY(!editorIface->state().invisible);
}

void TestScreenReader::editorReadsAsItsCell()
{
    std::unique_ptr<StringGrid> owned(createRouteRow(nullptr));
    StringGrid &grid = *owned;
    grid.setCell(3, QStringLiteral("31"));
    grid.setCol(3);
    showActive(&grid);
    grid.setFocus();
    QTRY_VERIFY(grid.inplaceEditor() && grid.inplaceEditor()->hasFocus());
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(&grid);
    // With the reader's focus the editor takes the place of the cell it lies on.
    QCOMPARE(row->childCount(), grid.colCount());
    QAccessibleInterface *editor = row->child(3);
    QCOMPARE(editor->object(), grid.inplaceEditor());
    QCOMPARE(row->indexOfChild(editor), 3);
    QCOMPARE(editor->parent(), row);
    QCOMPARE(editor->role(), QAccessible::EditableText);
    QCOMPARE(editor->text(QAccessible::Name), QStringLiteral("Пункт 4"));
    QVERIFY(editor->state().focused);
    QCOMPARE(textOf(editor), QStringLiteral("31"));
    // Qt's own line editor reports an empty attribute run, by which Orca cuts the text short.
    int runStart = -1, runEnd = -1;
    editor->textInterface()->attributes(0, &runStart, &runEnd);
    QCOMPARE(QPair(runStart, runEnd), QPair(0, 2));
    QTest::keyClick(grid.inplaceEditor(), Qt::Key_F2); // caret to the end, nothing selected
    QCOMPARE(grid.col(), 3);
    QCOMPARE(editor->textInterface()->cursorPosition(), 2);
    QCOMPARE(editor->textInterface()->selectionCount(), 0);
    int lineStart = -1, lineEnd = -1;
    QCOMPARE(editor->textInterface()->textAtOffset(1, QAccessible::LineBoundary, &lineStart, &lineEnd),
             QStringLiteral("31"));
}

// A reader keeps the focus it was told of each object and asks an object only what it was not
// told: were the editor and a cell both to read as focused, the platform's notice that the focus
// left the row would reach one of them, and the reader would follow the other's caret notices
// (Clear, with the focus on its button) back into the row without a word.
void TestScreenReader::onlyWhatLastHadTheReadersFocusReadsFocused()
{
    QuizFolder folder;
    folder.write("vopr.txt", *toCp1251(firstTask + QStringLiteral("\r\n"), Unencodable::Substitute));
    folder.write("ob.txt", answers);
    folder.enter();
    auto form = showForm();
    StringGrid *row = form->StringGrid1;
    auto *rowIface = static_cast<StringGridAccessible *>(QAccessible::queryAccessibleInterface(row));
    QAccessibleInterface *editorIface = nullptr; // made when the row first takes the focus
    const auto focusedInRow = [&] {
        QList<QAccessible::Id> ids;
        for (int i = 0; i < row->colCount(); ++i)
            if (rowIface->cell(i)->state().focused)
                ids.append(QAccessible::uniqueId(rowIface->cell(i)));
        if (editorIface && editorIface->state().focused)
            ids.append(QAccessible::uniqueId(editorIface));
        return ids;
    };
    // A reviewing reader takes every child of the row on the screen for a text of its own: the
    // row lists each cell once, itself or the editor standing for it, and none of them reads as
    // hidden, since a reader keeps the states it was last told of and is told of no change in
    // whether a part shows.
    const auto listsEachCellOnce = [&] {
        if (rowIface->childCount() != row->colCount())
            return false;
        for (int i = 0; i < row->colCount(); ++i) {
            QAccessibleInterface *child = rowIface->child(i);
            if (!child || child->text(QAccessible::Name) != QStringLiteral("Пункт %1").arg(i + 1)
                || rowIface->indexOfChild(child) != i || child->state().invisible
                || rowIface->cell(i)->state().invisible)
                return false;
        }
        return !editorIface || !editorIface->state().invisible;
    };
    const auto lastFocus = [] {
        const QList<Sent> focus = sentOf(QAccessible::Focus);
        return focus.isEmpty() ? QAccessible::Id(0) : focus.last().id;
    };
    const auto editorId = [&] { return QAccessible::uniqueId(editorIface); };
    const auto cellId = [&](int col) { return QAccessible::uniqueId(rowIface->cell(col)); };
    const auto typed = [](const QString &keys, Qt::Key end) {
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QTest::keyClick(QApplication::focusWidget(), end);
    };
    const auto clickCell = [&](int col) {
        QTest::mouseClick(row, Qt::LeftButton, {}, row->cellRect(col).center());
    };

    struct Step
    {
        const char *what;
        std::function<void()> act;
        std::function<QAccessible::Id()> holder; // row object with the reader's focus, or none
    };
    const QList<Step> steps{
        {"Task puts the focus into the row", [&] { QTest::mouseClick(form->BitBtn3, Qt::LeftButton); }, editorId},
        {"Enter moves on to cell 2", [&] { typed(QStringLiteral("12"), Qt::Key_Return); }, [&] { return cellId(1); }},
        {"Clear by mouse keeps the focus on its button", [&] { QTest::mouseClick(form->BitBtn2, Qt::LeftButton); }, nullptr},
        {"a click on cell 1 comes back into the row", [&] { clickCell(0); }, [&] { return cellId(0); }},
        {"Tab moves on to cell 2", [&] { typed(QStringLiteral("12"), Qt::Key_Tab); }, [&] { return cellId(1); }},
        {"Clear by Space on its button", [&] {
             form->BitBtn2->setFocus(Qt::TabFocusReason);
             QTest::keyClick(form->BitBtn2, Qt::Key_Space);
         }, nullptr},
        {"a click on the current cell comes back into the row", [&] { clickCell(row->col()); }, editorId},
        {"Clear by mouse again", [&] { QTest::mouseClick(form->BitBtn2, Qt::LeftButton); }, nullptr},
        {"Shift+Tab from the button back into the row", [&] {
             QTest::keyClick(form->BitBtn2, Qt::Key_Backtab, Qt::ShiftModifier);
         }, editorId},
    };
    for (const Step &step : steps) {
        sent.clear();
        step.act();
        if (row->inplaceEditor())
            editorIface = QAccessible::queryAccessibleInterface(row->inplaceEditor());
        QVERIFY2(listsEachCellOnce(), step.what);
        if (step.holder) {
            QVERIFY2(QApplication::focusWidget() == row->inplaceEditor(), step.what);
            QVERIFY2(lastFocus() == step.holder(), step.what);
            QVERIFY2(focusedInRow() == QList<QAccessible::Id>{step.holder()}, step.what);
            // What has the reader's focus is the one listed in the current cell's place.
            QVERIFY2(QAccessible::uniqueId(rowIface->child(row->col())) == step.holder(), step.what);
        } else {
            QVERIFY2(!row->inplaceEditor()->hasFocus(), step.what);
            QVERIFY2(row->cell(0).isEmpty() && row->cell(1).isEmpty(), step.what);
            QVERIFY2(focusedInRow().isEmpty(), step.what);
            QVERIFY2(lastFocus() == QAccessible::uniqueId(QAccessible::queryAccessibleInterface(form->BitBtn2)),
                     step.what);
        }
    }
}

void TestScreenReader::controlThatAppearsIsANewObjectToReaders()
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Проверка"), &window);
    button->hide();
    introduceControlsAsTheyAppear(&window);
    showActive(&window);
    const QAccessible::Id hidden = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(button));
    sent.clear();
    button->show();
    const QAccessible::Id shown = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(button));
    QVERIFY(shown != hidden);
    QVERIFY(!QAccessible::accessibleInterface(hidden));
    QList<QPair<QAccessible::Event, QAccessible::Id>> order;
    for (const Sent &s : std::as_const(sent))
        if (s.type == QAccessible::ObjectDestroyed || s.type == QAccessible::ObjectCreated || s.type == QAccessible::ObjectShow)
            order.append({s.type, s.id});
    const QList<QPair<QAccessible::Event, QAccessible::Id>> expected{
        {QAccessible::ObjectDestroyed, hidden}, {QAccessible::ObjectCreated, shown}, {QAccessible::ObjectShow, shown}};
    QCOMPARE(order, expected);
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), QStringLiteral("Проверка"));
}

void TestScreenReader::announcementComesAfterTheHandlerAsAStatusBarNotice()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    announce(&window, QStringLiteral("Отлично ! рядовой навигационной службы"));
    QVERIFY(announcements().isEmpty());
    QTRY_COMPARE(announcements(), QList<QString>{"Отлично ! рядовой навигационной службы"});
    const Sent notice = sentOf(QAccessible::ObjectShow).last();
    QCOMPARE(notice.parentRole, QAccessible::StatusBar);
    // Nothing of it shows on screen.
    for (const QWidget *child : window.findChildren<QWidget *>())
        QVERIFY(!child->isVisible());
}

void TestScreenReader::laterAnnouncementReplacesAWaitingOne()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    announce(&window, QStringLiteral("От школы до моста"));
    announce(&window, QStringLiteral("Попробуйте ещё раз !"));
    QTRY_VERIFY(!announcements().isEmpty());
    QCoreApplication::processEvents(); // anything else posted would have been sent now
    QCOMPARE(announcements(), QList<QString>{"Попробуйте ещё раз !"});
    announce(&window, QStringLiteral("Попробуйте ещё раз !"));
    QTRY_COMPARE(announcements().size(), 2);
}

void TestScreenReader::announcementWithFocusEndsWhereTheFocusIs_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("after an exclamation") << "Попробуйте ещё раз !" << "9" << "Попробуйте ещё раз ! Пункт 3, 9";
    QTest::newRow("a full stop added") << "От школы до моста" << "" << "От школы до моста. Пункт 3";
    QTest::newRow("a full stop kept") << "От школы до моста." << "31" << "От школы до моста. Пункт 3, 31";
}

void TestScreenReader::announcementWithFocusEndsWhereTheFocusIs()
{
    QFETCH(QString, message);
    QFETCH(QString, typed);
    QWidget window;
    StringGrid *grid = createRouteRow(&window);
    grid->setCol(2);
    showActive(&window);
    grid->setFocus();
    QTRY_VERIFY(grid->inplaceEditor() && grid->inplaceEditor()->hasFocus());
    QTest::keyClicks(grid->inplaceEditor(), typed);
    announceWithFocus(grid, message);
    QTRY_COMPARE(announcements().size(), 1);
    QTEST(announcements().first(), "spoken");
}

void TestScreenReader::handlersAnnounceWhatTheyShow_data()
{
    QTest::addColumn<QList<int>>("route"); // typed before Check; empty: no Check
    QTest::addColumn<QString>("spoken");
    QTest::newRow("Task") << QList<int>{} << "От школы до моста. Пункт 1";
    QTest::newRow("failed Check") << QList<int>{12, 5} << "Попробуйте ещё раз ! Пункт 3";
    QTest::newRow("successful Check") << QList<int>{12, 5, 7} << "Отлично ! рядовой навигационной службы";
}

void TestScreenReader::handlersAnnounceWhatTheyShow()
{
    QFETCH(QList<int>, route);
    QuizFolder folder;
    folder.write("vopr.txt", *toCp1251(firstTask + QStringLiteral("\r\n"), Unencodable::Substitute));
    folder.write("pods.txt", "\r\n\r\n\r\n\r\n"); // the loading stops at a missing file
    folder.write("ob.txt", answers);
    folder.enter();
    auto form = showForm();
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    if (!route.isEmpty()) {
        for (int point : route) {
            QTest::keyClicks(QApplication::focusWidget(), QString::number(point));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QTRY_VERIFY(!announcements().isEmpty());
        sent.clear();
        QTest::mouseClick(form->BitBtn4, Qt::LeftButton);
    }
    QTRY_VERIFY(!announcements().isEmpty());
    QCoreApplication::processEvents(); // anything else posted would have been sent now
    QCOMPARE(announcements().size(), 1);
    QTEST(announcements().first(), "spoken");
}

// The keyed edit that fills the row's last empty cell says so, once: not the digits after it,
// not a last cell typed while another is empty; emptied and filled again, it is said again.
void TestScreenReader::rowFilledByKeysIsSaidOnce()
{
    QuizFolder folder;
    folder.write("vopr.txt", *toCp1251(firstTask + QStringLiteral("\r\n"), Unencodable::Substitute));
    folder.write("ob.txt", answers);
    folder.enter();
    auto form = showForm();
    StringGrid *row = form->StringGrid1;
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    const QString full = QStringLiteral("Ряд заполнен: записаны все 16 пунктов маршрута");
    const auto type = [&](const QString &keys) {
        QTest::keyClicks(row->inplaceEditor(), keys);
        QCoreApplication::processEvents(); // an announcement asked for is sent now
    };
    for (int col = 0; col < row->colCount(); ++col) {
        QCOMPARE(row->col(), col);
        if (col != 4)
            type(QStringLiteral("3"));
        if (col + 1 < row->colCount())
            QTest::keyClick(row->inplaceEditor(), Qt::Key_Tab);
    }
    type(QStringLiteral("2"));
    QVERIFY2(!announcements().contains(full), "said with cell 5 empty");

    for (int col = row->colCount() - 1; col > 4; --col)
        QTest::keyClick(row->inplaceEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(row->col(), 4);
    type(QStringLiteral("7"));
    QCOMPARE(announcements().count(full), 1);
    type(QStringLiteral("1"));
    QCOMPARE(announcements().count(full), 1);

    QTest::keyClick(row->inplaceEditor(), Qt::Key_Backspace);
    QTest::keyClick(row->inplaceEditor(), Qt::Key_Backspace);
    QVERIFY(row->cell(4).isEmpty());
    type(QStringLiteral("8"));
    QCOMPARE(announcements().count(full), 2);
}

// A screen reader presses a button through its action when it cannot click it.
void TestScreenReader::buttonsOfferThePressAction()
{
    QuizFolder folder;
    folder.write("vopr.txt", *toCp1251(firstTask + QStringLiteral("\r\n"), Unencodable::Substitute));
    folder.enter();
    auto form = showForm();
    QAccessibleInterface *task = QAccessible::queryAccessibleInterface(form->BitBtn3);
    QCOMPARE(task->role(), QAccessible::PushButton);
    QCOMPARE(task->text(QAccessible::Name), QStringLiteral("Задача"));
    QVERIFY(task->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    task->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(form->quizState().TaskNo, 1);
    QVERIFY(form->BitBtn4->isVisible());
}

void TestScreenReader::withdrawnButtonRefusesItsPress_data()
{
    QTest::addColumn<QString>("withdrawn");
    QTest::addColumn<bool>("invisible");
    QTest::newRow("hidden") << "hidden" << true;
    QTest::newRow("in a hidden panel") << "panel hidden" << true;
    QTest::newRow("disabled") << "disabled" << false;
}

// A command withdrawn from the window cannot be pressed through a screen reader; back on
// show and enabled, the same button presses again.
void TestScreenReader::withdrawnButtonRefusesItsPress()
{
    QFETCH(QString, withdrawn);
    QWidget window;
    auto *panel = new QWidget(&window);
    auto *button = new BitBtn(panel);
    button->setText(QStringLiteral("Задача"));
    int clicks = 0;
    connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    showActive(&window);
    if (withdrawn == QLatin1String("hidden"))
        button->hide();
    else if (withdrawn == QLatin1String("panel hidden"))
        panel->hide();
    else
        button->setEnabled(false);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(iface->role(), QAccessible::PushButton);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Задача"));
    QCOMPARE(iface->actionInterface()->actionNames(), QStringList());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY2(!button->isDown(), "a press has started");
    QTEST(bool(iface->state().invisible), "invisible");

    button->show();
    panel->show();
    button->setEnabled(true);
    QVERIFY(!iface->state().invisible);
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(clicks, 1);
}

// Task hides its own button; a reader's press falling back on it must not skip a task.
void TestScreenReader::hiddenTaskButtonCannotSkipATask()
{
    QuizFolder folder;
    folder.write("vopr.txt", *toCp1251(firstTask + QStringLiteral("\r\n") + firstTask + QStringLiteral("\r\n"),
                                      Unencodable::Substitute));
    folder.enter();
    auto form = showForm();
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    QCOMPARE(form->quizState().TaskNo, 1);
    QVERIFY(!form->BitBtn3->isVisible());
    QAccessibleInterface *task = QAccessible::queryAccessibleInterface(form->BitBtn3);
    QVERIFY(task->state().invisible);
    QVERIFY(!task->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    task->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY2(!form->BitBtn3->isDown(), "a press has started");
    QCoreApplication::processEvents();
    QCOMPARE(form->quizState().TaskNo, 1);
}

void TestScreenReader::mapReportsThePartItShows_data()
{
    QTest::addColumn<QPoint>("scrolled"); // scroll positions; clamped to the ends
    QTest::addColumn<QSize>("window");    // empty: as laid out
    QTest::newRow("at start") << QPoint(-1, -1) << QSize();
    QTest::newRow("scrolled to the far corner") << QPoint(100000, 100000) << QSize();
    QTest::newRow("small window") << QPoint(-1, -1) << QSize(420, 360);
}

// A reader clicks the middle of an object's extents: for the map, larger than its scroll box,
// that must be a point of the map on the screen, or the click would leave the window.
void TestScreenReader::mapReportsThePartItShows()
{
    QFETCH(QPoint, scrolled);
    QFETCH(QSize, window);
    auto form = showForm();
    if (!window.isEmpty())
        form->resize(window);
    if (scrolled.x() >= 0)
        form->ScrollBox1->setPositions(scrolled.x(), scrolled.y());
    QCoreApplication::processEvents();
    const QWidget *viewport = form->ScrollBox1->viewport();
    const QRect shown(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    QAccessibleInterface *map = QAccessible::queryAccessibleInterface(form->Image1);
    QCOMPARE(map->text(QAccessible::Name), QStringLiteral("Карта города Берестань"));
    QCOMPARE(map->rect(), shown);
    QVERIFY(form->screen()->geometry().contains(map->rect()));
    QCOMPARE(QApplication::widgetAt(map->rect().center()), form->Image1);
}

TALVIRA_WINDOW_TEST_MAIN(TestScreenReader)

#include "tst_screenreader.moc"
