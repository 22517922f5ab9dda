#include "app/routerow.h"
#include "widgets/stringgrid.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <memory>

namespace {

// Editor state written as text with '|' at the caret and '[' at the selection's other end:
// "12|3" is a caret after the 2, "[123|" is everything selected with the caret at the end.
QString describe(const QLineEdit *editor)
{
    QString text = editor->text();
    const int cursor = editor->cursorPosition();
    if (editor->hasSelectedText()) {
        const int anchor = cursor == editor->selectionStart() ? editor->selectionEnd()
                                                              : editor->selectionStart();
        if (anchor > cursor) {
            text.insert(anchor, u'[');
            text.insert(cursor, u'|');
        } else {
            text.insert(cursor, u'|');
            text.insert(anchor, u'[');
        }
    } else {
        text.insert(cursor, u'|');
    }
    return text;
}

void applyState(QLineEdit *editor, const QString &marked)
{
    QString text = marked;
    const int cursorMark = int(marked.indexOf(u'|'));
    const int anchorMark = int(marked.indexOf(u'['));
    text.remove(u'|').remove(u'[');
    editor->setText(text);
    if (anchorMark < 0) {
        editor->setCursorPosition(cursorMark);
        return;
    }
    const int cursor = anchorMark < cursorMark ? cursorMark - 1 : cursorMark;
    const int anchor = anchorMark < cursorMark ? anchorMark : anchorMark - 1;
    editor->setSelection(anchor, cursor - anchor);
}

QWidget *focused()
{
    QWidget *widget = QApplication::focusWidget();
    Q_ASSERT(widget);
    return widget;
}

// Types a text into the focused widget; characters outside Latin-1 arrive as text only,
// as an input method's keyboard layout would deliver them.
void type(const QString &keys)
{
    for (QChar c : keys) {
        if (c.unicode() < 128)
            QTest::keyClick(focused(), char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
}

QRect cellArea(int col, int leftCol = 0)
{
    // 2-pixel edge, 35-pixel cells with a 1-pixel line, 21 pixels of row inside the frame.
    return QRect(2 + (col - leftCol) * 36, 2, 36, 21);
}

class PaintRecorder : public QObject
{
public:
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

class WheelRecorder : public QObject
{
public:
    int wheels = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        wheels += event->type() == QEvent::Wheel;
        return false;
    }
};

} // namespace

class StringGridTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editorAppearsWithFirstFocus();
    void moves_data();
    void moves();
    void typing_data();
    void typing();
    void keysSentToRowReachEditor();
    void filterGetsWindows1251Bytes();
    void withoutFilterEveryCharacterPasses();
    void clipboardKeys_data();
    void clipboardKeys();
    void pasteLongerThanLineEditLimit();
    void pasteTakesOnlyWhatWindows1251Holds_data();
    void pasteTakesOnlyWhatWindows1251Holds();
    void contextMenuHasSixCommandsAndPastesUnfiltered();
    void inputMethodTextGoesThroughFilter();
    void wheelDoesNothing();
    void caretAndSelectionSurviveFocusChange_data();
    void caretAndSelectionSurviveFocusChange();
    void clickOnOtherCellMovesThere();
    void clickOnCurrentCellPlacesCaret();
    void clickRightOfCellsKeepsCurrentCell_data();
    void clickRightOfCellsKeepsCurrentCell();
    void mouseMakesNoBlock();
    void setCellOnCurrentCellReplacesEditor();
    void windowColourDoesNotReachRow();
    void editorTextStandsWhereCellTextStands();
    void blockIsDrawnInHighlightColours();
    void moveRepaintsOnlyChangedCells();
    void narrowRowScrolls_data();
    void narrowRowScrolls();
    void resizingKeepsCurrentCellVisible();

private:
    QLineEdit *editor() const { return m_grid->inplaceEditor(); }
    void fillOthers(const QString &text);

    std::unique_ptr<QWidget> m_window;
    StringGrid *m_grid = nullptr;
    QPushButton *m_button = nullptr;
    QPushButton *m_lastButton = nullptr;
};

void StringGridTest::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(700, 80);
    // The window's own row under the filter the window installs: Backspace and digits pass, Enter
    // moves right (not past the last cell) and passes, everything else is dropped.
    m_grid = createRouteRow(m_window.get());
    m_grid->setGeometry(8, 8, 593, 25);
    m_button = new QPushButton(QStringLiteral("Очистка"), m_window.get());
    m_button->setGeometry(8, 40, 113, 25);
    m_lastButton = new QPushButton(QStringLiteral("Задача"), m_window.get());
    m_lastButton->setGeometry(130, 40, 113, 25);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_grid->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(editor() && editor()->hasFocus());
    QApplication::clipboard()->clear();
}

