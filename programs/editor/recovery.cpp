/*
 * Writes, lists and removes recovery copies of quiz texts as JSON files in one directory, one file
 * for each quiz folder as named by fileFor, so a later write for the same folder replaces the
 * earlier copy. copies reads every file back, keeps only those whose lists have the expected
 * sizes, and sorts them newest first by the time stored in each.
 */
#include "editor/recovery.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

QString RecoveryStore::fileFor(const QString &folder) const
{
    // A saved quiz's file is named by the 40-digit hex SHA-1 of its folder path in UTF-8; a quiz
    // without a folder always uses new.json.
    const QByteArray key = folder.isEmpty() ? QByteArray("new")
                                            : QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(m_dir).filePath(QString::fromLatin1(key) + QStringLiteral(".json"));
}

bool RecoveryStore::write(const QString &folder, const QuizTexts &texts) const
{
    if (!QDir().mkpath(m_dir))
        return false;
    QJsonArray routes;
    for (const QList<int> &route : texts.routes) {
        QJsonArray points;
        for (const int p : route)
            points << p;
        routes << points;
    }
    const QJsonObject object{{QStringLiteral("folder"), folder},
                             {QStringLiteral("written"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                             {QStringLiteral("questions"), QJsonArray::fromStringList(texts.questions)},
                             {QStringLiteral("hints"), QJsonArray::fromStringList(texts.hints)},
                             {QStringLiteral("routes"), routes}};
    // QSaveFile writes to a temporary file and replaces the old copy only on commit, so a write
    // that fails part way leaves the previous copy whole.
    QSaveFile out(fileFor(folder));
    return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(object).toJson()) >= 0 && out.commit();
}

void RecoveryStore::remove(const QString &folder) const
{
    QFile::remove(fileFor(folder));
}

QList<RecoveryStore::Copy> RecoveryStore::copies() const
{
    QList<Copy> list;
    const QDir dir(m_dir);
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile in(dir.filePath(name));
        if (!in.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject o = QJsonDocument::fromJson(in.readAll()).object();
        const QJsonArray questions = o.value(QStringLiteral("questions")).toArray();
        const QJsonArray hints = o.value(QStringLiteral("hints")).toArray();
        const QJsonArray routes = o.value(QStringLiteral("routes")).toArray();
        // A file that is not a JSON object reads as empty arrays and is skipped here along with
        // any file whose list lengths differ.
        if (questions.size() != taskCount || hints.size() != hintLineCount || routes.size() != taskCount)
            continue;
        Copy copy;
        copy.file = dir.filePath(name);
        copy.folder = o.value(QStringLiteral("folder")).toString();
        copy.written = QDateTime::fromString(o.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs);
        bool whole = true;
        for (int k = 0; k < taskCount; ++k) {
            copy.texts.questions[k] = questions[k].toString();
            // A route that is not an array reads as empty; a copy with any route longer than
            // routeLength is dropped whole.
            for (const QJsonValue &p : routes[k].toArray())
                copy.texts.routes[k] << p.toInt();
            whole &= copy.texts.routes[k].size() <= routeLength;
        }
        if (!whole)
            continue;
        for (int m = 0; m < hintLineCount; ++m)
            copy.texts.hints[m] = hints[m].toString();
        list << copy;
    }
    std::sort(list.begin(), list.end(), [](const Copy &a, const Copy &b) { return a.written > b.written; });
    return list;
}
