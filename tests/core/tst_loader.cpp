/*
 * Tests loadQuiz and the helpers it exposes: errno mapping, case-blind name lookup and
 * readDataFile over bytes in memory. loadQuiz reads a questions file, a hints file and an answers
 * file from a data directory into a QuizState. Before each test, init creates a new temporary
 * folder and a fresh state; the test then writes files through QuizFolder, loads, and checks the
 * state and the returned IoError. The files are read in the order questions, hints, answers. A
 * missing file ends the load with no error and leaves the later files unread, while a bad answer
 * token returns code 106 after the earlier data has been stored.
 */
#include "quiz/loader.h"
#include "quiz/quizrules.h"
#include "support/quizfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

static const QByteArray nobodyName = "nobody";

// Builds answer text of the numbers 1 to count, with lineEnd after every routeLength-th number and
// separator after the others, so each number is followed by one of the two; with routeLength 2,
// count 3 would give "1 2\r\n3 ". Answer k therefore belongs in row (k-1)/routeLength+1, so every
// table cell's expected content follows from its indexes.
static QByteArray answerLines(int count, const char *separator = " ", const char *lineEnd = "\r\n")
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) {
        bytes += QByteArray::number(i);
        bytes += i % routeLength == 0 ? lineEnd : separator;
    }
    return bytes;
}

// Counts this process's open descriptors by listing /proc/self/fd, which exists only on Linux; two
// equal counts show that a load left no file open.
static int openDescriptorCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

// Records what the loader reports, one line of text per event.
class Recorder : public LoadObserver
{
public:
    // Events in arrival order; tests compare the whole list or only its tail.
    QStringList events;

    void fileMissing(DataFile file, const fs::path &expected) override
    {
        events << QStringLiteral("missing %1 %2").arg(name(file), QString::fromStdString(expected.filename()));
    }
    void lineRead(DataFile file, std::int64_t number, std::uint64_t length) override
    {
        events << QStringLiteral("line %1 %2 %3").arg(name(file)).arg(number).arg(length);
    }
    void tokenRead(const AnswerToken &t) override
    {
        // Prints the token text next to its value, or 'invalid' when there is no value, so a
        // refused token still appears in the list.
        events << QStringLiteral("token %1/%2 at %3:%4 %5 %6")
                          .arg(t.task).arg(t.position).arg(t.where.line).arg(t.where.column)
                          .arg(QString::fromStdString(t.text), t.value ? QString::number(*t.value) : QStringLiteral("invalid"));
    }
    void answersEnded(int task, int position) override
    {
        events << QStringLiteral("ended at %1/%2").arg(task).arg(position);
    }
    void fileFinished(DataFile file, std::int64_t count) override
    {
        events << QStringLiteral("finished %1 %2").arg(name(file)).arg(count);
    }
    void fileFailed(DataFile file, const IoError &error) override
    {
        events << QStringLiteral("failed %1 %2").arg(name(file)).arg(error.code);
    }

private:
    static QString name(DataFile file) { return QString::fromLatin1(dataFileName(file).data()); }
};

class TestLoader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void mapsErrorCodesByCause_data();
    void mapsErrorCodesByCause();
    void withoutDataDirectoryOnlyCountersAndRanksAreSet();
    void loaderNeverTouchesEnteredRouteOrCurrentAnswer();
    void loadsAllThreeFiles();
    void keepsTenQuestionsAndFortyHintLines();
    void missingHintFileStopsBeforeAnswers();
    void directoryNamedLikeQuestionFileCountsAsMissing();
    void emptyQuestionFileGoesOnToHints();
    void answerLayoutDoesNotMatter_data();
    void answerLayoutDoesNotMatter();
    void shortAnswerFileEndsInZeros();
    void textAfterLastAnswerIsNeverRead();
    void invalidTokenKeepsPositionsBeforeIt();
    void findsNamesInAnotherLetterCase();
    void exactNameWinsOverAnotherCase();
    void readOnlyFileLoads();
    void fifoNamedLikeAFileDoesNotHang();
    void fileHeldOpenForWritingIsRefused();
    void otherUsersFileLoadsWithoutLease();
    void unreadableFileIsAccessDenied();
    void reportsLinesTokensAndMissingFiles();
    void bytesInMemoryReadLikeFiles();

