// The editor's reading of a quiz's three files into its texts. The input is split at each
// "\n=====\n" into the question, hint and answer file; a file the input does not reach is
// absent. The texts always fill the ten tasks and forty hint lines, no route is longer than
// sixteen points or ends in a zero, and whatever was read is written back as files that read
// as the same texts, unless those files happen to look like UTF-8 themselves.
#include "fuzzcheck.h"

#include "quiztexts/quiztexts.h"
#include "quizcheck/quizcheck.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static constexpr std::string_view separator = "\n=====\n";
    std::string_view input(reinterpret_cast<const char *>(data), size);
    QuizFileBytes files;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const std::size_t at = f + 1 < files.size() ? input.find(separator) : std::string_view::npos;
        files[f] = QByteArray(input.data(), qsizetype(std::min(at, input.size())));
        if (at == std::string_view::npos)
            break;
        input.remove_prefix(at + separator.size());
    }
    const QuizReading reading = readQuizBytes(files);
    if (!reading.error.isEmpty())
        return 0;
    const QuizTexts &t = reading.texts;
    FUZZ_CHECK(t.questions.size() == taskCount && t.hints.size() == hintLineCount && t.routes.size() == taskCount);
    for (const QList<int> &route : t.routes)
        FUZZ_CHECK(route.size() <= routeLength && (route.isEmpty() || route.last() != 0));
    bool lacking = false;
    for (const QString &text : t.questions + t.hints)
        lacking |= !charactersLacking(text).isEmpty();
    const QuizFileBytes written = encodeQuiz(t);
    bool utf8 = false;
    for (const auto &bytes : written)
        utf8 |= looksLikeUtf8(std::string_view(bytes->constData(), std::size_t(bytes->size())));
    if (lacking || utf8)
        return 0;
    const QuizReading again = readQuizBytes(written);
    FUZZ_CHECK(again.error.isEmpty());
    FUZZ_CHECK(again.texts == t);
    FUZZ_CHECK(again.changes.isEmpty());
    return 0;
}