void StringGridTest::cleanup()
{
    m_window.reset();
}

void StringGridTest::fillOthers(const QString &text)
{
    for (int c = 0; c < m_grid->colCount(); ++c)
        m_grid->setCell(c, text);
}

// The editor exists only from the first focus on, and then lies on route cell 1 with its
// text selected.
void StringGridTest::editorAppearsWithFirstFocus()
{
    QWidget window;
    StringGrid *grid = createRouteRow(&window);
    grid->setGeometry(8, 8, 593, 25);
    grid->setCell(0, QStringLiteral("42"));
    auto *button = new QPushButton(&window);
    button->setFocusPolicy(Qt::NoFocus);
    QCOMPARE(grid->inplaceEditor(), nullptr);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(grid->inplaceEditor());
    QVERIFY(grid->inplaceEditor()->hasFocus());
    QCOMPARE(grid->inplaceEditor()->geometry(), QRect(2, 2, 35, 21));
    QCOMPARE(describe(grid->inplaceEditor()), QStringLiteral("[42|"));
}

void StringGridTest::moves_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("startCol");
    QTest::addColumn<QString>("startState");
    QTest::addColumn<int>("expectedCol");
    QTest::addColumn<int>("expectedAnchor");
    QTest::addColumn<QString>("expectedState");

    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    const int alt = Qt::AltModifier;
    // Every other cell holds "7", so a move shows as "[7|".
    QTest::newRow("Tab goes to the next cell") << int(Qt::Key_Tab) << none << 4 << "1|23" << 5 << 5 << "[7|";
    QTest::newRow("Tab after the last cell wraps") << int(Qt::Key_Tab) << none << 15 << "1|23" << 0 << 0 << "[7|";
    QTest::newRow("Shift+Tab goes back, anchor follows") << int(Qt::Key_Tab) << shift << 5 << "1|23" << 4 << 4 << "[7|";
    QTest::newRow("Shift+Tab before the first wraps") << int(Qt::Key_Tab) << shift << 0 << "1|23" << 15 << 15 << "[7|";
    QTest::newRow("Backtab key goes back") << int(Qt::Key_Backtab) << shift << 3 << "1|23" << 2 << 2 << "[7|";
    QTest::newRow("Ctrl+Tab stays") << int(Qt::Key_Tab) << ctrl << 4 << "1|23" << 4 << 4 << "1|23";
    QTest::newRow("Ctrl+Shift+Tab stays") << int(Qt::Key_Tab) << (ctrl | shift) << 4 << "1|23" << 4 << 4 << "1|23";
    QTest::newRow("Alt+Tab stays") << int(Qt::Key_Tab) << alt << 4 << "1|23" << 4 << 4 << "1|23";
    QTest::newRow("Right inside the text moves the caret") << int(Qt::Key_Right) << none << 4 << "1|23" << 4 << 4 << "12|3";
    QTest::newRow("Right at the text end moves on") << int(Qt::Key_Right) << none << 4 << "123|" << 5 << 5 << "[7|";
    QTest::newRow("Right with all selected moves on") << int(Qt::Key_Right) << none << 4 << "[123|" << 5 << 5 << "[7|";
    QTest::newRow("Right in an empty cell moves on") << int(Qt::Key_Right) << none << 4 << "|" << 5 << 5 << "[7|";
    QTest::newRow("Right with part selected collapses it") << int(Qt::Key_Right) << none << 4 << "[12|3" << 4 << 4 << "12|3";
    QTest::newRow("Right in the last cell stays") << int(Qt::Key_Right) << none << 15 << "123|" << 15 << 15 << "123|";
    QTest::newRow("Left at the text start moves back") << int(Qt::Key_Left) << none << 4 << "|123" << 3 << 3 << "[7|";
    QTest::newRow("Left with all selected moves back") << int(Qt::Key_Left) << none << 4 << "[123|" << 3 << 3 << "[7|";
    QTest::newRow("Left inside the text moves the caret") << int(Qt::Key_Left) << none << 4 << "12|3" << 4 << 4 << "1|23";
    QTest::newRow("Left in the first cell stays") << int(Qt::Key_Left) << none << 0 << "|123" << 0 << 0 << "|123";
    QTest::newRow("Home inside the text goes to its start") << int(Qt::Key_Home) << none << 4 << "12|3" << 4 << 4 << "|123";
    QTest::newRow("Home at the text start goes to cell 1") << int(Qt::Key_Home) << none << 4 << "|123" << 0 << 0 << "[7|";
    QTest::newRow("End inside the text goes to its end") << int(Qt::Key_End) << none << 4 << "1|23" << 4 << 4 << "123|";
    QTest::newRow("End at the text end goes to cell 16") << int(Qt::Key_End) << none << 4 << "123|" << 15 << 15 << "[7|";
    QTest::newRow("Ctrl+Home goes to cell 1") << int(Qt::Key_Home) << ctrl << 4 << "1|23" << 0 << 0 << "[7|";
    QTest::newRow("Ctrl+End goes to cell 16") << int(Qt::Key_End) << ctrl << 4 << "1|23" << 15 << 15 << "[7|";
    QTest::newRow("Ctrl+Right goes a page of 15") << int(Qt::Key_Right) << ctrl << 4 << "1|23" << 15 << 15 << "[7|";
    QTest::newRow("Ctrl+Left goes a page of 15") << int(Qt::Key_Left) << ctrl << 4 << "1|23" << 0 << 0 << "[7|";
    QTest::newRow("Shift+Right at the end keeps the anchor") << int(Qt::Key_Right) << shift << 4 << "123|" << 5 << 4 << "[7|";
    QTest::newRow("Shift+Left at the start keeps the anchor") << int(Qt::Key_Left) << shift << 4 << "|123" << 3 << 4 << "[7|";
    QTest::newRow("Shift+Right inside the text selects") << int(Qt::Key_Right) << shift << 4 << "1|23" << 4 << 4 << "1[2|3";
    QTest::newRow("Shift+End at the end keeps the anchor") << int(Qt::Key_End) << shift << 4 << "123|" << 15 << 4 << "[7|";
    QTest::newRow("Shift+Home inside the text selects") << int(Qt::Key_Home) << shift << 4 << "12|3" << 4 << 4 << "|12[3";
    QTest::newRow("Ctrl+Shift+Right keeps the anchor") << int(Qt::Key_Right) << (ctrl | shift) << 4 << "1|23" << 15 << 4 << "[7|";
    QTest::newRow("Up stays") << int(Qt::Key_Up) << none << 4 << "1|23" << 4 << 4 << "1|23";
    QTest::newRow("Down stays") << int(Qt::Key_Down) << none << 4 << "1|23" << 4 << 4 << "1|23";
    QTest::newRow("Ctrl+Page Up stays") << int(Qt::Key_PageUp) << ctrl << 4 << "1|23" << 4 << 4 << "1|23";
    QTest::newRow("Page Down stays") << int(Qt::Key_PageDown) << none << 4 << "1|23" << 4 << 4 << "1|23";
    QTest::newRow("Esc stays") << int(Qt::Key_Escape) << none << 4 << "1|23" << 4 << 4 << "1|23";
    QTest::newRow("Insert stays") << int(Qt::Key_Insert) << none << 4 << "1|23" << 4 << 4 << "1|23";
    QTest::newRow("F2 drops the selection, caret to the end") << int(Qt::Key_F2) << none << 4 << "|12[3" << 4 << 4 << "123|";
    QTest::newRow("Delete removes the next character") << int(Qt::Key_Delete) << none << 4 << "1|23" << 4 << 4 << "1|3";
}

