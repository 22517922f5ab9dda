#pragma once

#include "quiztexts/quiztexts.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Copies of unsaved quizzes in the user's own data folder, one file for each quiz folder (and
// one for a new quiz not yet saved), so that a crash loses at most the edits since the last
// copy. A copy is removed when its quiz is saved or closed on purpose.
class RecoveryStore
{
public:
    explicit RecoveryStore(QString directory) : m_dir(std::move(directory)) { }

    struct Copy
    {
        QString folder; // empty for a new quiz
        QDateTime written;
        QuizTexts texts;
        QString file;
    };

    QString directory() const { return m_dir; }
    bool write(const QString &folder, const QuizTexts &texts) const;
    void remove(const QString &folder) const;
    // Every copy there is, the newest first; unreadable files are passed over.
    QList<Copy> copies() const;

private:
    QString fileFor(const QString &folder) const;
    QString m_dir;
};
