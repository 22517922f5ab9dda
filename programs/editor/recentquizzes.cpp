/*
 * Keeps the recent quiz folders as one string list in the editor's settings file, newest first;
 * every read and write opens that file afresh through editorSettings.
 */
#include "editor/recentquizzes.h"

#include "quiztexts/quiztexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString key = QStringLiteral("recent/folders");

QSettings settings()
{
    return editorSettings();
}

} // namespace

// The program's own file, ~/.config/talvira-editor.conf, beside no organisation's folder.
QSettings editorSettings()
{
    return QSettings(QCoreApplication::applicationName(), QString());
}

QStringList RecentQuizzes::folders() const
{
    QStringList found;
    // Entries for which mapoFolder is false are left out here but stay stored.
    for (const QString &folder : settings().value(key).toStringList())
        if (mapoFolder(folder))
            found << folder;
    return found;
}

QString RecentQuizzes::last() const
{
    return folders().value(0);
}

void RecentQuizzes::add(const QString &folder)
{
    const QString path = QFileInfo(folder).absoluteFilePath();
    QStringList list = settings().value(key).toStringList();
    // The absolute path moves to the front instead of being repeated, and the list is cut to kept
    // entries; stored entries that folders() leaves out still take places.
    list.removeAll(path);
    list.prepend(path);
    settings().setValue(key, list.mid(0, kept));
}

QString RecentQuizzes::startFolder() const
{
    if (const QString folder = last(); !folder.isEmpty())
        return QFileInfo(folder).absolutePath();
    // Without a recent quiz: the documents folder if it exists, else home.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
