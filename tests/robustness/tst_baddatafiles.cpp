// Data files as a teacher might leave them: missing, misnamed, unreadable, held open, in
// another encoding, with NUL bytes, cut by a byte 26 anywhere, with over-long tokens and with
// every integer boundary. The loader either stores what it can and stops with the stated
// error, or stops silently at a missing file; it never reads outside its tables.
#include "datafolder.h"

#include "quiz/loader.h"
#include "quiz/quizrules.h"
#include "quiz/routereading.h"

#include <QTest>

#include <climits>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Two CRLF-ended lines, which filesLoaded expects as Questions[1] and Questions[2].
constexpr std::string_view questions = "Task one\r\nTask two\r\n";
// Four CRLF-ended lines, expected as HintLines[1] to HintLines[4].
constexpr std::string_view hints = "h1\r\nh2\r\nh3\r\nh4\r\n";
// The line break does not start a new task: filesLoaded expects 12, 14, 0, 7, 8 in
// AnswerTable[1][1] to [1][5]. The 0 at [1][3] equals the default, so only four cells differ from
// a fresh state.
constexpr std::string_view answers = "12 14 0\r\n7 8";

// Each value names one way missingFilesEndTheLoadingSilently spoils the tree that writeAll builds.
enum class Layout { NoMapo, MapoIsFile, MapoUpperCase, QuestionsFolder, HintsFolder, AnswersFolder,
                    QuestionsDanglingLink };

// One load's outcome; an empty error means loadQuiz returned none.
struct Loaded
{
    QuizState state;
    std::optional<IoError> error;
};

// Each call loads into a fresh default QuizState, so filesLoaded compares against a known starting
// point.
Loaded load(const fs::path &root)
{
    Loaded loaded;
    loaded.error = loadQuiz(loaded.state, root);
    return loaded;
}

void writeAll(const DataFolder &folder)
{
    folder.write(DataFile::Questions, questions);
    folder.write(DataFile::Hints, hints);
    folder.write(DataFile::Answers, answers);
}

// How far the loading got: 0 nothing but the counters and rank names, 1 the questions, 2 the
// hints as well, 3 all three files.
int filesLoaded(const QuizState &state)
{
    // Level 0 is a default state plus the rank names, so loadQuiz is expected to store the rank
    // names even when no file is read.
    QuizState expected;
    storeRankNames(expected);
    if (state == expected)
        return 0;
    expected.Questions[1] = "Task one";
    expected.Questions[2] = "Task two";
    if (state == expected)
        return 1;
    // The hint names are built as "h" plus the number, the same as the hints constant.
    for (int m = 1; m <= 4; ++m)
        expected.HintLines[m] = "h" + std::to_string(m);
    if (state == expected)
        return 2;
    // The 0 of the answers constant is not set, because [1][3] already holds 0.
    expected.AnswerTable[1][1] = 12;
    expected.AnswerTable[1][2] = 14;
    expected.AnswerTable[1][4] = 7;
    expected.AnswerTable[1][5] = 8;
    // -1 covers any state between the stages, such as questions that differ or some hints loaded
    // but not all four.
    return state == expected ? 3 : -1;
}

// Runs loadQuiz as the user nobody in a child process (root reads every file whatever its
// mode) and hands back the error code, -1 for none, and how far the loading got; {-3, -3}
// when root may not change its user here.
std::pair<int, int> loadAsNobody(const fs::path &root)
{
    // -2 is returned for any failure of the pipe, the child or the read.
    int result[2] = {-2, -2};
    int fds[2];
    if (::pipe(fds) != 0)
        return {-2, -2};
    const pid_t child = ::fork();
    // Only the child gives up root, so the parent's later loads and the clean-up keep their
    // rights.
    if (child == 0) {
        ::close(fds[0]);
        // setgid must come before setuid, because once the user is changed the process may no
        // longer change its group. Exit code 3 is kept for this case alone and becomes {-3, -3}.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        const Loaded loaded = load(root);
        // Two ints travel through the pipe: the error code, or -1 for none, then the filesLoaded
        // level.
        const int out[2] = {loaded.error ? loaded.error->code : -1, filesLoaded(loaded.state)};
        // A short write exits with 4, which the parent turns into {-2, -2}.
        const bool sent = ::write(fds[1], out, sizeof out) == ssize_t(sizeof out);
        ::_exit(sent ? 0 : 4);
    }
    ::close(fds[1]);
    // The read ends at end of file if the child exits without writing, so `got` is false rather
    // than the read blocking.
    const bool got = ::read(fds[0], result, sizeof result) == ssize_t(sizeof result);
    ::close(fds[0]);
    // waitpid reaps the child and gives the exit status that tells the three outcomes apart.
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        return {-3, -3};
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {-2, -2};
    return {result[0], result[1]};
}