// A key either moves the current cell as the row's table says, with the new cell's text
// selected, or acts inside the text; the focus never leaves the row.
void StringGridTest::moves()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, startCol);
    QFETCH(QString, startState);
    QFETCH(int, expectedCol);
    QFETCH(int, expectedAnchor);
    QFETCH(QString, expectedState);

    fillOthers(QStringLiteral("7"));
    m_grid->setCol(startCol);
    applyState(editor(), startState);
    QTest::keyClick(focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(m_grid->col(), expectedCol);
    QCOMPARE(m_grid->anchorCol(), expectedAnchor);
    QCOMPARE(describe(editor()), expectedState);
    QCOMPARE(m_grid->cell(expectedCol), editor()->text());
    QCOMPARE(editor()->geometry().left(), 2 + expectedCol * 36);
    QVERIFY(editor()->hasFocus());
}

void StringGridTest::typing_data()
{
    QTest::addColumn<int>("startCol");
    QTest::addColumn<QString>("startState");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("expectedCol");
    QTest::addColumn<QString>("expectedState");

    // Every other cell holds "4".
    QTest::newRow("digits into an empty cell") << 2 << "|" << "12" << 2 << "12|";
    QTest::newRow("a digit replaces the selection") << 2 << "[123|" << "7" << 2 << "7|";
    QTest::newRow("a digit goes in at the caret") << 2 << "1|3" << "2" << 2 << "12|3";
    QTest::newRow("Backspace deletes before the caret") << 2 << "12|3" << "\b" << 2 << "1|3";
    QTest::newRow("Backspace deletes the selection") << 2 << "1[23|" << "\b" << 2 << "1|";
    QTest::newRow("letters, signs, blank, point, comma") << 2 << "12|" << "aZ+- .,$x" << 2 << "12|";
    QTest::newRow("Cyrillic letters") << 2 << "12|" << QStringLiteral("жЖё") << 2 << "12|";
    QTest::newRow("Enter moves on, caret after the text") << 4 << "12|" << "\r7" << 5 << "47|";
    QTest::newRow("Enter in the last cell selects all") << 15 << "12|" << "\r" << 15 << "[12|";
    QTest::newRow("Enter twice in the last cell") << 15 << "12|" << "\r\r" << 15 << "12|";
    QTest::newRow("Enter in the last cell with part selected") << 15 << "1[2|" << "\r" << 15 << "[12|";
    QTest::newRow("Enter in an empty last cell") << 15 << "|" << "\r" << 15 << "|";
    QTest::newRow("Tab then a digit replaces the next cell") << 4 << "12|" << "\t7" << 5 << "7|";
    QTest::newRow("Esc puts nothing in") << 4 << "12|" << "\x1b" << 4 << "12|";
}

