// The map view's pixels: what the window shows after each change of the route or of the place
// found is what a view drawn afresh shows, never a route or a mark drawn earlier.
#include "editorfixture.h"

#include <QScreen>
#include <QScrollBar>

namespace {

// What the screen shows of the view's map: the window's own pixels, as last drawn, not a new
// rendering of the widget (QWidget::grab would paint it again and hide what was left behind).
QImage shownMap(RouteMapView &view)
{
    QWidget *window = view.window();
    const QRect area(view.viewport()->mapTo(window, QPoint(0, 0)), view.viewport()->size());
    return window->screen()->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height()).toImage()
        .convertToFormat(QImage::Format_RGB32);
}

std::unique_ptr<RouteMapView> shownView(const StreetGraph &graph)
{
    auto view = std::make_unique<RouteMapView>(editorMap().size, graph);
    view->setPicture(editorMap().picture);
    view->resize(700, 500);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        qWarning("the map view was not exposed");
    return view;
}

// A view drawn once, from nothing, with the route, the zoom and the scrolling of `like`.
QImage freshDrawing(const StreetGraph &graph, const RouteMapView &like)
{
    auto view = shownView(graph);
    view->setRoute(like.route());
    view->markPlace(like.markedPlace(), like.markedIsStreet());
    view->setTransform(like.transform());
    view->horizontalScrollBar()->setValue(like.horizontalScrollBar()->value());
    view->verticalScrollBar()->setValue(like.verticalScrollBar()->value());
    view->viewport()->repaint();
    QImage drawn;
    // The first paint after showing may still be on its way.
    const bool settled = QTest::qWaitFor([&] {
        const QImage now = shownMap(*view);
        return std::exchange(drawn, now) == now;
    });
    return settled ? drawn : QImage();
}

QList<int> numbers(const QStringList &words)
{
    QList<int> n;
    for (const QString &w : words)
        n << w.toInt();
    return n;
}

// Pixels of the two pictures that differ, for the failure message.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace

class TestRouteMapView : public QObject
{
    Q_OBJECT

private slots:
    // The editor builds its window while the map is still being decoded, and gives the view its
    // picture afterwards: that picture is what the view shows, pixel for pixel where no route is.
    void aPictureGivenLaterIsTheOneShown()
    {
        const StreetGraph graph(editorMap().points);
        RouteMapView view(editorMap().size, graph);
        QCOMPARE(view.sceneRect(), QRectF(QPointF(0, 0), editorMap().picture.size()));
        view.resize(700, 500);
        view.setZoom(1);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.horizontalScrollBar()->setValue(1200);
        view.verticalScrollBar()->setValue(900);
        view.setPicture(editorMap().picture);
        const QPoint origin = view.mapToScene(0, 0).toPoint();
        const QImage expected = editorMap().picture.copy(QRect(origin, view.viewport()->size())).convertToFormat(QImage::Format_RGB32);
        QImage shown;
        QVERIFY2(QTest::qWaitFor([&] { return (shown = shownMap(view)) == expected; }, 2000),
                 qPrintable(QStringLiteral("%1 pixels differ from the picture").arg(differingPixels(shown, expected))));
    }

    void theViewShowsOnlyTheCurrentRouteAndPlace_data()
    {
        QTest::addColumn<QString>("steps");
        // Each step: "route a b c", "clear", "scroll dx dy", "zoom f", "centre" (on the route or
        // else the place), "street a b c" and "point a" (a place found), "unmark".
        QTest::newRow("cleared") << "route 33 37 48 87;centre;clear";
        QTest::newRow("cleared after a short scroll") << "route 33 37 48 87;centre;scroll 60 0;scroll 0 40;clear";
        QTest::newRow("cleared after panning right") << "route 33 37 48 87;centre;scroll 70 0;scroll 70 0;scroll 70 0;scroll 70 0;clear";
        QTest::newRow("cleared after panning left") << "route 33 37 48 87;centre;scroll -70 0;scroll -70 0;scroll -70 0;scroll -70 0;clear";
        QTest::newRow("cleared after panning down") << "route 33 37 48 87;centre;scroll 0 50;scroll 0 50;scroll 0 50;clear";
        QTest::newRow("a new route after panning") << "route 33 37 48 87;centre;scroll 70 0;scroll 70 0;scroll 70 20;clear;route 48;route 48 87";
        QTest::newRow("shortened after panning") << "route 33 37 48 87;centre;scroll -70 30;scroll -70 0;scroll -70 0;route 33 37";
        QTest::newRow("cleared after zooming and panning") << "route 33 37 48 87;centre;zoom 0.5;centre;scroll 50 30;scroll 50 0;clear";
        QTest::newRow("a street marked, then a point, after panning")
            << "street 33 37 48 87;centre;scroll 70 0;scroll 70 0;scroll 70 0;point 48;scroll 0 50;unmark";
        QTest::newRow("grown after panning") << "route 33;centre;scroll 40 40;scroll 70 0;scroll 70 0;route 33 37 48 87";
    }

    void theViewShowsOnlyTheCurrentRouteAndPlace()
    {
        QFETCH(QString, steps);
        const StreetGraph graph(editorMap().points);
        auto view = shownView(graph);
        view->setZoom(1);
        for (const QString &step : steps.split(u';')) {
            const QStringList words = step.split(u' ');
            if (words[0] == QLatin1String("route")) {
                view->setRoute(numbers(words.mid(1)));
            } else if (words[0] == QLatin1String("clear")) {
                view->setRoute({});
            } else if (words[0] == QLatin1String("scroll")) {
                view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + words[1].toInt());
                view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + words[2].toInt());
            } else if (words[0] == QLatin1String("zoom")) {
                view->setZoom(words[1].toDouble());
            } else if (words[0] == QLatin1String("centre")) {
                view->route().isEmpty() ? view->centreOnPlace() : view->centreOnRoute();
            } else if (words[0] == QLatin1String("street") || words[0] == QLatin1String("point")) {
                view->markPlace(numbers(words.mid(1)), words[0] == QLatin1String("street"));
            } else if (words[0] == QLatin1String("unmark")) {
                view->markPlace({}, false);
            }
            // Each step as the teacher sees it before the next: drawn through the window's own
            // updates while the fresh view is built.
            const QImage fresh = freshDrawing(graph, *view);
            QImage shown;
            const bool same = QTest::qWaitFor([&] { return (shown = shownMap(*view)) == fresh; }, 1000);
            QVERIFY2(same, qPrintable(QStringLiteral("after “%1”: %2 pixels differ from a fresh drawing")
                                          .arg(step)
                                          .arg(differingPixels(shown, fresh))));
        }
    }
};

QTEST_MAIN(TestRouteMapView)
#include "tst_routemapview.moc"
