/*
 * Decides whether an edit to a line of text may stand under Windows-1251 and, when it may not,
 * what the field goes back to. check keeps m_refusedAt between calls so that a space typed at the
 * place of the last refusal can be dropped.
 */
#include "editor/textrefusal.h"

#include "quiztexts/quiztexts.h"

#include <QStringList>

namespace {

QString quote(const QString &text)
{
    return QStringLiteral("“%1”").arg(text);
}

bool spaceBeside(const QString &text, int at)
{
    return (at > 0 && text[at - 1] == u' ') || (at < text.size() && text[at] == u' ');
}

} // namespace

std::optional<TextRefusal::Refused> TextRefusal::check(const QString &before, const QString &edited, int cursor)
{
    // The place where the edit began: after one character is typed, at is the caret minus one, so
    // caret 6 after typing into a 5-character text gives 5.
    const int at = cursor - int(edited.size() - before.size());
    // True only for a single space inserted just before the caret, with the rest of the text
    // unchanged.
    const bool typedSpace = edited.size() == before.size() + 1 && cursor >= 1 && edited[cursor - 1] == u' '
        && edited.left(cursor - 1) + edited.mid(cursor) == before;
    if (typedSpace && at == m_refusedAt && spaceBeside(before, at)) {
        m_refusedAt = -1;
        return Refused{before, at, {}};
    }
    const QStringList lacking = charactersLacking(edited);
    if (lacking.isEmpty()) {
        m_refusedAt = -1;
        return std::nullopt;
    }
    // Clamped so the caret given back lies within the old text.
    m_refusedAt = std::clamp(at, 0, int(before.size()));
    return Refused{before, m_refusedAt,
                   tr("Not typed: the quiz files are Windows-1251, which has no %1.").arg(nameLacking(lacking))};
}

QString TextRefusal::nameLacking(const QStringList &lacking)
{
    QStringList named;
    for (const QString &c : lacking) {
        if (const QString instead = replacementFor(c); !instead.isEmpty())
            named << tr("%1 (write %2 instead)").arg(quote(c), quote(instead));
        else
            named << QStringLiteral("%1 (U+%2)").arg(quote(c), QString::number(c.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0'));
    }
    return named.join(QStringLiteral(", "));
}