// Only digits and Backspace change the text, at once; Enter moves on with the caret at the
// end of the next cell, or toggles the selection in the last cell.
void StringGridTest::typing()
{
    QFETCH(int, startCol);
    QFETCH(QString, startState);
    QFETCH(QString, keys);
    QFETCH(int, expectedCol);
    QFETCH(QString, expectedState);

    fillOthers(QStringLiteral("4"));
    m_grid->setCol(startCol);
    applyState(editor(), startState);
    type(keys);

    QCOMPARE(m_grid->col(), expectedCol);
    QCOMPARE(describe(editor()), expectedState);
    QCOMPARE(m_grid->cell(expectedCol), editor()->text());
    QVERIFY(editor()->hasFocus());
}

// Keys sent to the row widget itself act as if typed into its editor, and a key neither
// uses reaches the window once.
void StringGridTest::keysSentToRowReachEditor()
{
    int windowKeys = 0;
    struct KeyCounter : QObject {
        int *count;
        explicit KeyCounter(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            *count += event->type() == QEvent::KeyPress;
            return false;
        }
    } counter(&windowKeys);
    m_window->installEventFilter(&counter);

    QTest::keyClicks(m_grid, QStringLiteral("12a\r3"));
    QTest::keyClick(m_grid, Qt::Key_Tab);
    QCOMPARE(m_grid->cell(0), QStringLiteral("12"));
    QCOMPARE(m_grid->cell(1), QStringLiteral("3"));
    QCOMPARE(m_grid->col(), 2);
    QCOMPARE(windowKeys, 0);

    QTest::keyClick(m_grid, Qt::Key_F5);
    QCOMPARE(windowKeys, 1);
    QVERIFY(editor()->hasFocus());
}

