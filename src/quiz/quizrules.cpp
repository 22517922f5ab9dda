#include "quiz/quizrules.h"

#include "quiz/cp1251.h"

#include <QString>

#include <array>

bool routesMatch(const Route &entered, const Route &expected)
{
    return entered == expected;
}

std::string hintText(const QuizState &state, int taskNo)
{
    if (taskNo < 1 || taskNo > 10)
        return "\r\r\r";
    const int first = 4 * taskNo - 3;
    std::string text = state.HintLines[first].str();
    for (int m = first + 1; m <= 4 * taskNo; ++m)
        text += '\r' + state.HintLines[m].str();
    return text;
}

std::string rankText(const QuizState &state, int rankNo)
{
    if (rankNo < 1)
        return {};
    return state.RankNames[std::min(rankNo, 12)].str();
}

static const std::array<QByteArray, 12> &rankNameBytes()
{
    static const std::array<QByteArray, 12> names = [] {
        const char *utf8[12] = {"рядовой", "сержант", "старшина", "прапорщик",
                                "лейтенант", "капитан", "майор", "полковник",
                                "генерал", "маршал", "генералиссимус", "супер - пупер"};
        std::array<QByteArray, 12> bytes;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = toCp1251(QString::fromUtf8(utf8[i]));
        return bytes;
    }();
    return names;
}

void storeRankNames(QuizState &state)
{
    for (int r = 1; r <= 12; ++r) {
        const QByteArray &name = rankNameBytes()[std::size_t(r - 1)];
        state.RankNames[r] = std::string_view(name.constData(), std::size_t(name.size()));
    }
}
