// The whole loader over three fuzzed files in a temporary folder. The input is split at each
// "\n=====\n" into the question, hint and answer file; a file the input does not reach is
// absent. Every field starts as a sentinel, so that what the loader writes can be told from
// what it leaves: it must give exactly what a plain reading of the rules gives, leave
// EnteredRoute and CurrentAnswer alone, zero the counters and store the rank names.
#include "fuzzcheck.h"
#include "referenceinteger.h"

#include "quiz/loader.h"
#include "quiz/quizdimensions.h"
#include "quiz/quizrules.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// Built once per process: a fresh folder from mkdtemp with an empty mapo inside, removed at exit.
// The exit handler calls workFolder again, which by then just returns the finished static, so it
// builds nothing new.
static const fs::path &workFolder()
{
    static const fs::path folder = [] {
        std::string name = (fs::temp_directory_path() / "talvira-fuzz-loader-XXXXXX").string();
        FUZZ_CHECK(::mkdtemp(name.data()) != nullptr);
        fs::create_directory(fs::path(name) / "mapo");
        std::atexit([] { std::error_code ignored; fs::remove_all(workFolder(), ignored); });
        return fs::path(name);
    }();
    return folder;
}

static void writeFile(const fs::path &path, std::string_view bytes)
{
    // O_TRUNC matters because the same three files are rewritten for every input; without it a
    // shorter input would leave the tail of the previous one in the file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    FUZZ_CHECK(fd >= 0);
    // Only one write is made, so anything short of the whole buffer counts as a failure rather
    // than being retried.
    FUZZ_CHECK(::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()));
    FUZZ_CHECK(::close(fd) == 0);
}

// Cuts at no more than two separators, so there are one to three parts and any later separators
// stay inside the answer part. For example, "q\n=====\nh" gives two parts, and the answer file is
// then absent.
static std::vector<std::string_view> splitParts(std::string_view input)
{
    static constexpr std::string_view separator = "\n=====\n";
    std::vector<std::string_view> parts;
    while (parts.size() < 2) {
        const std::size_t at = input.find(separator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + separator.size());
    }
    parts.push_back(input);
    return parts;
}

// Every field gets a value the loader would not plausibly produce, including TaskNo 7 and RankNo
// 9, so a field left untouched can be told apart from one that was written.
static QuizState sentinelState()
{
    QuizState state;
    for (int i = 1; i <= rankCount; ++i)
        state.RankNames[i] = "rank sentinel";
    for (int k = 1; k <= taskCount; ++k) {
        state.Questions[k] = "question sentinel";
        for (int j = 1; j <= routeLength; ++j)
            state.AnswerTable[k][j] = 0x51515151;
    }
    for (int m = 1; m <= hintLineCount; ++m)
        state.HintLines[m] = "hint sentinel";
    for (int n = 1; n <= routeLength; ++n) {
        state.EnteredRoute[n] = 0x5A5A0000 + n;
        state.CurrentAnswer[n] = 0x5A5B0000 + n;
    }
    state.TaskNo = 7;
    state.RankNo = 9;
    return state;
}

// Lines end at CR, and an LF straight after a CR is skipped, while a lone LF stays inside the
// line. So "a\r\nb" gives {"a", "b"}, and "a\r" gives only {"a"}, because a final empty fragment
// is not kept.
static std::vector<std::string> referenceLines(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\x1a'));
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            line.push_back(bytes[i]);
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Fills the answer table as the rules read it; false at an invalid token, whose place is
// failedAt.
static bool referenceAnswers(std::string_view bytes, QuizState &state, std::pair<int, int> &failedAt)
{
    // Every one of the taskCount × routeLength cells takes the next token, or 0 once the data runs
    // out. A run longer than maxTokenLength is read as several tokens.
    bytes = bytes.substr(0, bytes.find('\x1a'));
    std::size_t i = 0;
    for (int k = 1; k <= taskCount; ++k) {
        for (int j = 1; j <= routeLength; ++j) {
            while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) <= 32)
                ++i;
            std::string token;
            while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) > 32 && token.size() < maxTokenLength)
                token.push_back(bytes[i++]);
            if (token.empty()) {
                state.AnswerTable[k][j] = 0;
                continue;
            }
            const std::optional<std::int32_t> value = reference::parse(token);
            if (!value) {
                // The cell's coordinates are kept so that the caller can excuse exactly this cell
                // when comparing tables.
                failedAt = {k, j};
                return false;
            }
            state.AnswerTable[k][j] = *value;
        }
    }
    return true;
}

