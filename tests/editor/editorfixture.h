#pragma once

#include "editor/editorwindow.h"
#include "editor/routemapview.h"

#include "support/quizfolder.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

// What the editor's window tests share: the map, read once, and the bundled quiz's bytes.
inline const EditorMap &editorMap()
{
    static const EditorMap map = [] {
        QString error;
        const std::optional<EditorMap> m = loadEditorMap(&error);
        if (!m)
            qFatal("%s", qPrintable(error));
        return *m;
    }();
    return map;
}

inline QByteArray bundledFile(const QString &name)
{
    QFile f(QStringLiteral(TALVIRA_SOURCE_DIR "/data/mapo/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void copyBundledInto(const QuizFolder &folder)
{
    for (const char *name : {"vopr.txt", "pods.txt", "ob.txt"})
        folder.write(QString::fromLatin1(name), bundledFile(QString::fromLatin1(name)));
}

// The editor's settings (the quizzes it last opened) in a folder of the test run's own, never
// the user's; before the first QSettings of the run.
inline QString keepSettingsApart()
{
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    return config.path();
}

// The editor's parts as a teacher meets them: found by their names, as a screen reader would.
template <class Part>
Part *part(const EditorWindow &w, const QString &name = {})
{
    Part *found = w.findChild<Part *>(name);
    if (!found)
        qFatal("the editor has no part called %s", qPrintable(name));
    return found;
}

inline QuizDocument &quiz(const EditorWindow &w)
{
    return *part<QuizDocument>(w, QStringLiteral("quizDocument"));
}

inline RouteMapView *mapView(const EditorWindow &w)
{
    return part<RouteMapView>(w);
}

inline QLineEdit *questionField(const EditorWindow &w)
{
    return part<QLineEdit>(w, QStringLiteral("taskText"));
}

inline QLineEdit *hintField(const EditorWindow &w, int line)
{
    return part<QLineEdit>(w, QStringLiteral("hintLine%1").arg(line));
}

inline QLabel *note(const EditorWindow &w, const QString &name)
{
    return part<QLabel>(w, name);
}

inline QListView *routeList(const EditorWindow &w)
{
    return part<QListView>(w, QStringLiteral("routeList"));
}

inline int routeRows(const EditorWindow &w)
{
    return routeList(w)->model()->rowCount();
}

inline QString routeRow(const EditorWindow &w, int row)
{
    return routeList(w)->model()->index(row, 0).data().toString();
}

inline QListView *findingsList(const EditorWindow &w)
{
    return part<QListView>(w, QStringLiteral("findings"));
}

inline QListView *taskList(const EditorWindow &w)
{
    return part<QListView>(w, QStringLiteral("taskList"));
}

inline int currentTask(const EditorWindow &w)
{
    return taskList(w)->currentIndex().row() + 1;
}

// Chooses a task in the task list, as a click on it does.
inline void chooseTask(const EditorWindow &w, int task)
{
    QListView *list = taskList(w);
    list->setCurrentIndex(list->model()->index(task - 1, 0));
}

// Clicks a point of the map where it is drawn, as the teacher does.
inline void clickPoint(const EditorWindow &w, int number)
{
    RouteMapView *view = mapView(w);
    const QPointF pos = view->pointPosition(number);
    QVERIFY2(!pos.isNull(), qPrintable(QStringLiteral("point %1 is not on the map").arg(number)));
    view->centerOn(pos);
    const QPoint at = view->mapFromScene(pos);
    QVERIFY(view->viewport()->rect().contains(at));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Empties the route list of the task on show with Delete, a point per press; a press that
// removes nothing fails the test rather than pressing on for ever.
inline void deleteEveryRoutePoint(const EditorWindow &w)
{
    for (int left = routeRows(w); left > 0; --left) {
        QTest::keyClick(routeList(w), Qt::Key_Delete);
        QCOMPARE(routeRows(w), left - 1);
    }
}

// Types text key by key as a keyboard does, also characters that have no key code of their own.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        const Qt::Key key = c.unicode() < 0x80 && c.isLetterOrNumber() ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}
