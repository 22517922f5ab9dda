/*
 * Tests BitBtn, a button that draws a caption and an optional glyph, inside a ButtonWindow whose
 * focus chain runs map, route row, then four buttons. Return, keypad Enter and Space must click
 * only the focused button without making it a default button. Arrow keys and Tab must walk the
 * chain, skipping hidden and disabled widgets and wrapping at the ends. The painted face must put
 * the glyph right of the caption, hide its key colour, grey it when disabled, and ignore the
 * window palette. The pixel checks use boundsOf, which gathers the bounding rectangle of matching
 * pixels in a grabbed image.
 */
#include "widgets/bitbtn.h"
#include "widgets/focusorder.h"

#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Magenta fills the glyph's background; the grabbed button must contain none of it.
const QColor transparentKey(255, 0, 255);
const QColor crossColour(0, 0, 255);

// A 16 x 16 picture like the Clear button's: a diagonal cross on the colour that must not show.
QImage crossGlyph()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(transparentKey);
    // i runs from 2 to 13, so each diagonal has 12 pixels and the cross fills the 12 x 12 square
    // from (2, 2) to (13, 13).
    for (int i = 2; i < 14; ++i) {
        image.setPixelColor(i, i, crossColour);
        image.setPixelColor(15 - i, i, crossColour);
    }
    return image;
}