// The filter sees each character as one Windows-1251 byte, by reference, before the editor;
// a character without such a byte arrives as '?'.
void StringGridTest::filterGetsWindows1251Bytes()
{
    QByteArray seen;
    m_grid->OnKeyPress = [&](QObject *sender, char &key) {
        QCOMPARE(sender, m_grid);
        seen += key;
        key = key == 'a' ? '5' : key;
    };
    type(QStringLiteral("1Ж\u4e2da"));
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(focused(), Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(seen, QByteArray("1\xc6?a\x16\x7f"));
    QCOMPARE(m_grid->cell(0), QStringLiteral("1Ж?5"));
}

// Without a filter every character goes in as typed, Cyrillic included.
void StringGridTest::withoutFilterEveryCharacterPasses()
{
    m_grid->OnKeyPress = nullptr;
    type(QStringLiteral("a Жя-"));
    QCOMPARE(m_grid->cell(0), QStringLiteral("a Жя-"));
}

void StringGridTest::clipboardKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expectedState");
    QTest::addColumn<QString>("expectedClipboard");

    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    const QString unchanged = QStringLiteral("1|23[4");
    // Start: "1234" typed, "23" selected with the caret before it, " x-5" on the clipboard.
    QTest::newRow("Shift+Insert pastes as it stands") << int(Qt::Key_Insert) << shift << "1 x-5|4" << " x-5";
    QTest::newRow("Shift+Delete cuts") << int(Qt::Key_Delete) << shift << "1|4" << "23";
    QTest::newRow("Ctrl+Insert copies") << int(Qt::Key_Insert) << ctrl << unchanged << "23";
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << unchanged << " x-5";
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << unchanged << " x-5";
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << unchanged << " x-5";
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << unchanged << " x-5";
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | shift) << unchanged << " x-5";
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << ctrl << unchanged << " x-5";
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << unchanged << " x-5";
    QTest::newRow("Ctrl+K") << int(Qt::Key_K) << ctrl << unchanged << " x-5";
    QTest::newRow("Ctrl+U") << int(Qt::Key_U) << ctrl << unchanged << " x-5";
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << unchanged << " x-5";
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << ctrl << unchanged << " x-5";
}

// The editor's own clipboard keys bypass the filter; the control-character shortcuts and
// the line edit's other bindings do nothing under the quiz's filter.
void StringGridTest::clipboardKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expectedState);
    QFETCH(QString, expectedClipboard);

    type(QStringLiteral("1234"));
    QTest::keyClick(focused(), Qt::Key_Left);
    QTest::keyClick(focused(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(focused(), Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(describe(editor()), QStringLiteral("1|23[4"));
    QApplication::clipboard()->setText(QStringLiteral(" x-5"));

    QTest::keyClick(focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(describe(editor()), expectedState);
    QCOMPARE(m_grid->cell(0), editor()->text());
    QCOMPARE(QApplication::clipboard()->text(), expectedClipboard);
    QCOMPARE(m_grid->col(), 0);
}

// The editor sets no length limit: a paste of 40000 characters arrives whole in the cell.
void StringGridTest::pasteLongerThanLineEditLimit()
{
    const QString longText(40000, u'7');
    QApplication::clipboard()->setText(longText);
    QTest::keyClick(focused(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(m_grid->cell(0).size(), longText.size());
    QCOMPARE(m_grid->cell(0), longText);
    type(QStringLiteral("1"));
    QCOMPARE(m_grid->cell(0).size(), longText.size() + 1);
}

void StringGridTest::pasteTakesOnlyWhatWindows1251Holds_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("a check mark becomes ?") << QStringLiteral("5✓") << QStringLiteral("5?") << false;
    QTest::newRow("one ? for a character beyond 16 bits") << QStringLiteral("1😀2") << QStringLiteral("1?2") << false;
    QTest::newRow("Cyrillic, Latin and the euro sign stay") << QStringLiteral(" Жz€-5") << QStringLiteral(" Жz€-5") << false;
    QTest::newRow("Greek becomes ?") << QStringLiteral("αβ") << QStringLiteral("??") << false;
    QTest::newRow("the context menu's paste too") << QStringLiteral("5✓") << QStringLiteral("5?") << true;
}

// A cell holds single-byte Windows-1251 text: pasted text is converted as a single-byte text
// box converts it, each character the code page lacks becoming "?".
void StringGridTest::pasteTakesOnlyWhatWindows1251Holds()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, cell);
    QFETCH(bool, byMenu);
    QApplication::clipboard()->setText(clipboard);
    if (byMenu) {
        QTimer::singleShot(0, this, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction *action : menu->actions())
                if (action->text() == u"&Paste")
                    action->trigger();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), editor()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(editor(), &event);
    } else {
        QTest::keyClick(focused(), Qt::Key_Insert, Qt::ShiftModifier);
    }
    QCOMPARE(m_grid->cell(0), cell);
    QCOMPARE(describe(editor()), cell + u'|');
}

// The editor's context menu offers exactly the six standard commands of Qt's line editor, in
// Qt's own words (here untranslated) and without shortcuts, which the row's filter takes; its
// paste, like Shift+Insert, puts the clipboard's text in as it stands.
void StringGridTest::contextMenuHasSixCommandsAndPastesUnfiltered()
{
    QApplication::clipboard()->setText(QStringLiteral("a 5"));
    QStringList commands;
    QTimer::singleShot(0, this, [&commands] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *paste = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            commands << action->text();
            if (action->text() == u"&Paste")
                paste = action;
        }
        QVERIFY(paste && paste->isEnabled());
        paste->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), editor()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(editor(), &event);

    const QStringList expected{"&Undo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};
    QCOMPARE(commands, expected);
    QCOMPARE(m_grid->cell(0), QStringLiteral("a 5"));
}

// Text committed by an input method is typed character by character through the filter.
void StringGridTest::inputMethodTextGoesThroughFilter()
{
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("1ж 2"));
    QApplication::sendEvent(editor(), &event);
    QCOMPARE(m_grid->cell(0), QStringLiteral("12"));
    QCOMPARE(m_grid->col(), 0);
}