private:
    void write(const QString &relative, const QByteArray &bytes) { m_folder->writeFile(relative, bytes); }
    QString path(const QString &relative) const { return m_folder->filePath(relative); }
    fs::path workingDir() const { return m_folder->root(); }
    // Loads into the shared state with no observer; every call reads the same folder, so a second
    // load in one test sees any change made since the first.
    std::optional<IoError> load() { return loadQuiz(m_state, workingDir()); }
    int loadAsNobody();
    void writeCompleteData();

    std::unique_ptr<QuizFolder> m_folder;
    QuizState m_state;
};

// QtTest calls init before each test slot, so every test starts with a new empty temporary folder
// and a default QuizState.
void TestLoader::init()
{
    m_folder = std::make_unique<QuizFolder>(QuizFolder::Nothing);
    m_state = QuizState();
}

// Writes two questions, four hint lines and a full answer file in which answer k equals k, which
// most tests expect to load with no error.
void TestLoader::writeCompleteData()
{
    write("mapo/vopr.txt", "first task\r\nsecond task\r\n");
    write("mapo/pods.txt", "h1\r\nh2\r\nh3\r\nh4\r\n");
    write("mapo/ob.txt", answerLines(answerCount));
}

// Rows map errno values to loader codes: several causes share codes 2 to 5 with fixed messages,
// while any other errno keeps its own value and gets a numbered message.
void TestLoader::mapsErrorCodesByCause_data()
{
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("ENOENT") << ENOENT << 2 << "File not found";
    QTest::newRow("ENOTDIR") << ENOTDIR << 3 << "Invalid filename";
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << 3 << "Invalid filename";
    QTest::newRow("ELOOP") << ELOOP << 3 << "Invalid filename";
    QTest::newRow("EMFILE") << EMFILE << 4 << "Too many open files";
    QTest::newRow("ENFILE") << ENFILE << 4 << "Too many open files";
    QTest::newRow("EACCES") << EACCES << 5 << "File access denied";
    QTest::newRow("EPERM") << EPERM << 5 << "File access denied";
    QTest::newRow("EROFS") << EROFS << 5 << "File access denied";
    QTest::newRow("EIO is no access refusal") << EIO << EIO << QStringLiteral("I/O error %1").arg(EIO);
    QTest::newRow("EISDIR keeps its value") << EISDIR << EISDIR << QStringLiteral("I/O error %1").arg(EISDIR);
    QTest::newRow("ENOMEM keeps its value") << ENOMEM << ENOMEM << QStringLiteral("I/O error %1").arg(ENOMEM);
}

void TestLoader::mapsErrorCodesByCause()
{
    QFETCH(int, err);
    QFETCH(int, code);
    QFETCH(QString, message);

    QCOMPARE(ioErrorForErrno(err), (IoError{code, message}));
    // Codes also map directly: 106 carries the numeric-input message, and 32 falls back to the
    // numbered form.
    QCOMPARE(ioErrorForCode(106).message, QStringLiteral("Invalid numeric input"));
    QCOMPARE(ioErrorForCode(32).message, QStringLiteral("I/O error 32"));
}

// With a plain file where the data directory should be, the load still succeeds, resets TaskNo and
// RankNo from 4 and 2 to a fresh state's values, and stores only the rank names, the first of them
// 7 bytes long.
void TestLoader::withoutDataDirectoryOnlyCountersAndRanksAreSet()
{
    m_state.TaskNo = 4;
    m_state.RankNo = 2;
    write("mapo.txt", "not a directory");
    QCOMPARE(load(), std::nullopt);

    QuizState expected;
    storeRankNames(expected);
    QCOMPARE(m_state, expected);
    QCOMPARE(m_state.RankNames[1].size(), 7u);
}

// The entered route and the current answer are filled with distinct values, so that any overwrite
// by a full load shows up.
void TestLoader::loaderNeverTouchesEnteredRouteOrCurrentAnswer()
{
    writeCompleteData();
    for (int n = 1; n <= routeLength; ++n) {
        m_state.EnteredRoute[n] = n;
        m_state.CurrentAnswer[n] = -n;
    }
    const QuizState before = m_state;
    QCOMPARE(load(), std::nullopt);
    QCOMPARE(m_state.EnteredRoute, before.EnteredRoute);
    QCOMPARE(m_state.CurrentAnswer, before.CurrentAnswer);
}