QRect boundsOf(const QImage &image, const std::function<bool(QColor)> &match)
{
    // The rect starts null and grows by union with each 1 x 1 hit, so a null result means no pixel
    // matched.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

// A window laid out like the main one: a map that takes no focus of its own accord, the route row
// and four buttons, its focus set up as the main window's is.
class ButtonWindow : public QWidget
{
public:
    ButtonWindow()
    {
        map = new QWidget(this);
        map->setObjectName("map");
        // The map is first in the chain but has NoFocus, so Tab must skip it while arrow keys can
        // still land on it, as the data rows expect.
        map->setFocusPolicy(Qt::NoFocus);
        map->setGeometry(0, 0, 300, 100);
        grid = new QLineEdit(this);
        grid->setObjectName("grid");
        grid->setGeometry(0, 110, 300, 25);
        for (const char *name : {"clear", "task", "hint", "check"}) {
            auto *button = new BitBtn(this);
            button->setObjectName(name);
            button->setText(name);
            buttons.append(button);
        }
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setGeometry(i * 115, 150, 113, 25);
        // setFocusChain sets the order that arrows and Tab follow; the data rows depend on it
        // being map, grid, clear, task, hint, check.
        setFocusChain({map, grid, buttons[0], buttons[1], buttons[2], buttons[3]});
        resize(480, 200);
    }

    // Looks a child up by the object name set in the constructor, such as "grid" or "hint".
    QWidget *named(const QString &name) const { return findChild<QWidget *>(name); }

    QWidget *map;
    QLineEdit *grid;
    QList<BitBtn *> buttons;
};

class BitBtnTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_window = std::make_unique<ButtonWindow>();
        m_window->show();
        // Key events and the hasFocus checks need an active window, so the test waits for
        // activation before any row runs.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void keysPressTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
    }
    void keysPressTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        BitBtn *task = m_window->buttons[1];
        QSignalSpy clicks(task, &QAbstractButton::clicked);
        QSignalSpy otherClicks(m_window->buttons[0], &QAbstractButton::clicked);
        task->setFocus();
        // The keypad Enter row sends Key_Enter with KeypadModifier. The spy on the clear button
        // confirms the key reaches only the focused button.
        QTest::keyClick(task, Qt::Key(key), modifiers);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(otherClicks.count(), 0);
        // The click comes from the button's own key handling: neither the default nor the
        // auto-default flag may be turned on.
        QVERIFY(!task->isDefault());
        QVERIFY(!task->autoDefault());
    }

    void mouseClickPressesAndFocuses()
    {
        BitBtn *check = m_window->buttons[3];
        m_window->grid->setFocus();
        QSignalSpy clicks(check, &QAbstractButton::clicked);
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(check->hasFocus());
    }

    void keysMoveTheFocus_data()
    {
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("to");
        // Each row gives the widget to hide (or, with a leading '!', to disable), the focused
        // start, the key, and the widget expected to hold focus afterwards.
        const Qt::KeyboardModifiers none;
        QTest::newRow("Right to the next button") << "" << "clear" << int(Qt::Key_Right) << none << "task";
        QTest::newRow("Down to the next button") << "" << "task" << int(Qt::Key_Down) << none << "hint";
        QTest::newRow("Left to the route row") << "" << "clear" << int(Qt::Key_Left) << none << "grid";
        // From the last button, Right wraps to the start of the chain and lands on the map even
        // though it takes no focus by itself.
        QTest::newRow("Right wraps onto the map, no tab stop") << "" << "check" << int(Qt::Key_Right) << none << "map";
        QTest::newRow("Up skips a hidden button") << "clear" << "task" << int(Qt::Key_Up) << none << "grid";
        QTest::newRow("Right skips a disabled button") << "!hint" << "task" << int(Qt::Key_Right) << none << "check";
        QTest::newRow("Tab to the next tab stop") << "" << "task" << int(Qt::Key_Tab) << none << "hint";
        // Tab also wraps from the last button, but it skips the NoFocus map and lands on the route
        // row.
        QTest::newRow("Tab wraps past the map") << "" << "check" << int(Qt::Key_Tab) << none << "grid";
        QTest::newRow("Shift+Tab skips a hidden button") << "clear" << "task" << int(Qt::Key_Backtab)
                                                         << Qt::KeyboardModifiers(Qt::ShiftModifier) << "grid";
        QTest::newRow("Shift+Tab from the first button") << "" << "clear" << int(Qt::Key_Backtab)
                                                               << Qt::KeyboardModifiers(Qt::ShiftModifier) << "grid";
    }
    void keysMoveTheFocus()
    {
        QFETCH(QString, hidden);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, to);
        // "!hint" disables hint, a plain name hides that widget, and an empty string leaves the
        // window untouched.
        if (hidden.startsWith('!'))
            m_window->named(hidden.mid(1))->setEnabled(false);
        else if (!hidden.isEmpty())
            m_window->named(hidden)->hide();
        QWidget *start = m_window->named(from);
        start->setFocus();
        // The start is checked first, so a failing row points at the setup rather than at the key
        // handling.
        QVERIFY(start->hasFocus());
        QTest::keyClick(start, Qt::Key(key), modifiers);
        QCOMPARE(QApplication::focusWidget(), m_window->named(to));
    }

    void shiftTabFromTheRouteRowWrapsToTheLastButton()
    {
        // Backtab from the route row goes backwards past the map, which takes no Tab focus, and
        // wraps to the last button.
        m_window->grid->setFocus();
        QTest::keyClick(m_window->grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), m_window->buttons[3]);
    }

    void glyphStandsRightOfTheCaptionWithoutItsKeyColour()
    {
        BitBtn *clear = m_window->buttons[0];
        clear->setText("Очистка");
        clear->setGlyph(crossGlyph());
        const QImage shown = clear->grab().toImage();
        // No magenta pixel may survive in the grabbed face.
        QVERIFY(boundsOf(shown, [](QColor c) { return c == transparentKey; }).isNull());
        const QRect cross = boundsOf(shown, [](QColor c) { return c == crossColour; });
        QCOMPARE(cross.size(), QSize(12, 12));
        // Caption ink: dark grey to black, and not the cross.
        const QRect caption = boundsOf(shown, [](QColor c) {
            return c != crossColour && c.red() < 100 && c.green() < 100 && c.blue() < 100;
        });
        QVERIFY(!caption.isNull());
        // The caption must end left of where the cross begins, putting the glyph on the right.
        QVERIFY2(caption.right() < cross.left(), qPrintable(QStringLiteral("%1 %2").arg(caption.right()).arg(cross.left())));
        // The cross starts 2 px inside its 16 px picture. For example, a caption ending at x 40
        // and a cross starting at 47 give glyphLeft 45 and 45 - 40 - 1 = 4 empty columns; the
        // check allows one less than BitBtn::spacing.
        const int glyphLeft = cross.left() - 2;
        QVERIFY2(glyphLeft - caption.right() - 1 >= BitBtn::spacing - 1, "4 px between caption and picture");
        // cross.right() + 2 is the glyph's last column. The midpoint of caption start and glyph
        // end must lie within 2 px of the button's centre.
        const int middle = (caption.left() + cross.right() + 2) / 2;
        QVERIFY2(qAbs(middle - clear->width() / 2) <= 2, qPrintable(QString::number(middle)));
    }

    void disabledGlyphIsDerivedFromThePicture()
    {
        BitBtn *clear = m_window->buttons[0];
        clear->setText("Очистка");
        clear->setGlyph(crossGlyph());
        clear->setEnabled(false);
        const QImage shown = clear->grab().toImage();
        // Neither the original blue nor the key colour may appear, so the disabled picture is
        // drawn from a derived image.
        QVERIFY(boundsOf(shown, [](QColor c) { return c == crossColour || c == transparentKey; }).isNull());
        // Only the right half, where the glyph sits, is searched. It looks for dark,
        // low-saturation pixels that differ from the face colour sampled 4 px in from the
        // top-right corner.
        const QRect greyCross = boundsOf(shown.copy(shown.width() / 2, 0, shown.width() / 2, shown.height()),
                                         [&](QColor c) { return c != shown.pixelColor(shown.width() - 4, 4) && c.saturation() < 40 && c.value() < 200; });
        QVERIFY(!greyCross.isNull());
    }

    void faceKeepsTheSystemColourOnAYellowWindow()
    {
        BitBtn *task = m_window->buttons[1];
        // The face is grabbed before the palette change; an identical grab afterwards shows the
        // face ignores the Window and Button palette colours.
        const QImage before = task->grab().toImage();
        QPalette yellow = m_window->palette();
        yellow.setColor(QPalette::Window, Qt::yellow);
        yellow.setColor(QPalette::Button, Qt::yellow);
        m_window->setPalette(yellow);
        QCOMPARE(task->grab().toImage(), before);
    }

private:
    // Recreated by each init, so widgets hidden or disabled by one row do not carry over into the
    // next.
    std::unique_ptr<ButtonWindow> m_window;
};

QTEST_MAIN(BitBtnTest)
#include "tst_bitbtn.moc"
