/*
 * Checks that AnchorLayout repositions its controls when the client widget is resized. Each test
 * builds a 400 x 300 client inside a larger host, holding a map anchored on all sides and a button
 * anchored right and bottom. It records the layout, resizes the client and compares the controls'
 * geometries. The expected rects keep each control's recorded distances to the client's edges once
 * record() has been called.
 */
#include "widgets/anchors.h"

#include <QtTest>

using Sizes = QList<QSize>;

// The client area starts at 400 x 300 with a map anchored on all sides at (8, 8, 300, 200) and a
// button anchored right and bottom at (100, 250, 50, 20).
class AnchorsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_host = std::make_unique<QWidget>();
        // The host is far larger than any client size in the data, so every resize fits inside it.
        m_host->resize(2000, 2000);
        m_client = new QWidget(m_host.get());
        m_client->resize(400, 300);
        m_map = new QWidget(m_client);
        m_map->setGeometry(8, 8, 300, 200);
        m_button = new QWidget(m_client);
        m_button->setGeometry(100, 250, 50, 20);
        m_anchors = new AnchorLayout(m_client);
        m_anchors->addControl(m_map, AnchorLayout::AllSides);
        m_anchors->addControl(m_button, AnchorLayout::RightBottom);
        // record() takes the current geometries as the baseline; nothingMovesBeforeRecording shows
        // that an unrecorded layout leaves its controls alone.
        m_anchors->record();
        m_host->show();
    }

    void controlsFollowTheClientArea_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<QRect>("map");
        QTest::addColumn<QRect>("button");
        // The client grows by 100 x 100. The map keeps its right and bottom gaps of 92 and becomes
        // 400 x 300, and the button moves by the same 100, 100.
        QTest::newRow("grow: map grows, button moves with the corner")
                << Sizes{{500, 400}} << QRect(8, 8, 400, 300) << QRect(200, 350, 50, 20);
        QTest::newRow("shrink a little") << Sizes{{390, 280}} << QRect(8, 8, 290, 180) << QRect(90, 230, 50, 20);
        // Shrinking by 350 x 260 would leave the map at -50 x -60. The expected 0 x 0 shows sizes
        // stop at zero, while the button keeps its offset and goes negative: 100 - 350 = -250 and
        // 250 - 260 = -10.
        QTest::newRow("shrink far: map to nothing, button past the edges")
                << Sizes{{50, 40}} << QRect(8, 8, 0, 0) << QRect(-250, -10, 50, 20);
        // Passing through the clamped size must not lose the recorded gaps: going back to 400 x
        // 300 restores the original rects exactly.
        QTest::newRow("back from nothing to the recorded size")
                << Sizes{{50, 40}, {400, 300}} << QRect(8, 8, 300, 200) << QRect(100, 250, 50, 20);
        QTest::newRow("only the width changes")
                << Sizes{{600, 300}} << QRect(8, 8, 500, 200) << QRect(300, 250, 50, 20);
    }
    void controlsFollowTheClientArea()
    {
        QFETCH(Sizes, sizes);
        QFETCH(QRect, map);
        QFETCH(QRect, button);
        // Sizes are applied in order, so a row can check a sequence of resizes and not only the
        // last.
        for (const QSize &size : sizes)
            m_client->resize(size);
        QCOMPARE(m_map->geometry(), map);
        QCOMPARE(m_button->geometry(), button);
    }

    void aControlThatResizesItselfKeepsItsLeftEdgeAndMovesOn()
    {
        // The button widens to 80 after recording. After the client grows by 100 x 100, its left
        // edge moves by 100 and the new width is kept rather than the recorded 50.
        m_button->resize(80, 20);
        m_client->resize(500, 400);
        QCOMPARE(m_button->geometry(), QRect(200, 350, 80, 20));
    }

    void nothingMovesBeforeRecording()
    {
        // This second layout on the same client is never recorded. Resizing the client, which also
        // drives m_anchors, must leave the late control where it was placed.
        AnchorLayout fresh(m_client);
        auto *late = new QWidget(m_client);
        late->setGeometry(10, 10, 5, 5);
        fresh.addControl(late, AnchorLayout::RightBottom);
        m_client->resize(500, 400);
        QCOMPARE(late->geometry(), QRect(10, 10, 5, 5));
    }

private:
    // The host owns the client and, through Qt parenting, every widget under it; the raw pointers
    // below are valid until init replaces m_host.
    std::unique_ptr<QWidget> m_host;
    QWidget *m_client = nullptr;
    QWidget *m_map = nullptr;
    QWidget *m_button = nullptr;
    AnchorLayout *m_anchors = nullptr;
};

QTEST_MAIN(AnchorsTest)
#include "tst_anchors.moc"