void TestLoader::loadsAllThreeFiles()
{
    // A 75-byte hint line with blanks at both ends; only its first 60 bytes are kept, so the
    // leading blanks survive and the trailing ones are cut away with the rest.
    const QByteArray longHint = "  " + QByteArray(70, 'h') + "   ";
    write("mapo/vopr.txt", "one\r\ntwo\r\nthree\r\n");
    write("mapo/pods.txt", longHint + "\r\n \r\n\r\nfour");
    write("mapo/ob.txt", answerLines(answerCount));
    QCOMPARE(load(), std::nullopt);

    QCOMPARE(m_state.Questions[1], "one");
    QCOMPARE(m_state.Questions[3], "three");
    // Three question lines leave the fourth slot empty.
    QCOMPARE(m_state.Questions[4], "");
    QCOMPARE(m_state.HintLines[1].str(), longHint.left(60).toStdString());
    // A hint line of one blank keeps it, an empty line stays empty, and a last line needs no line
    // end to be read.
    QCOMPARE(m_state.HintLines[2].str(), " ");
    QCOMPARE(m_state.HintLines[3].str(), "");
    QCOMPARE(m_state.HintLines[4].str(), "four");
    QCOMPARE(m_state.AnswerTable[1][1], 1);
    // Answers fill the table row by row, so the first cell of the second row holds routeLength +
    // 1.
    QCOMPARE(m_state.AnswerTable[2][1], routeLength + 1);
    QCOMPARE(m_state.AnswerTable[taskCount][routeLength], answerCount);
}

// Lines beyond taskCount questions and hintLineCount hints are ignored, and the last slot of each
// still holds its own line; a single answer is enough for the answer file to load.
void TestLoader::keepsTenQuestionsAndFortyHintLines()
{
    QByteArray questions, hints;
    for (int i = 1; i <= taskCount + 2; ++i)
        questions += "q" + QByteArray::number(i) + "\r\n";
    for (int i = 1; i <= hintLineCount + 5; ++i)
        hints += "h" + QByteArray::number(i) + "\r\n";
    write("mapo/vopr.txt", questions);
    write("mapo/pods.txt", hints);
    write("mapo/ob.txt", "5");
    QCOMPARE(load(), std::nullopt);

    QCOMPARE(m_state.Questions[taskCount], "q" + std::to_string(taskCount));
    QCOMPARE(m_state.HintLines[hintLineCount].str(), "h" + std::to_string(hintLineCount));
    QCOMPARE(m_state.AnswerTable[1][1], 5);
}

// With no hint file the load returns no error, but the answer table keeps its default values while
// the questions are stored.
void TestLoader::missingHintFileStopsBeforeAnswers()
{
    write("mapo/vopr.txt", "one");
    write("mapo/ob.txt", answerLines(answerCount));
    QCOMPARE(load(), std::nullopt);
    QCOMPARE(m_state.Questions[1], "one");
    QCOMPARE(m_state.AnswerTable, QuizState().AnswerTable);
}

void TestLoader::directoryNamedLikeQuestionFileCountsAsMissing()
{
    // A directory in the questions file's place counts as missing, so neither hints nor answers
    // are read.
    QVERIFY(QDir().mkpath(path("mapo/vopr.txt")));
    write("mapo/pods.txt", "h1");
    write("mapo/ob.txt", answerLines(answerCount));
    QCOMPARE(load(), std::nullopt);
    QCOMPARE(m_state.HintLines[1].str(), "");
    QCOMPARE(m_state.AnswerTable[1][1], 0);
}

// An existing empty file is not missing, so the load goes on to hints and answers.
void TestLoader::emptyQuestionFileGoesOnToHints()
{
    write("mapo/vopr.txt", "");
    write("mapo/pods.txt", "h1");
    write("mapo/ob.txt", "7");
    QCOMPARE(load(), std::nullopt);
    QCOMPARE(m_state.Questions[1], "");
    QCOMPARE(m_state.HintLines[1].str(), "h1");
    QCOMPARE(m_state.AnswerTable[1][1], 7);
}