// The wheel neither moves the row nor reaches the window behind it.
void StringGridTest::wheelDoesNothing()
{
    m_grid->resize(4 + 5 * 36, 25);
    m_grid->setCol(7);
    WheelRecorder recorder;
    m_window->installEventFilter(&recorder);
    for (QWidget *target : {static_cast<QWidget *>(editor()), static_cast<QWidget *>(m_grid)}) {
        for (int delta : {120, -120}) {
            const QPoint at(10, 10);
            QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // Only a wheel event from the window system travels on to the parents;
            // sendEvent() would make it a programme's own.
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            qApp->notify(target, &wheel);
        }
    }
    QCOMPARE(recorder.wheels, 0);
    QCOMPARE(m_grid->col(), 7);
    QCOMPARE(m_grid->leftCol(), 3);
}

void StringGridTest::caretAndSelectionSurviveFocusChange_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("wayBack");

    for (const char *state : {"1[23|4", "12|34", "|12[34", "[1234|"}) {
        for (const char *way : {"setFocus", "Tab from the last button", "Shift+Tab from the first button"})
            QTest::addRow("%s back by %s", state, way) << QString::fromLatin1(state) << QString::fromLatin1(way);
    }
}

// While a button has the focus the editor shows neither caret nor selection; when the row
// gets the focus back without a click, both are as they were.
void StringGridTest::caretAndSelectionSurviveFocusChange()
{
    QFETCH(QString, state);
    QFETCH(QString, wayBack);

    m_grid->setCol(3);
    applyState(editor(), state);
    QPushButton *away = wayBack.startsWith(u"Tab") ? m_lastButton : m_button;
    away->setFocus(Qt::MouseFocusReason);
    QVERIFY(away->hasFocus());
    QVERIFY(!editor()->hasSelectedText());
    QVERIFY(editor()->isVisible());

    if (wayBack == u"setFocus")
        m_grid->setFocus(Qt::OtherFocusReason);
    else if (wayBack.startsWith(u"Tab"))
        QTest::keyClick(away, Qt::Key_Tab);
    else
        QTest::keyClick(away, Qt::Key_Tab, Qt::ShiftModifier);

    QVERIFY(editor()->hasFocus());
    QCOMPARE(describe(editor()), state);
    QCOMPARE(m_grid->col(), 3);
}

// A click on another cell moves there with its text selected, taking the focus.
void StringGridTest::clickOnOtherCellMovesThere()
{
    fillOthers(QStringLiteral("58"));
    m_button->setFocus();
    QTest::mouseClick(m_grid, Qt::LeftButton, Qt::NoModifier, cellArea(6).center());
    QCOMPARE(m_grid->col(), 6);
    QCOMPARE(m_grid->anchorCol(), 6);
    QVERIFY(editor()->hasFocus());
    QCOMPARE(describe(editor()), QStringLiteral("[58|"));
    QCOMPARE(editor()->geometry(), QRect(2 + 6 * 36, 2, 35, 21));
}