// The rows are shared by the answer-file test and the pasted-cell test, so both readers must
// accept and reject the same texts. A rejected text carries value 0.
void addIntegerBoundaryRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    // The text serves as both the row name and the data.
    const auto row = [](const char *text, std::optional<int> value) {
        QTest::newRow(text) << QString::fromLatin1(text) << value.has_value() << value.value_or(0);
    };
    // Decimal text must fit a signed 32-bit int: 2147483647 and -2147483648 pass, while one beyond
    // either end fails. Signs are allowed on decimals.
    row("2147483647", INT_MAX);
    row("+2147483647", INT_MAX);
    row("2147483648", std::nullopt);
    row("-2147483648", INT_MIN);
    row("-2147483649", std::nullopt);
    row("-0", 0);
    row("+0", 0);
    // Leading zeros do not count towards the limit: 21 zeros before 2147483647 still read as
    // INT_MAX.
    row("0000000000000000000002147483647", INT_MAX);
    row("0000000000000000000002147483648", std::nullopt);
    row("4294967295", std::nullopt);
    row("4294967296", std::nullopt);
    row("4294967297", std::nullopt);
    row("-4294967296", std::nullopt);
    row("9999999999", std::nullopt);
    row("10000000000", std::nullopt);
    row("9223372036854775807", std::nullopt);
    row("9223372036854775808", std::nullopt);
    row("-9223372036854775808", std::nullopt);
    row("18446744073709551616", std::nullopt);
    // Hex after "$" is taken as a 32-bit pattern, so $80000000 is INT_MIN and $FFFFFFFF is -1.
    // Only a value above 32 bits fails, whatever the digit count: $00000000FFFFFFFF is -1, but
    // $100000000 fails.
    row("$7FFFFFFF", INT_MAX);
    row("$80000000", INT_MIN);
    row("$FFFFFFFF", -1);
    row("$100000000", std::nullopt);
    row("$FFFFFFFFF", std::nullopt);
    row("$00000000FFFFFFFF", -1);
    row("$0000000FF", 255);
    row("$0", 0);
    // The "0x", "x" and "X" prefixes follow the same 32-bit rule as "$", so 0X80000001 is INT_MIN
    // + 1.
    row("0x0", 0);
    row("0xffffffff", -1);
    row("0x100000000", std::nullopt);
    row("x80000000", INT_MIN);
    row("X7fffffff", INT_MAX);
    row("0X80000001", INT_MIN + 1);
    // A prefix with no digits is rejected.
    row("$", std::nullopt);
    row("0x", std::nullopt);
    row("x", std::nullopt);
    // A sign before or after a hex prefix, or a second prefix, is rejected.
    row("-$1", std::nullopt);
    row("+0x1", std::nullopt);
    row("$-1", std::nullopt);
    row("0x$1", std::nullopt);
    row("$1111111111111111", std::nullopt);
}

} // namespace

// Qt Test runs each private slot as a test, fed row by row from the slot of the same name ending
// in _data.
class BadDataFiles : public QObject
{
    Q_OBJECT

private slots:
    void missingFilesEndTheLoadingSilently_data();
    void missingFilesEndTheLoadingSilently();
    void unreadableFileStopsWithAccessDenied_data();
    void unreadableFileStopsWithAccessDenied();
    void fileHeldOpenForWritingStopsWithItsCode_data();
    void fileHeldOpenForWritingStopsWithItsCode();
    void fileHeldByReadersOrReadOnlyLoads();
    void otherEncodingsAreTakenByteForByte_data();
    void otherEncodingsAreTakenByteForByte();
    void nulBytesAreTextOrSeparators();
    void byte26AnywhereEndsThatFileOnly();
    void longTokensAreCutAt32Bytes_data();
    void longTokensAreCutAt32Bytes();
    // Both integer tests take their rows from addIntegerBoundaryRows.
    void answerFileIntegerBoundaries_data() { addIntegerBoundaryRows(); }
    void answerFileIntegerBoundaries();
    void pastedCellIntegerBoundaries_data() { addIntegerBoundaryRows(); }
    void pastedCellIntegerBoundaries();
    void pastedControlCharactersNeverConvert();
    void pastedRunsOfTenThousandDigits_data();
    void pastedRunsOfTenThousandDigits();
};