static std::optional<int> referenceLoad(const std::vector<std::string_view> &parts, QuizState &state,
                                        std::pair<int, int> &failedAt)
{
    // The counters and rank names are set before any file is looked at, so they are expected even
    // when every file is absent.
    state.TaskNo = 0;
    state.RankNo = 0;
    storeRankNames(state);
    if (parts.size() < 1)
        return std::nullopt;
    const std::vector<std::string> questions = referenceLines(parts[0]);
    // Questions past the lines that were read keep their sentinels. So do all hints and answers
    // when the parts stop early.
    for (std::size_t k = 0; k < questions.size() && k < std::size_t(taskCount); ++k)
        state.Questions[int(k + 1)] = questions[k];
    if (parts.size() < 2)
        return std::nullopt;
    const std::vector<std::string> hints = referenceLines(parts[1]);
    for (std::size_t m = 0; m < hints.size() && m < std::size_t(hintLineCount); ++m)
        state.HintLines[int(m + 1)] = std::string_view(hints[m]).substr(0, hintLineCapacity);
    if (parts.size() < 3)
        return std::nullopt;
    if (!referenceAnswers(parts[2], state, failedAt))
        return 106;
    return std::nullopt;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::string_view> parts =
        splitParts(std::string_view(reinterpret_cast<const char *>(data), size));
    const fs::path mapo = workFolder() / "mapo";
    // The enum value serves as the index into parts. A file the input does not reach is deleted,
    // so the previous input's copy cannot be read in its place.
    for (DataFile file : {DataFile::Questions, DataFile::Hints, DataFile::Answers}) {
        const std::size_t index = std::size_t(file);
        const fs::path path = mapo / dataFileName(file);
        if (index < parts.size())
            writeFile(path, parts[index]);
        else
            fs::remove(path);
    }

    QuizState loaded = sentinelState();
    const std::optional<IoError> error = loadQuiz(loaded, workFolder());
    // Both states start from the same sentinels, so a field that neither the reference nor the
    // loader writes compares equal.
    QuizState expected = sentinelState();
    std::pair<int, int> failedAt;
    const std::optional<int> expectedCode = referenceLoad(parts, expected, failedAt);

    // The loader must fail exactly when the reference does, and with the same code: 106 for an
    // invalid answer token, and no error in any other case.
    FUZZ_CHECK((error ? std::optional(error->code) : std::nullopt) == expectedCode);
    FUZZ_CHECK(!error || error->message == QStringLiteral("Invalid numeric input"));
    FUZZ_CHECK(loaded.TaskNo == 0 && loaded.RankNo == 0);
    // A fresh sentinel state is the yardstick here, because the loader must leave these arrays
    // exactly as they were.
    FUZZ_CHECK(loaded.EnteredRoute == sentinelState().EnteredRoute);
    FUZZ_CHECK(loaded.CurrentAnswer == sentinelState().CurrentAnswer);
    FUZZ_CHECK(loaded.RankNames == expected.RankNames);
    for (const auto &name : loaded.RankNames)
        FUZZ_CHECK(!name.empty() && name.size() <= rankNameCapacity);
    for (const auto &hint : loaded.HintLines)
        FUZZ_CHECK(hint.size() <= hintLineCapacity);
    FUZZ_CHECK(loaded.Questions == expected.Questions);
    FUZZ_CHECK(loaded.HintLines == expected.HintLines);
    // What the place of an invalid token holds afterwards is the loader's own choice.
    if (error)
        expected.AnswerTable[failedAt.first][failedAt.second] = loaded.AnswerTable[failedAt.first][failedAt.second];
    FUZZ_CHECK(loaded.AnswerTable == expected.AnswerTable);
    return 0;
}
