#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

// The quiz folders the teacher worked on, newest first, kept in the editor's settings so that
// the next start opens the last one and the File menu offers the others. A folder that no
// longer holds a quiz is left out when the list is read.
class RecentQuizzes
{
public:
    static constexpr int kept = 8;

    QStringList folders() const;
    // The newest folder that still holds a quiz, or none.
    QString last() const;
    void add(const QString &folder);
    // Where a folder dialog starts: beside the last quiz, or in her documents.
    QString startFolder() const;
};

// The editor's one settings file, which every part that remembers something shares.
QSettings editorSettings();