// "loaded" is the filesLoaded level expected; every row expects no error.
void BadDataFiles::missingFilesEndTheLoadingSilently_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("loaded");
    QTest::newRow("no mapo folder") << Layout::NoMapo << 0;
    QTest::newRow("mapo is a file") << Layout::MapoIsFile << 0;
    // The test expects MAPO to load all three files, so the folder name is matched without regard
    // to case.
    QTest::newRow("mapo spelt MAPO") << Layout::MapoUpperCase << 3;
    QTest::newRow("folder named vopr.txt") << Layout::QuestionsFolder << 0;
    // A folder standing in for a file ends the loading at that file, with the earlier files kept
    // and no error.
    QTest::newRow("folder named pods.txt") << Layout::HintsFolder << 1;
    QTest::newRow("folder named ob.txt") << Layout::AnswersFolder << 2;
    QTest::newRow("vopr.txt a dangling link") << Layout::QuestionsDanglingLink << 0;
}

void BadDataFiles::missingFilesEndTheLoadingSilently()
{
    QFETCH(Layout, layout);
    QFETCH(int, loaded);
    // Each row starts from a complete folder and spoils only one part of it.
    DataFolder folder;
    writeAll(folder);
    switch (layout) {
    case Layout::NoMapo:
        fs::remove_all(folder.mapo());
        break;
    case Layout::MapoIsFile:
        fs::remove_all(folder.mapo());
        // mapo becomes a plain file holding the answer text.
        DataFolder::writeBytes(folder.mapo(), answers);
        break;
    case Layout::MapoUpperCase:
        fs::rename(folder.mapo(), folder.root() / "MAPO");
        break;
    case Layout::QuestionsFolder:
    case Layout::HintsFolder:
    case Layout::AnswersFolder: {
        const DataFile file = layout == Layout::QuestionsFolder ? DataFile::Questions
            : layout == Layout::HintsFolder                     ? DataFile::Hints
                                                                : DataFile::Answers;
        // The folder in place of the file is not empty, and holds text that would load as
        // questions if it were read.
        fs::remove(folder.path(file));
        fs::create_directory(folder.path(file));
        DataFolder::writeBytes(folder.path(file) / "inside.txt", questions);
        break;
    }
    case Layout::QuestionsDanglingLink:
        fs::remove(folder.path(DataFile::Questions));
        // The link target does not exist, so the name is present but cannot be opened.
        fs::create_symlink(folder.root() / "nowhere.txt", folder.path(DataFile::Questions));
        break;
    }
    const Loaded result = load(folder.root());
    // No layout may yield an error; the level alone tells how far the loading went.
    QVERIFY(!result.error);
    QCOMPARE(filesLoaded(result.state), loaded);
}

// Code 5 is the access-denied code; its message is checked in the test.
void BadDataFiles::unreadableFileStopsWithAccessDenied_data()
{
    QTest::addColumn<QString>("unreadable");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("loaded");
    QTest::newRow("vopr.txt mode 000") << "vopr.txt" << 5 << 0;
    QTest::newRow("pods.txt mode 000") << "pods.txt" << 5 << 1;
    QTest::newRow("ob.txt mode 000") << "ob.txt" << 5 << 2;
    // A folder that cannot be searched shows no entries: its files count as missing.
    QTest::newRow("mapo folder mode 000") << "" << -1 << 0;
}

// Each row makes one entry unreadable and loads as nobody, because root would read the file
// anyway.
void BadDataFiles::unreadableFileStopsWithAccessDenied()
{
    QFETCH(QString, unreadable);
    QFETCH(int, code);
    QFETCH(int, loaded);
    DataFolder folder;
    writeAll(folder);
    // For the last row the name is empty, so the permissions fall on the mapo folder itself.
    fs::permissions(folder.mapo() / unreadable.toStdString(), fs::perms::none);
    const std::pair<int, int> result = loadAsNobody(folder.root());
    // Restoring the folder lets its files be listed and removed again when the test ends; a file's
    // own mode of 000 does not stop its removal.
    fs::permissions(folder.mapo(), fs::perms(0755));
    // The skip comes after the restore, so the folder is left usable.
    if (result.first == -3)
        QSKIP("root cannot become the user nobody here, and root reads every file");
    QCOMPARE(result.first, code);
    QCOMPARE(result.second, loaded);
    QCOMPARE(ioErrorForCode(5).message, QStringLiteral("File access denied"));
}

