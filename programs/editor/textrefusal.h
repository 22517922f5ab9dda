#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

// Keeps one text field to what Windows-1251 holds. An edit that brings a character it lacks is
// refused: the field goes back to its text before, with a message that names the character and
// what to write instead. A space typed right after a refusal, next to a space, is dropped too:
// "театр → вокзал" typed key by key then leaves "театр вокзал", not a double space.
class TextRefusal
{
    Q_DECLARE_TR_FUNCTIONS(TextRefusal)

public:
    struct Refused
    {
        QString text;    // what the field shows again
        int cursor = 0;  // where its caret goes
        QString message; // empty for a dropped space
    };

    // `edited` is the field's text after an edit of `before`, the caret at `cursor`; none when
    // the edit stands.
    std::optional<Refused> check(const QString &before, const QString &edited, int cursor);

    // "“→” (write “-” instead)" or "“Ā” (U+0100)" for each character, for a message.
    static QString nameLacking(const QStringList &lacking);

private:
    int m_refusedAt = -1; // the caret of the last refusal, while nothing else was typed
};