// A click on the current cell is the editor's: it places the caret, the cell stays.
// A click sent to the row where the editor lies counts as the editor's.
void StringGridTest::clickOnCurrentCellPlacesCaret()
{
    m_grid->setCell(0, QStringLiteral("1234"));
    m_button->setFocus();
    QTest::mouseClick(editor(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 10));
    QVERIFY(editor()->hasFocus());
    QCOMPARE(describe(editor()), QStringLiteral("|1234"));
    QCOMPARE(m_grid->col(), 0);

    m_grid->setCol(3);
    m_grid->setCell(3, QStringLiteral("5678"));
    m_button->setFocus();
    QTest::mouseClick(m_grid, Qt::LeftButton, Qt::NoModifier, cellArea(3).topLeft() + QPoint(2, 8));
    QVERIFY(editor()->hasFocus());
    QCOMPARE(describe(editor()), QStringLiteral("|5678"));
    QCOMPARE(m_grid->col(), 3);
}

void StringGridTest::clickRightOfCellsKeepsCurrentCell_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("left click right of the cells") << int(Qt::LeftButton) << QPoint(584, 10);
    QTest::newRow("right click on another cell") << int(Qt::RightButton) << cellArea(9).center();
}

// Such a click takes the focus and places the editor anew on the current cell, all selected.
void StringGridTest::clickRightOfCellsKeepsCurrentCell()
{
    QFETCH(int, button);
    QFETCH(QPoint, at);

    m_grid->setCol(2);
    applyState(editor(), QStringLiteral("12|3"));
    m_button->setFocus();
    QTest::mouseClick(m_grid, Qt::MouseButton(button), Qt::NoModifier, at);
    QVERIFY(editor()->hasFocus());
    QCOMPARE(m_grid->col(), 2);
    QCOMPARE(describe(editor()), QStringLiteral("[123|"));
}

// Dragging across cells and Shift+click move the current cell but never make a block.
void StringGridTest::mouseMakesNoBlock()
{
    QTest::mouseClick(m_grid, Qt::LeftButton, Qt::ShiftModifier, cellArea(5).center());
    QCOMPARE(m_grid->col(), 5);
    QCOMPARE(m_grid->anchorCol(), 5);

    QTest::mousePress(m_grid, Qt::LeftButton, Qt::NoModifier, cellArea(8).center());
    QTest::mouseMove(m_grid, cellArea(11).center());
    QTest::mouseRelease(m_grid, Qt::LeftButton, Qt::NoModifier, cellArea(11).center());
    QCOMPARE(m_grid->col(), 8);
    QCOMPARE(m_grid->anchorCol(), 8);
}

// Emptying the cell under the editor shows the empty text at once and leaves the focus,
// current cell and anchor where they were.
void StringGridTest::setCellOnCurrentCellReplacesEditor()
{
    m_grid->setCol(8);
    QTest::keyClick(focused(), Qt::Key_Right, Qt::ShiftModifier);
    type(QStringLiteral("31"));
    m_button->setFocus();

    m_grid->setCell(9, QString());
    QCOMPARE(editor()->text(), QString());
    QCOMPARE(m_grid->cell(9), QString());
    QVERIFY(m_button->hasFocus());
    QCOMPARE(m_grid->col(), 9);
    QCOMPARE(m_grid->anchorCol(), 8);

    m_grid->setCell(9, QStringLiteral("55"));
    m_grid->setFocus(Qt::OtherFocusReason);
    QCOMPARE(describe(editor()), QStringLiteral("[55|"));
}