void BadDataFiles::fileHeldOpenForWritingStopsWithItsCode_data()
{
    QTest::addColumn<DataFile>("held");
    QTest::addColumn<int>("loaded");
    QTest::newRow("vopr.txt held for writing") << DataFile::Questions << 0;
    QTest::newRow("pods.txt held for writing") << DataFile::Hints << 1;
    QTest::newRow("ob.txt held for writing") << DataFile::Answers << 2;
}

// Each row keeps one file open for writing during the load and expects error 32, with the earlier
// files kept.
void BadDataFiles::fileHeldOpenForWritingStopsWithItsCode()
{
#ifdef TALVIRA_PORTABLE
    QSKIP("the portable file layer cannot tell a writer");
#endif
    QFETCH(DataFile, held);
    QFETCH(int, loaded);
    DataFolder folder;
    writeAll(folder);
    // O_APPEND and no O_TRUNC keep the file's contents, so only the open writer differs from a
    // good folder.
    const int writer = ::open(folder.path(held).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    QVERIFY(writer >= 0);
    const Loaded result = load(folder.root());
    ::close(writer);
    QVERIFY(result.error);
    QCOMPARE(result.error->code, 32);
    // Code 32 has no message of its own and is shown as "I/O error" and its number.
    QCOMPARE(result.error->message, QStringLiteral("I/O error 32"));
    QCOMPARE(filesLoaded(result.state), loaded);
    // Loading again after close gives all three files, which shows the open writer alone caused
    // the error.
    QCOMPARE(filesLoaded(load(folder.root()).state), 3); // once the writer has gone
}

// Open readers and a read-only mode must not stop the load, either as the current user or as
// nobody.
void BadDataFiles::fileHeldByReadersOrReadOnlyLoads()
{
    DataFolder folder;
    writeAll(folder);
    const int reader = ::open(folder.path(DataFile::Hints).c_str(), O_RDONLY | O_CLOEXEC);
    QVERIFY(reader >= 0);
    fs::permissions(folder.path(DataFile::Answers), fs::perms(0444));
    const Loaded result = load(folder.root());
    ::close(reader);
    QVERIFY(!result.error);
    QCOMPARE(filesLoaded(result.state), 3);
    // When nobody can be used, it too must load everything with no error: {-1, 3}.
    const std::pair<int, int> asNobody = loadAsNobody(folder.root());
    if (asNobody.first != -3)
        QCOMPARE(asNobody, std::make_pair(-1, 3));
}

// answer2 is AnswerTable[1][2]; code 106 means the answer file stopped at a bad token.
void BadDataFiles::otherEncodingsAreTakenByteForByte_data()
{
    QTest::addColumn<QByteArray>("questionFile");
    QTest::addColumn<QByteArray>("answerFile");
    QTest::addColumn<QByteArray>("question1");
    QTest::addColumn<QByteArray>("question2");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("answer2");
    // Six Cyrillic letters take 12 bytes in UTF-8, then CRLF takes 2, so the second line is bytes
    // 14 to 19.
    const QByteArray utf8 = QStringLiteral("Задача\r\nДва\r\n").toUtf8();
    // Without a BOM the Cyrillic bytes are kept as they are, and "1 2" puts 2 in [1][2].
    QTest::newRow("UTF-8 without BOM") << utf8 << QByteArray("1 2") << utf8.left(12) << utf8.mid(14, 6) << -1 << 2;
    // The BOM stays in the text of question 1, while in the answer file it spoils the first token:
    // error 106, and [1][2] stays 0.
    QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + utf8 << "\xEF\xBB\xBF" "1 2"_qba
                                    << "\xEF\xBB\xBF" + utf8.left(12) << utf8.mid(14, 6) << 106 << 0;
    // In UTF-16 the CR ends a line but the NUL after it is no LF, so it begins the next line;
    // the NUL bytes of an answer file are separators.
    const QByteArray utf16("\xFF\xFEq\0\r\0\n\0w\0", 10);
    // With a BOM the answer file fails on its first token. Without one, the NUL bytes split "1", "
    // " and "2" into separate tokens.
    QTest::newRow("UTF-16LE with BOM") << utf16 << QByteArray("\xFF\xFE" "1\0 \0" "2\0", 8)
                                       << QByteArray("\xFF\xFEq\0", 4) << QByteArray("\0\n\0w\0", 5) << 106 << 0;
    QTest::newRow("UTF-16LE without BOM") << utf16.mid(2) << QByteArray("1\0 \0" "2\0", 6)
                                          << QByteArray("q\0", 2) << QByteArray("\0\n\0w\0", 5) << -1 << 2;
}

void BadDataFiles::otherEncodingsAreTakenByteForByte()
{
    QFETCH(QByteArray, questionFile);
    QFETCH(QByteArray, answerFile);
    QFETCH(QByteArray, question1);
    QFETCH(QByteArray, question2);
    QFETCH(int, code);
    QFETCH(int, answer2);
    DataFolder folder;
    // toStdString copies the whole array, NUL bytes included.
    folder.write(DataFile::Questions, questionFile.toStdString());
    folder.write(DataFile::Hints, hints);
    folder.write(DataFile::Answers, answerFile.toStdString());
    const Loaded result = load(folder.root());
    QCOMPARE(result.error ? result.error->code : -1, code);
    // Only the 106 rows check the message; the other rows expect no error.
    if (code == 106)
        QCOMPARE(result.error->message, QStringLiteral("Invalid numeric input"));
    QCOMPARE(QByteArray::fromStdString(result.state.Questions[1]), question1);
    QCOMPARE(QByteArray::fromStdString(result.state.Questions[2]), question2);
    // The hints load in every row, even where the answer file then fails.
    QCOMPARE(result.state.HintLines[4].str(), "h4"s);
    QCOMPARE(result.state.AnswerTable[1][2], answer2);
}

void BadDataFiles::nulBytesAreTextOrSeparators()
{
    DataFolder folder;
    // 2 NULs, 22 bytes of text, 1 NUL and 60 more NULs make an 85-byte line, of which the test
    // expects the first 60.
    const std::string hintLine = "\0\0 a hint with NUL bytes\0"s + std::string(60, '\0');
    // Within question lines the NUL bytes are text: "\0q\0q", then "\0", then nothing.
    folder.write(DataFile::Questions, "\0"s + "q\0q\r\n\0\r\n"s);
    folder.write(DataFile::Hints, hintLine + "\r\n");
    // In the answer file the NUL bytes separate tokens, so 5 and 6 fill [1][1] and [1][2].
    folder.write(DataFile::Answers, "\0"s + "5\0\0"s + "6\0"s);
    const Loaded result = load(folder.root());
    QVERIFY(!result.error);
    QCOMPARE(result.state.Questions[1], "\0q\0q"s);
    QCOMPARE(result.state.Questions[2], "\0"s);
    QCOMPARE(result.state.Questions[3], ""s);
    QCOMPARE(result.state.HintLines[1].str(), hintLine.substr(0, 60));
    QCOMPARE(result.state.AnswerTable[1][1], 5);
    QCOMPARE(result.state.AnswerTable[1][2], 6);
}

// A byte 26 put anywhere into one file loads as that file cut before it, error included (a cut
// "$1F" is an invalid "$"): only that file ends there, the loader goes on to the next.
void BadDataFiles::byte26AnywhereEndsThatFileOnly()
{
    // The answer file mixes "$", "0x", sign and tab forms, so a cut can leave a prefix with no
    // digits.
    const std::string files[3] = {"Task one\r\nTask two\r\n", "h1\r\n  h2  \r\r\nh3", "12 $1F\r\n-7\t0x10 +3"};
    for (int f = 0; f < 3; ++f) {
        // Every position is tried, up to one past the last byte, which places byte 26 at the very
        // end.
        for (std::size_t at = 0; at <= files[f].size(); ++at) {
            // One folder has byte 26 and more text inserted; the other has the file simply cut
            // there. Both must load alike.
            DataFolder withEof, cut;
            for (int g = 0; g < 3; ++g) {
                std::string eofText = files[g], cutText = files[g];
                if (g == f) {
                    // The text after byte 26 holds a number and further lines, so reading on would
                    // change the state.
                    eofText.insert(at, "\x1a" "99 garbage\r\nmore");
                    cutText.resize(at);
                }
                withEof.write(DataFile(g), eofText);
                cut.write(DataFile(g), cutText);
            }
            const Loaded a = load(withEof.root()), b = load(cut.root());
            // Comparing error values as well as states checks that the error codes match too.
            if (!(a.state == b.state) || a.error != b.error)
                QFAIL(qPrintable(QStringLiteral("byte 26 at %1 of file %2").arg(at).arg(f)));
            // A cut answer file keeps 12 unless cut within it: position 0 leaves 0, and position 1
            // leaves "1". A cut in another file keeps 12, since the loader goes on to the answers.
            QCOMPARE(a.state.AnswerTable[1][1], f == 2 && at < 2 ? (at == 1 ? 1 : 0) : 12);
        }
    }
}

// The answer file alone varies. answer2_16 is task 2's last position, and answer3_1 is task 3's
// first.
void BadDataFiles::longTokensAreCutAt32Bytes_data()
{
    QTest::addColumn<QByteArray>("answerFile");
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<int>>("route1");
    QTest::addColumn<int>("answer2_16");
    QTest::addColumn<int>("answer3_1");
    const QByteArray zeros(1000, '0');
    // 31 zeros and a 7 make one 32-byte token worth 7, then 5 follows: {7, 5, 0}.
    QTest::newRow("token of 32 bytes") << zeros.left(31) + "7 5" << -1 << QList<int>{7, 5, 0} << 0 << 0;
    // With 32 zeros the token is cut after 32 bytes of zeros, worth 0, and the 7 starts a new
    // token: {0, 7, 5}.
    QTest::newRow("token of 33 bytes") << zeros.left(32) + "7 5" << -1 << QList<int>{0, 7, 5} << 0 << 0;
    // 32 letters are invalid, so the load stops at [1][1] with error 106.
    QTest::newRow("token of 33 letters") << QByteArray(33, 'a') << 106 << QList<int>{0, 0, 0} << 0 << 0;
    // Thirty-two ones are within the length but beyond an int, so error 106.
    QTest::newRow("token of 32 ones") << QByteArray(32, '1') << 106 << QList<int>{0, 0, 0} << 0 << 0;
    // 31 tokens of 32 zeros, then "00000009" at the 32nd position (task 2, position 16).
    QTest::newRow("token of 1000 bytes") << zeros.left(999) + "9 4" << -1 << QList<int>{0, 0, 0} << 9 << 4;
    // The 32nd piece, "0000000x", is invalid; the 31 pieces before it are zeros.
    QTest::newRow("token of 1000 bytes, valid cut, bad end") << zeros.left(999) + "x" << 106
                                                             << QList<int>{0, 0, 0} << 0 << 0;
}

void BadDataFiles::longTokensAreCutAt32Bytes()
{
    QFETCH(QByteArray, answerFile);
    QFETCH(int, code);
    QFETCH(QList<int>, route1);
    QFETCH(int, answer2_16);
    QFETCH(int, answer3_1);
    DataFolder folder;
    folder.write(DataFile::Questions, questions);
    folder.write(DataFile::Hints, hints);
    folder.write(DataFile::Answers, answerFile.toStdString());
    const Loaded result = load(folder.root());
    QCOMPARE(result.error ? result.error->code : -1, code);
    QCOMPARE((QList<int>{result.state.AnswerTable[1][1], result.state.AnswerTable[1][2],
                         result.state.AnswerTable[1][3]}),
             route1);
    // routeLength indexes the last position, which the 1000-byte row reaches with its 32nd token.
    QCOMPARE(result.state.AnswerTable[2][routeLength], answer2_16);
    QCOMPARE(result.state.AnswerTable[3][1], answer3_1);
    QCOMPARE(result.state.HintLines[4].str(), "h4"s);
}

void BadDataFiles::answerFileIntegerBoundaries()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    DataFolder folder;
    folder.write(DataFile::Questions, questions);
    folder.write(DataFile::Hints, hints);
    // The value under test sits between 5 and 6, so its effect on the tokens around it shows.
    folder.write(DataFile::Answers, "5 " + text.toStdString() + " 6");
    const Loaded result = load(folder.root());
    QCOMPARE(!result.error, valid);
    QCOMPARE(result.state.AnswerTable[1][1], 5);
    if (valid) {
        QCOMPARE(result.state.AnswerTable[1][2], value);
        QCOMPARE(result.state.AnswerTable[1][3], 6);
    } else {
        QCOMPARE(result.error->code, 106);
        // A bad token stops the file, so the 6 after it is never stored.
        QCOMPARE(result.state.AnswerTable[1][3], 0);
    }
}

