#include "layoutscale.h"

#include <QTest>

class TestLayoutScale : public QObject
{
    Q_OBJECT
private slots:
    void boundsScaleByEdges_data();
    void boundsScaleByEdges();
    void fontSizes_data();
    void fontSizes();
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

void TestLayoutScale::fontSizes_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("windowFont");
    QTest::addColumn<int>("eightPoints");
    QTest::newRow("120 dpi, the design screen") << 120 << 13 << 13;
    QTest::newRow("96 dpi, the usual Linux desktop") << 96 << 10 << 11;
    QTest::newRow("144 dpi") << 144 << 16 << 16;
}

void TestLayoutScale::fontSizes()
{
    QFETCH(int, dpi);
    QFETCH(int, windowFont);
    QFETCH(int, eightPoints);
    QCOMPARE(windowFontPixels(dpi), windowFont);
    QCOMPARE(pointsToPixels(8, dpi), eightPoints);
}

QTEST_GUILESS_MAIN(TestLayoutScale)
#include "tst_layoutscale.moc"