// The window turning yellow changes nothing of the row's look.
void StringGridTest::windowColourDoesNotReachRow()
{
    m_grid->setCell(1, QStringLiteral("12"));
    m_button->setFocus();
    const QImage before = m_grid->grab().toImage();
    QPalette yellow = m_window->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    m_window->setPalette(yellow);
    QCOMPARE(m_grid->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    QCOMPARE(m_grid->grab().toImage(), before);
    QVERIFY(before.pixelColor(584, 10) != QColor(Qt::yellow));
}

// The editor's text stands exactly where the row draws a cell's text, so moving on shifts
// nothing; without the focus it shows no caret.
void StringGridTest::editorTextStandsWhereCellTextStands()
{
    m_grid->setCell(0, QStringLiteral("12"));
    m_grid->setCell(1, QStringLiteral("12"));
    m_button->setFocus();
    const QImage image = m_grid->grab().toImage();
    const QImage underEditor = image.copy(cellArea(0).adjusted(0, 0, -1, 0));
    const QImage drawn = image.copy(cellArea(1).adjusted(0, 0, -1, 0));
    QVERIFY(underEditor != image.copy(cellArea(2).adjusted(0, 0, -1, 0)));
    QCOMPARE(underEditor, drawn);
}

// The cells from the anchor to the current cell, the current one excepted, are drawn in
// the highlight colours; a plain move shrinks the block back.
void StringGridTest::blockIsDrawnInHighlightColours()
{
    const QColor highlight = m_grid->palette().color(QPalette::Highlight);
    const QColor base = m_grid->palette().color(QPalette::Base);
    const auto background = [this](int col) {
        return m_grid->grab().toImage().pixelColor(cellArea(col).left() + 30, 15);
    };
    m_grid->setCol(2);
    QTest::keyClick(focused(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(focused(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(m_grid->anchorCol(), 2);
    QCOMPARE(background(1), base);
    QCOMPARE(background(2), highlight);
    QCOMPARE(background(3), highlight);
    QCOMPARE(background(4), base);

    QTest::keyClick(focused(), Qt::Key_Right);
    QCOMPARE(m_grid->anchorCol(), 5);
    QCOMPARE(background(2), base);
    QCOMPARE(background(4), base);
}

// A move repaints the cells whose look changes and nothing else of the row.
void StringGridTest::moveRepaintsOnlyChangedCells()
{
    fillOthers(QStringLiteral("9"));
    m_grid->setCol(3);
    QApplication::processEvents();
    PaintRecorder recorder;
    m_grid->installEventFilter(&recorder);

    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Right, Qt::ShiftModifier);
    type(QStringLiteral("5"));
    QApplication::processEvents();

    QVERIFY(!recorder.painted.isEmpty());
    const QRegion allowed = QRegion(cellArea(3)) + cellArea(4) + cellArea(5);
    QCOMPARE(recorder.painted.subtracted(allowed), QRegion());
}

void StringGridTest::narrowRowScrolls_data()
{
    QTest::addColumn<int>("startCol");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expectedCol");
    QTest::addColumn<int>("expectedLeftCol");

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    // Five cells fit: the page is four.
    QTest::newRow("Right past the last visible") << 4 << int(Qt::Key_Right) << none << 5 << 1;
    QTest::newRow("Right inside the visible part") << 2 << int(Qt::Key_Right) << none << 3 << 0;
    QTest::newRow("Ctrl+Right pages and scrolls") << 1 << int(Qt::Key_Right) << ctrl << 5 << 4;
    QTest::newRow("End shows cell 16 last") << 0 << int(Qt::Key_End) << none << 15 << 11;
    QTest::newRow("Ctrl+Left pages back from the end") << 15 << int(Qt::Key_Left) << ctrl << 11 << 7;
    QTest::newRow("Tab wraps to cell 1 and shows it first") << 15 << int(Qt::Key_Tab) << none << 0 << 0;
}

// With less room than 16 cells the cells keep their size and the visible part scrolls to
// keep the current cell fully visible.
void StringGridTest::narrowRowScrolls()
{
    QFETCH(int, startCol);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expectedCol);
    QFETCH(int, expectedLeftCol);

    m_grid->resize(4 + 5 * 36, 25);
    m_grid->setCol(startCol);
    QTest::keyClick(focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_grid->col(), expectedCol);
    QCOMPARE(m_grid->leftCol(), expectedLeftCol);
    QCOMPARE(editor()->geometry(), QRect(2 + (expectedCol - expectedLeftCol) * 36, 2, 35, 21));
}

// Narrowing the row scrolls the current cell into view; widening it again shows all cells.
void StringGridTest::resizingKeepsCurrentCellVisible()
{
    m_grid->setCol(10);
    m_grid->resize(4 + 5 * 36, 25);
    QCOMPARE(m_grid->leftCol(), 6);
    QCOMPARE(editor()->geometry(), QRect(2 + 4 * 36, 2, 35, 21));
    m_grid->resize(593, 25);
    QCOMPARE(m_grid->leftCol(), 0);
    QCOMPARE(editor()->geometry(), QRect(2 + 10 * 36, 2, 35, 21));
}

QTEST_MAIN(StringGridTest)
#include "tst_stringgrid.moc"