void TestLoader::answerLayoutDoesNotMatter_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Blanks, tabs, CR LF, lone LF and line boundaries all separate answers alike, and every
    // layout must fill the table in reading order.
    QTest::newRow("16 on each of 10 lines") << answerLines(answerCount);
    QTest::newRow("all 160 on one line") << answerLines(answerCount, " ", " ");
    QTest::newRow("one per line") << answerLines(answerCount, "\r\n", "\r\n");
    QTest::newRow("tabs and LF only") << answerLines(answerCount, "\t", "\n");
}

void TestLoader::answerLayoutDoesNotMatter()
{
    QFETCH(QByteArray, bytes);
    write("mapo/vopr.txt", "q");
    write("mapo/pods.txt", "h");
    write("mapo/ob.txt", bytes);
    QCOMPARE(load(), std::nullopt);
    for (int k = 1; k <= taskCount; ++k)
        for (int j = 1; j <= routeLength; ++j)
            QCOMPARE(m_state.AnswerTable[k][j], routeLength * (k - 1) + j);
}

// Only 150 answers are given; the test expects the 150th at column 6 of row taskCount, and all
// cells after it keep 0, with no error returned.
void TestLoader::shortAnswerFileEndsInZeros()
{
    write("mapo/vopr.txt", "q");
    write("mapo/pods.txt", "h");
    write("mapo/ob.txt", answerLines(150));
    QCOMPARE(load(), std::nullopt);
    QCOMPARE(m_state.AnswerTable[taskCount][6], 150);
    for (int j = 7; j <= routeLength; ++j)
        QCOMPARE(m_state.AnswerTable[taskCount][j], 0);
}

void TestLoader::textAfterLastAnswerIsNeverRead()
{
    write("mapo/vopr.txt", "q");
    write("mapo/pods.txt", "h");
    // Reading stops after answerCount answers, so the trailing text that would fail as a token,
    // and the 0x1A byte, are never parsed.
    write("mapo/ob.txt", answerLines(answerCount) + "word 12a\x1A");
    QCOMPARE(load(), std::nullopt);
    QCOMPARE(m_state.AnswerTable[taskCount][routeLength], answerCount);
}

void TestLoader::invalidTokenKeepsPositionsBeforeIt()
{
    write("mapo/vopr.txt", "q1\r\nq2");
    write("mapo/pods.txt", "h1");
    // Answers 1 to 19 are valid and the 20th token, 12a, is not; 19 lands in row 2, column 3, so
    // column 4 stays 0, and so does column 5, because 21 is never read.
    write("mapo/ob.txt", answerLines(19) + " 12a 21 22");
    // Counted before loading, to show that the answer file is closed on the error path.
    const int descriptors = openDescriptorCount();

    QCOMPARE(load(), ioErrorForCode(106));
    QCOMPARE(openDescriptorCount(), descriptors);
    QCOMPARE(m_state.Questions[2], "q2");
    QCOMPARE(m_state.HintLines[1].str(), "h1");
    QCOMPARE(m_state.AnswerTable[2][3], 19);
    QCOMPARE(m_state.AnswerTable[2][4], 0);
    QCOMPARE(m_state.AnswerTable[2][5], 0);
    // Rank names are stored even when the load fails; the last one is 13 bytes long.
    QCOMPARE(m_state.RankNames[rankCount].size(), 13u);
}

void TestLoader::findsNamesInAnotherLetterCase()
{
    // Directory and file names are matched without regard to letter case; findDataEntry returns
    // the name as spelled on disk and needs the whole name, so a prefix finds nothing.
    write("MAPO/VOPR.TXT", "q");
    write("MAPO/Pods.Txt", "h");
    write("MAPO/ob.TXT", "3");
    QCOMPARE(load(), std::nullopt);
    QCOMPARE(m_state.Questions[1], "q");
    QCOMPARE(m_state.HintLines[1].str(), "h");
    QCOMPARE(m_state.AnswerTable[1][1], 3);
    QCOMPARE(findDataEntry(workingDir() / "MAPO", "pods.txt"), workingDir() / "MAPO" / "Pods.Txt");
    QCOMPARE(findDataEntry(workingDir() / "MAPO", "pods.tx"), std::nullopt);
}

void TestLoader::exactNameWinsOverAnotherCase()
{
    // When both spellings exist, the exact one is chosen.
    write("mapo/VOPR.TXT", "upper");
    write("mapo/vopr.txt", "exact");
    QCOMPARE(load(), std::nullopt);
    QCOMPARE(m_state.Questions[1], "exact");
}

