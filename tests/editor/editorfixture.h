#pragma once

#include "editor/editorwindow.h"
#include "editor/routemapview.h"

#include "support/quizfolder.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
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

// Clicks a point of the map where it is drawn, as the teacher does.
inline void clickPoint(EditorWindow &w, int number)
{
    RouteMapView *view = w.mapView();
    const QPointF pos = view->pointPosition(number);
    QVERIFY2(!pos.isNull(), qPrintable(QStringLiteral("point %1 is not on the map").arg(number)));
    view->centerOn(pos);
    const QPoint at = view->mapFromScene(pos);
    QVERIFY(view->viewport()->rect().contains(at));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Empties the route list of the task on show with Delete, a point per press; a press that
// removes nothing fails the test rather than pressing on for ever.
inline void deleteEveryRoutePoint(EditorWindow &w)
{
    for (int left = w.routeList()->count(); left > 0; --left) {
        QTest::keyClick(w.routeList(), Qt::Key_Delete);
        QCOMPARE(w.routeList()->count(), left - 1);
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