void BadDataFiles::pastedCellIntegerBoundaries()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    // cells[0] goes to entered[1]: cells count from 0, routes from 1.
    RouteCells cells;
    cells[0] = "5";
    // Two leading blanks must be accepted, and they appear in the error message.
    cells[1] = "  " + text;
    cells[2] = "6";
    Route entered;
    // 77 marks the entry after the cell under test: it is overwritten only when that cell is
    // valid.
    entered[3] = 77;
    // readRoute returns a message only on failure, and the cells before the bad one are already
    // stored.
    const std::optional<QString> message = readRoute(cells, entered);
    QCOMPARE(!message, valid);
    QCOMPARE(entered[1], 5);
    QCOMPARE(entered[2], valid ? value : 0);
    QCOMPARE(entered[3], valid ? 6 : 77);
    if (!valid)
        QCOMPARE(*message, "'  " + text + "' is not a valid integer value");
}

// Every control character, alone or beside digits, and blanks that are not code 32.
void BadDataFiles::pastedControlCharactersNeverConvert()
{
    // DEL, no-break, figure and ideographic spaces, the zero-width no-break space, an Arabic-Indic
    // digit, a fullwidth digit and a Cyrillic letter. None of them may count as a blank or a
    // digit.
    QList<QChar> strangers{QChar(127), QChar(0xA0), QChar(0x2007), QChar(0x3000), QChar(0xFEFF),
                           QChar(0x0663), QChar(0xFF11), QChar(0x0417)};
    for (int code = 0; code < 32; ++code)
        strangers.append(QChar(code));
    for (QChar c : strangers) {
        // Each character is tried alone, before a digit, after a digit and between two digits.
        for (const QString &text : {QString(c), c + QStringLiteral("1"), QStringLiteral("1") + c,
                                    QStringLiteral("1") + c + QStringLiteral("2")}) {
            RouteCells cells;
            cells[0] = "7";
            cells[1] = text;
            Route entered;
            // 99 in the failing cell's own entry shows that a rejected cell writes nothing.
            entered[2] = 99;
            const std::optional<QString> message = readRoute(cells, entered);
            QVERIFY2(message, qPrintable(QStringLiteral("code %1 converted").arg(c.unicode())));
            QCOMPARE(*message, "'" + text + "' is not a valid integer value");
            QCOMPARE(entered[1], 7);
            QCOMPARE(entered[2], 99);
        }
    }
}

