// The quiz editor's speed, on any Qt platform. Modes:
//   launch FOLDER   the editor's start-up on the quiz in FOLDER, as its main starts it; exits
//                   after the first frame in which the map view has painted the map
//   checked FOLDER  the same, until the frame that shows the checker's findings, which are
//                   looked for a moment after the first frame
//   click WxH       microseconds from a click on a map point to the end of the map view's
//                   repaint that shows the point added, the window of WxH pixels; one line
//                   "median min max" over the clicks
#include "editor/editorstartup.h"
#include "editor/editorwindow.h"
#include "editor/findingsmodel.h"
#include "editor/routemapview.h"
#include "widgets/readerkeys.h"
#include "widgets/windowsystem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

class FirstFrame : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Ends after the paint and its flush to the screen.
            QMetaObject::invokeMethod(qApp, [] { _exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_seen = false;
};

void click(QWidget *viewport, QPoint at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? argv[1] : "";
    QTemporaryDir recovery;
    if ((mode == "launch" || mode == "checked") && argc > 2) {
        // The editor's recovery copies and its list of recent quizzes go to a folder of the
        // run's own, not to the user's.
        qputenv("XDG_DATA_HOME", recovery.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", recovery.filePath(QStringLiteral("config")).toLocal8Bit());
        chooseWindowSystem();
        EditorMapLoading map;
        ReaderApplication app(argc, argv);
        const QStringList arguments { app.arguments().first(), QString::fromLocal8Bit(argv[2]) };
        return runEditor(app, map, arguments, [mode](EditorWindow &window) {
            if (mode == "launch")
                window.findChild<RouteMapView *>()->viewport()->installEventFilter(new FirstFrame(&window));
            else
                QObject::connect(window.findChild<FindingsModel *>(), &FindingsModel::checked, &window, [&window] {
                    window.findChild<QListView *>(QStringLiteral("findings"))->viewport()->installEventFilter(new FirstFrame(&window));
                });
        });
    }
    QApplication app(argc, argv);
    QString error;
    if (mode == "click" && argc > 2) {
        const QList<QByteArray> size = QByteArray(argv[2]).split('x');
        const std::optional<EditorMap> map = loadEditorMap(&error);
        if (!map || size.size() != 2)
            return 1;
        EditorWindow window(*map, recovery.path());
        window.newFromBundled();
        window.resize(size[0].toInt(), size[1].toInt());
        window.show();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        RouteMapView *view = window.findChild<RouteMapView *>();
        QuizDocument &quiz = *window.findChild<QuizDocument *>();
        const QList<int> route = quiz.texts().routes[0];
        // A point joined to the last one of the route by a street, so that one click adds one point.
        int next = 0;
        for (auto j = map->points.joins.begin(); j != map->points.joins.end(); ++j)
            if (j.key().first == route.last() && !route.contains(j.key().second)) {
                next = j.key().second;
                break;
            }
        if (!next)
            return 1;
        view->centerOn(view->pointPosition(next));
        QApplication::processEvents();
        const QPoint at = view->mapFromScene(view->pointPosition(next));
        QList<qint64> times;
        for (int i = 0; i < 41; ++i) {
            QElapsedTimer timer;
            timer.start();
            click(view->viewport(), at);
            view->viewport()->repaint();
            times << timer.nsecsElapsed() / 1000;
            if (quiz.texts().routes[0].size() != route.size() + 1)
                return 2;
            quiz.undoStack()->undo();
            view->viewport()->repaint();
        }
        std::sort(times.begin(), times.end());
        std::printf("%lld %lld %lld\n", times[times.size() / 2], times.first(), times.last());
        return 0;
    }
    std::fprintf(stderr, "usage: editorframe launch FOLDER | click WxH\n");
    return 2;
}