void TestLoader::readOnlyFileLoads()
{
    writeCompleteData();
    // A file without write permission loads, so the loader opens its files for reading only.
    QVERIFY(QFile::setPermissions(path("mapo/vopr.txt"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QCOMPARE(load(), std::nullopt);
    QCOMPARE(m_state.Questions[1], "first task");
}

// Opening a FIFO for reading waits for a writer; the window would hang at its first activation.
void TestLoader::fifoNamedLikeAFileDoesNotHang()
{
#ifdef TALVIRA_PORTABLE
    QSKIP("the portable file layer waits for a FIFO's writer");
#endif
    writeCompleteData();
    QVERIFY(QFile::remove(path("mapo/pods.txt")));
    QCOMPARE(::mkfifo(QFile::encodeName(path("mapo/pods.txt")).constData(), 0644), 0);
    // The load returns with no error and no hints, rather than blocking on the FIFO.
    QCOMPARE(load(), std::nullopt);
    QCOMPARE(m_state.Questions[1], "first task");
    QVERIFY(m_state.HintLines[1].empty());
}

// Tries to take a read lease. On Linux such a lease is refused while any process has the file open
// for writing, and also when the caller neither owns the file nor holds CAP_LEASE; some file
// systems refuse leases entirely. Closing the descriptor drops the lease.
static bool leasesWorkOn(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    const bool works = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
    if (fd >= 0)
        ::close(fd);
    return works;
}

void TestLoader::fileHeldOpenForWritingIsRefused()
{
#ifdef TALVIRA_PORTABLE
    QSKIP("the portable file layer cannot tell a writer");
#endif
    writeCompleteData();
    if (!leasesWorkOn(path("mapo/ob.txt")))
        QSKIP("file leases are not available on the temporary directory's file system");

    // ready carries one byte from the child once it has tried to open the file for writing;
    // release keeps the child waiting until the parent closes its write end.
    int ready[2], release[2];
    QVERIFY(::pipe(ready) == 0 && ::pipe(release) == 0);
    const QByteArray target = QFile::encodeName(path("mapo/ob.txt"));
    const pid_t child = ::fork();
    // The alarm ends the child after 30 seconds even if the parent never releases it.
    if (child == 0) {
        ::alarm(30);
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC);
        // 'y' reports a successful open and 'n' a failed one, so the parent never loads without a
        // writer present.
        char byte = fd >= 0 ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(release[0], &byte, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char byte = 0;
    const bool childReady = ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
    // Closing release before the check lets the child finish its read and exit even when the test
    // then fails.
    if (!childReady)
        ::close(release[1]);
    QVERIFY(childReady);

    // This load runs while the child holds the answer file open for writing; the release and the
    // reaping come after it, so the second load finds no writer.
    const std::optional<IoError> error = load();
    ::close(release[1]);
    ::waitpid(child, nullptr, 0);
    // Code 32 stops only the answers: questions and hints are already stored, and the table stays
    // at its defaults.
    QCOMPARE(error, (IoError{32, QStringLiteral("I/O error 32")}));
    QCOMPARE(m_state.Questions[1], "first task");
    QCOMPARE(m_state.HintLines[4].str(), "h4");
    QCOMPARE(m_state.AnswerTable[1][1], 0);

    // Once the writer has exited, the same files load.
    QCOMPARE(load(), std::nullopt);
    QCOMPARE(m_state.AnswerTable[1][1], 1);
}

// Loads the temporary data in a child that runs as nobody; the exit status is the error
// code, 0 after a load that also stored the first question, 255 when it could not run.
int TestLoader::loadAsNobody()
{
    // Others get read and search permission on the data directory, so that the child can list it
    // and open files inside it.
    QFile::setPermissions(path("mapo"), QFile::permissions(path("mapo")) | QFile::ExeOther | QFile::ReadOther);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(30);
        // The group is changed before the user, because after setuid the child could no longer
        // change its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(255);
        QuizState state;
        const std::optional<IoError> error = loadQuiz(state, workingDir());
        ::_exit(error ? error->code : state.Questions[1] == "first task" ? 0 : 254);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 253 means the child did not exit normally, for example when the alarm killed it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 253;
}

void TestLoader::otherUsersFileLoadsWithoutLease()
{
    if (::geteuid() != 0)
        QSKIP("needs root to change a file's owner and to run a child as nobody");
    writeCompleteData();
    // The hint file now belongs to uid 65534 and the other files to root, so each of the two loads
    // meets a file owned by another user, and both must still succeed.
    QVERIFY(::chown(QFile::encodeName(path("mapo/pods.txt")).constData(), 65534, 65534) == 0);
    QCOMPARE(load(), std::nullopt);
    QCOMPARE(m_state.HintLines[1].str(), "h1");
    QCOMPARE(loadAsNobody(), 0);
}

void TestLoader::unreadableFileIsAccessDenied()
{
    if (::geteuid() != 0)
        QSKIP("needs root to run a child as nobody");
    writeCompleteData();
    // The answer file is owned by root and readable only by its owner, so the child cannot open it
    // and exits with code 5.
    QVERIFY(QFile::setPermissions(path("mapo/ob.txt"), QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(loadAsNobody(), 5);
}

void TestLoader::reportsLinesTokensAndMissingFiles()
{
    // The question lines are 3, 0 and 5 bytes long; the second answer token is at column 3 after
    // two blanks, and the 0x1A byte after it ends the answers, reported with the next position,
    // 1/3.
    write("mapo/vopr.txt", "abc\r\n\r\n12345");
    write("mapo/pods.txt", "h");
    write("mapo/ob.txt", "1\r\n  2\x1A");
    Recorder recorder;
    QCOMPARE(loadQuiz(m_state, workingDir(), &recorder), std::nullopt);
    QCOMPARE(recorder.events, (QStringList{"line vopr.txt 1 3", "line vopr.txt 2 0", "line vopr.txt 3 5",
                                           "finished vopr.txt 3", "line pods.txt 1 1", "finished pods.txt 1",
                                           "token 1/1 at 1:1 1 1", "token 1/2 at 2:3 2 2", "ended at 1/3",
                                           "finished ob.txt 2"}));

    QFile::remove(path("mapo/pods.txt"));
    recorder.events.clear();
    QCOMPARE(loadQuiz(m_state, workingDir(), &recorder), std::nullopt);
    // Without a hint file, the missing event is the last one, and no answer events follow.
    QCOMPARE(recorder.events.last(), "missing pods.txt pods.txt");

    write("mapo/pods.txt", "h");
    // A bad token is reported with its text before the failure event, which carries code 106.
    write("mapo/ob.txt", "1 $G");
    recorder.events.clear();
    QCOMPARE(loadQuiz(m_state, workingDir(), &recorder), ioErrorForCode(106));
    QCOMPARE(recorder.events.mid(recorder.events.size() - 2),
             (QStringList{"token 1/2 at 1:3 $G invalid", "failed ob.txt 106"}));
}

void TestLoader::bytesInMemoryReadLikeFiles()
{
    // The same bytes go both to disk and into MemorySource objects: a 0x1A inside the questions, a
    // 70-byte hint line ended by a lone CR, and 30 answers followed by an invalid 1.5.
    const QByteArray questions("q1\r\n\x1A" "q2"), hints(QByteArray(70, 'h') + "\rh2"), answers = answerLines(30) + " 1.5";
    write("mapo/vopr.txt", questions);
    write("mapo/pods.txt", hints);
    write("mapo/ob.txt", answers);
    const std::optional<IoError> fromFiles = load();

    QuizState state;
    // Rank names are stored first, because the file load also stores them and the two states are
    // compared whole.
    storeRankNames(state);
    MemorySource questionBytes(questions, 1), hintBytes(hints, 5), answerBytes(answers, 3);
    QCOMPARE(readDataFile(DataFile::Questions, questionBytes, state), std::nullopt);
    QCOMPARE(readDataFile(DataFile::Hints, hintBytes, state), std::nullopt);
    // The answers read from memory must give the same error as the file load, and the whole state
    // must come out equal.
    QCOMPARE(readDataFile(DataFile::Answers, answerBytes, state), fromFiles);
    QCOMPARE(fromFiles, ioErrorForCode(106));
    QCOMPARE(state, m_state);
}

QTEST_GUILESS_MAIN(TestLoader)
#include "tst_loader.moc"