void BadDataFiles::pastedRunsOfTenThousandDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    // Any number of leading zeros is allowed, so 9999 zeros and a 7 read as 7.
    QTest::newRow("9999 zeros and a 7") << QString(9999, '0') + "7" << true << 7;
    // Long runs that overflow are rejected, not wrapped.
    QTest::newRow("10000 nines") << QString(10000, '9') << false << 0;
    QTest::newRow("a one and 9999 zeros") << "1" + QString(9999, '0') << false << 0;
    QTest::newRow("10000 blanks and a 5") << QString(10000, ' ') + "5" << true << 5;
    QTest::newRow("$ and 10000 zeros") << "$" + QString(10000, '0') << true << 0;
    // 2147483648 with a minus is INT_MIN, even after 10000 zeros.
    QTest::newRow("minus and 10000 zeros and 2147483648") << "-" + QString(10000, '0') + "2147483648" << true
                                                          << INT_MIN;
}

void BadDataFiles::pastedRunsOfTenThousandDigits()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    RouteCells cells;
    // Every cell holds the same text, and the first one decides: entered[1] gets the value, or
    // stays 0 on failure.
    cells.fill(text);
    Route entered;
    const std::optional<QString> message = readRoute(cells, entered);
    QCOMPARE(!message, valid);
    QCOMPARE(entered[1], valid ? value : 0);
    if (!valid)
        QCOMPARE(*message, "'" + text + "' is not a valid integer value");
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(BadDataFiles)
#include "tst_baddatafiles.moc"
