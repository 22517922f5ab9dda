/*
 * Tests Label, a widget that draws its caption as literal text and sizes itself to it. Each test
 * places a label at (20, 30) in a 600 x 200 window and then sets a caption or a font. The label's
 * size is checked against QFontMetricsF, its pixels against literalRendering, and its line count
 * with inkBands. Other tests cover mnemonic underlines, partial repaints of a long line, tab
 * expansion, the empty caption, font and palette changes, and that clicks and focus never pass
 * through the label.
 */
#include "inkbands.h"
#include "widgets/label.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QtMath>
#include <QtTest>

namespace {

// What the label should look like: each line drawn literally, one line spacing apart.
QImage literalRendering(const QFont &font, QSize size, QColor background, const QStringList &lines)
{
    // Premultiplied ARGB, so the comparison with the grabbed label, converted to the same format,
    // is pixel for pixel.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF fm(font);
    // Each line gets its own rect, one lineSpacing below the previous one; an empty string leaves
    // its row blank but keeps its place.
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRectF(0, i * fm.lineSpacing(), size.width(), fm.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignTop, lines.at(i));
    return image;
}

} // namespace

class LabelTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(600, 200);
        m_label = new Label(m_window.get());
        m_label->move(20, 30);
        m_window->show();
        // Only exposure is awaited here; the focus test waits for activation itself.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void captionIsDrawnAndSizedAsItsLiteralLines_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("plain words") << "Route  to the school" << QStringList{"Route  to the school"};
        QTest::newRow("markup stays text") << "<b>x</b> <br>" << QStringList{"<b>x</b> <br>"};
        // The expected lines are what should appear: "&&" collapses to one "&", while markup and
        // double spaces stay as they are.
        QTest::newRow("double ampersand shows one") << "Tom && Jerry" << QStringList{"Tom & Jerry"};
        QTest::newRow("CR LF breaks the line") << "north\r\nsouth" << QStringList{"north", "south"};
        QTest::newRow("lone CR breaks the line") << "north\rsouth" << QStringList{"north", "south"};
        QTest::newRow("lone LF breaks the line") << "north\nsouth" << QStringList{"north", "south"};
        // Two CR LF pairs are two breaks, giving an empty middle line.
        QTest::newRow("empty line keeps its place") << "north\r\n\r\nsouth"
                                                    << QStringList{"north", "", "south"};
        QTest::newRow("Cyrillic") << "Введите  номера" << QStringList{"Введите  номера"};
    }
    void captionIsDrawnAndSizedAsItsLiteralLines()
    {
        QFETCH(QString, caption);
        QFETCH(QStringList, lines);
        m_label->setCaption(caption);
        // caption() returns the text as set, with && and line breaks unconverted.
        QCOMPARE(m_label->caption(), caption);

        const QFontMetricsF fm(m_label->font());
        qreal widest = 0;
        for (const QString &line : lines)
            widest = qMax(widest, fm.horizontalAdvance(line));
        // The width is the widest expected line, rounded up.
        QCOMPARE(m_label->width(), qCeil(widest));
        // n lines take (n - 1) line spacings plus one font height; with spacing 16 and height 15,
        // two lines give 16 + 15 = 31.
        QCOMPARE(m_label->height(), qCeil((lines.size() - 1) * fm.lineSpacing() + fm.height()));
        // Resizing to fit must leave the top-left corner where init put it.
        QCOMPARE(m_label->pos(), QPoint(20, 30));

        const QColor background = m_label->palette().color(QPalette::Window);
        const QImage shown = m_label->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown, literalRendering(m_label->font(), m_label->size(), background, lines));
        // Empty lines draw no ink, so the bands are the lines minus the empty ones: "north", "",
        // "south" gives 2.
        QCOMPARE(inkBands(shown, background), int(lines.size() - lines.count(QString())));
    }

    void singleAmpersandUnderlinesTheNextCharacter()
    {
        m_label->setCaption("A&B");
        const QFontMetricsF fm(m_label->font());
        QCOMPARE(m_label->width(), qCeil(fm.horizontalAdvance("AB")));
        const QColor background = m_label->palette().color(QPalette::Window);
        const QImage shown = m_label->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage plain = literalRendering(m_label->font(), m_label->size(), background, {"AB"});
        // The width matched "AB" above, but the underline must make the pixels differ.
        QVERIFY(shown != plain);

        // The underline lies below the baseline under the B only.
        const int aWidth = qFloor(fm.horizontalAdvance("A"));
        bool underB = false, underA = false;
        // Rows from the ascent downwards lie below the baseline. Ink there left of A's advance
        // counts against A, and the rest counts for B.
        for (int y = qCeil(fm.ascent()); y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) != background)
                    (x >= aWidth ? underB : underA) = true;
        QVERIFY(underB);
        QVERIFY(!underA);
    }

    void longLineDrawsTheSameInAnyExposedPart()
    {
        QString text = "&Go";
        // 200 numbered words make a line far wider than the window, so the grabs cover parts of
        // the label that are never on screen together.
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral(" улица %1").arg(i);
        m_label->setCaption(text);
        const QColor background = m_label->palette().color(QPalette::Window);
        QImage whole(m_label->size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(background);
        {
            QPainter painter(&whole);
            painter.setFont(m_label->font());
            painter.drawText(whole.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text);
        }
        // Slices at the start, in the middle and at the end must each match the same region of one
        // whole rendering, where TextShowMnemonic draws the leading & as an underline.
        for (int left : {0, 1000, m_label->width() - 150}) {
            const QRect part(left, 0, 150, m_label->height());
            QCOMPARE(m_label->grab(part).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     whole.copy(part));
        }
    }

    void tabsExpand()
    {
        m_label->setCaption("a\tb");
        const QFontMetricsF fm(m_label->font());
        // The width must exceed "a", five spaces and "b", so the tab advances further than a run
        // of spaces.
        QVERIFY2(m_label->width() > fm.horizontalAdvance("a     b"), qPrintable(QString::number(m_label->width())));
    }

    void emptyLabelTakesTheSizeOfOneSpace()
    {
        m_label->setCaption("something");
        // Clearing the caption must give the same size as a new label.
        m_label->setCaption(QString());
        const QFontMetricsF fm(m_label->font());
        // An empty caption measures one space wide and one font height tall, not zero, for both a
        // cleared label and a fresh one.
        QCOMPARE(m_label->size(), QSize(qCeil(fm.horizontalAdvance(' ')), qCeil(fm.height())));
        Label fresh;
        QCOMPARE(fresh.size(), QSize(qCeil(fm.horizontalAdvance(' ')), qCeil(fm.height())));
    }

    void fontChangeResizesKeepingTheTopLeftCorner()
    {
        m_label->setCaption("Отлично !");
        const QSize before = m_label->size();
        QFont font = m_label->font();
        // A larger bold font must grow both dimensions while the position stays the same.
        font.setPixelSize(23);
        font.setBold(true);
        m_label->setFont(font);
        QVERIFY(m_label->width() > before.width());
        QVERIFY(m_label->height() > before.height());
        QCOMPARE(m_label->pos(), QPoint(20, 30));

        // A label without a font of its own follows the window's.
        auto *inherited = new Label(m_window.get());
        inherited->setCaption("rank");
        const QSize inheritedBefore = inherited->size();
        QFont windowFont = m_window->font();
        windowFont.setPixelSize(30);
        // Only the window's font changes; the label has no font of its own and must resize itself
        // to the inherited one.
        m_window->setFont(windowFont);
        QVERIFY(inherited->height() > inheritedBefore.height());
    }

    void repaintsInTheWindowsNewColour()
    {
        m_label->setCaption("Отлично !");
        m_label->setTextColor(QColor(0, 0, 128));
        // Processing events here lets the label paint with navy text before the palette changes.
        QApplication::processEvents();
        QPalette yellow = m_window->palette();
        yellow.setColor(QPalette::Window, Qt::yellow);
        m_window->setPalette(yellow);
        QApplication::processEvents();

        // What reached the screen, not a fresh render: the label must have repainted by itself.
        const QImage screen = m_window->screen()->grabWindow(m_window->winId()).toImage();
        const QRect r = m_label->geometry();
        // Both corners show the window's new yellow, so the label's background follows the window
        // palette instead of keeping the old colour.
        QCOMPARE(screen.pixelColor(r.topLeft()), QColor(Qt::yellow));
        QCOMPARE(screen.pixelColor(r.bottomRight()), QColor(Qt::yellow));
        bool navyText = false;
        for (int y = r.top(); y <= r.bottom() && !navyText; ++y)
            for (int x = r.left(); x <= r.right() && !navyText; ++x)
                navyText = screen.pixelColor(x, y) == QColor(0, 0, 128);
        // At least one pixel must be exactly navy, showing that the text colour survived the
        // palette change.
        QVERIFY(navyText);
    }

    void neverTakesTheFocusNorPassesClicksToWhatLiesBelow()
    {
        auto *below = new QWidget(m_window.get());
        below->setGeometry(0, 0, 300, 100);
        // below covers the label's area and is lowered so the label lies on top; the event filter
        // counts any press that reaches it.
        below->lower();
        auto *edit = new QLineEdit(m_window.get());
        edit->move(0, 150);
        edit->show();
        below->show();
        edit->setFocus();
        m_label->setCaption("click me");
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

        int belowPresses = 0;
        struct Counter : QObject {
            int *count;
            bool eventFilter(QObject *, QEvent *e) override
            {
                *count += e->type() == QEvent::MouseButtonPress;
                return false;
            }
        } counter;
        counter.count = &belowPresses;
        below->installEventFilter(&counter);
        // A click 3 px into the label must neither take focus from the line edit nor deliver a
        // press to the widget beneath.
        QTest::mouseClick(m_label, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(belowPresses, 0);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(m_label->focusPolicy(), Qt::NoFocus);
    }

private:
    std::unique_ptr<QWidget> m_window;
    Label *m_label = nullptr;
};

QTEST_MAIN(LabelTest)
#include "tst_label.moc"
