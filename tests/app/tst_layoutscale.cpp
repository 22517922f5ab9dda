#include "design/layoutscale.h"
#include "design/windowdesign.h"
#include "quiz/quizdimensions.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>

class TestLayoutScale : public QObject
{
    Q_OBJECT
private slots:
    void boundsScaleByEdges_data();
    void boundsScaleByEdges();
    void screenScalesFontsOnceByTheTextHeight_data();
    void screenScalesFontsOnceByTheTextHeight();
    void fontMappingKeepsTheDesignTextHeight();
    void taskLabelDesignForTools();
    void taskTextIsCheckedOnEveryCommonScreen();
};

// Edges are scaled and rounded half away from zero; a width follows from the scaled right edge.
void TestLayoutScale::boundsScaleByEdges_data()
{
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<QRect>("design");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("design text height keeps the map view") << 16 << QRect(8, 8, 785, 313) << QRect(8, 8, 785, 313);
    QTest::newRow("text height 13 shrinks the map view") << 13 << QRect(8, 8, 785, 313) << QRect(7, 7, 637, 254);
    QTest::newRow("text height 12 moves the route row") << 12 << QRect(8, 416, 593, 25) << QRect(6, 312, 445, 19);
    QTest::newRow("text height 20 grows a button") << 20 << QRect(224, 448, 113, 25) << QRect(280, 560, 141, 31);
    QTest::newRow("half pixels round away from zero") << 12 << QRect(2, 2, 4, 4) << QRect(2, 2, 3, 3);
}

void TestLayoutScale::boundsScaleByEdges()
{
    QFETCH(int, textHeight);
    QFETCH(QRect, design);
    QFETCH(QRect, expected);
    QCOMPARE(LayoutScale(textHeight).bounds(design), expected);
}

// A font of a control's own is taken in whole points at the screen's dpi and scaled by T / 16 in
// whole points: 13 px at 96 dpi are 10 pt, times 12 / 16 are 8 pt, which are 11 px. Scaling the
// pixels by the dpi and then again by T / 16 gives 8 px there, smaller than the window font.
void TestLayoutScale::screenScalesFontsOnceByTheTextHeight_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("windowFont");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<QList<int>>("ownFonts"); // at design heights 13, 23, 20 and 17 px
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QSize>("routeCell");
    QTest::newRow("96 dpi, the usual Linux desktop") << 96 << 10 << 12 << QList<int>{11, 17, 15, 13}
                                                     << QSize(800, 538) << QSize(808, 569) << QSize(26, 18);
    QTest::newRow("120 dpi, the design screen") << 120 << 13 << 16 << QList<int>{13, 23, 20, 17}
                                                << QSize(800, 538) << QSize(808, 569) << QSize(35, 24);
    QTest::newRow("144 dpi, a desktop at 150 %") << 144 << 16 << 19 << QList<int>{16, 28, 24, 22}
                                                 << QSize(950, 639) << QSize(960, 676) << QSize(35, 24);
}

void TestLayoutScale::screenScalesFontsOnceByTheTextHeight()
{
    QFETCH(int, dpi);
    QFETCH(int, windowFont);
    QFETCH(int, textHeight);
    QFETCH(QList<int>, ownFonts);
    QFETCH(QSize, client);
    QFETCH(QSize, outer);
    QFETCH(QSize, routeCell);
    const ScreenLayout screen(dpi);
    QCOMPARE(screen.windowFont().pixelSize(), windowFont);
    QCOMPARE(screen.scale().textHeight(), textHeight);
    const QList<int> designHeights{13, 23, 20, 17};
    for (qsizetype i = 0; i < designHeights.size(); ++i)
        QCOMPARE(screen.fontPixels(designHeights[i]), ownFonts[i]);
    QCOMPARE(screen.font(*WindowDesign::control("Label4").font).pixelSize(), ownFonts[1]);
    // Above a text height of 16 the window grows with its controls, below it keeps its size.
    QCOMPARE(screen.clientSize(), client);
    QCOMPARE(screen.outerSize(), outer);
    // Below it the route row's cells shrink with the row, so that all 16 fit; never above.
    QCOMPARE(screen.routeCellSize(), routeCell);
    const int rowInterior = screen.bounds(WindowDesign::control("StringGrid1").bounds).width() - 4;
    QVERIFY(routeLength * (routeCell.width() + 1) - 1 <= rowInterior);
}

// The window font's height gives the design's text height at 120 dpi, so nothing is scaled on
// the design screen; the families asked for are installed, not fallbacks.
void TestLayoutScale::fontMappingKeepsTheDesignTextHeight()
{
    QCOMPARE(textHeightOf(WindowDesign::mappedFont(WindowDesign::windowFont, WindowDesign::windowFont.pixels)), WindowDesign::textHeight);
    for (const char *name : {"Label3", "Label4", "Label5", "Label7", "Label8"}) {
        const WindowDesign::Control *control = &WindowDesign::control(name);
        const QFont font = WindowDesign::mappedFont(*control->font, control->font->pixels);
        QVERIFY2(QFontInfo(font).family() == font.family(), control->name);
        QVERIFY2(QFontInfo(font).bold(), control->name);
    }
}

// The task label's design: its font at the design size and the room from its left edge to the
// window's right edge.
void TestLayoutScale::taskLabelDesignForTools()
{
    QCOMPARE(WindowDesign::control("Label3").bounds.left(), 120);
    QCOMPARE(WindowDesign::clientSize.width() - WindowDesign::control("Label3").bounds.left(), 680);
    const QFont font = WindowDesign::mappedFont(*WindowDesign::control("Label3").font, WindowDesign::control("Label3").font->pixels);
    QCOMPARE(font.pixelSize(), 13);
    QVERIFY(font.bold());
    QCOMPARE(font, ScreenLayout(WindowDesign::dpi).font(*WindowDesign::control("Label3").font));
}

// A text that just fills the task label at the design size is cut off at 144 dpi, where the font
// grows by 16 / 13 but the room only by 807 / 680: a text is checked on every common screen.
void TestLayoutScale::taskTextIsCheckedOnEveryCommonScreen()
{
    const WindowDesign::Control &label = WindowDesign::control("Label3");
    QCOMPARE(ScreenLayout(WindowDesign::dpi).textRoom(label), WindowDesign::clientSize.width() - label.bounds.left());
    const QFontMetricsF design(ScreenLayout(WindowDesign::dpi).font(*label.font));
    QString text;
    while (design.horizontalAdvance(text + u'ж') <= WindowDesign::clientSize.width() - label.bounds.left())
        text += u'ж';

    const std::optional<TextOverflow> cut = overflowOnCommonScreens(label, text);
    QVERIFY(cut);
    QCOMPARE(cut->dpi, 144);
    QCOMPARE(cut->room, ScreenLayout(144).textRoom(label));
    QVERIFY(cut->width > cut->room);
    QVERIFY(!overflowOnCommonScreens(label, text.left(text.size() * 9 / 10)));
}

QTEST_MAIN(TestLayoutScale)
#include "tst_layoutscale.moc"
