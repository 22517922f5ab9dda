/*
 * Derives hint positions, hint and rank texts from a QuizState, and fills its rank names from a
 * fixed list. The names are converted to Windows-1251 bytes once and then copied into the state on
 * each call of storeRankNames.
 */
#include "quiz/quizrules.h"

#include "text/cp1251.h"

#include <QString>

#include <array>

int firstHintLine(int taskNo)
{
    return hintLinesPerTask * (taskNo - 1) + 1;
}

bool routesMatch(const Route &entered, const Route &expected)
{
    return entered == expected;
}

std::string hintText(const QuizState &state, int taskNo)
{
    // Three CRs separate four empty lines, so the result keeps the same shape as for a real task.
    if (taskNo < 1 || taskNo > taskCount)
        return std::string(hintLinesPerTask - 1, '\r');
    const int first = firstHintLine(taskNo);
    std::string text = state.HintLines[first].str();
    for (int m = first + 1; m < first + hintLinesPerTask; ++m)
        text += '\r' + state.HintLines[m].str();
    return text;
}

std::string rankText(const QuizState &state, int rankNo)
{
    if (rankNo < 1)
        return {};
    // Numbers above the last rank are clamped: rank 15 shows rank 12's name.
    return state.RankNames[std::min(rankNo, rankCount)].str();
}

static const std::array<QByteArray, rankCount> &rankNameBytes()
{
    // Built on the first call only; every later call returns the same bytes.
    static const std::array<QByteArray, rankCount> names = [] {
        const char *utf8[rankCount] = {"рядовой", "сержант", "старшина", "прапорщик",
                                "лейтенант", "капитан", "майор", "полковник",
                                "генерал", "маршал", "генералиссимус", "супер - пупер"};
        std::array<QByteArray, rankCount> bytes;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = *toCp1251(QString::fromUtf8(utf8[i]), Unencodable::Substitute);
        return bytes;
    }();
    return names;
}

void storeRankNames(QuizState &state)
{
    for (int r = 1; r <= rankCount; ++r) {
        const QByteArray &name = rankNameBytes()[std::size_t(r - 1)];
        // Assigning to a BoundedText cuts any name longer than 40 bytes.
        state.RankNames[r] = std::string_view(name.constData(), std::size_t(name.size()));
    }
}
