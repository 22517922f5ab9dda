/*
 * Tests the quiz checker in two ways: as a separate program started through QProcess on temporary
 * quiz folders, and through its library calls checkQuizFolder, checkQuizFiles and drawRoute.
 * initTestCase builds the generator's quiz files once into m_files. Each test copies those files
 * into a fresh QuizFolder with writeQuizFolder, changes one of them, and then looks for a report
 * line that starts with a file:line:column place. Each data-driven test has a _data method that
 * builds the broken bytes and a test method that runs the checker on them. The drawing tests share
 * a point list and a map picture that loadDrawingInputs reads once.
 */
#include "mapdecoder/mappicture.h"
#include "mappoints/routedrawing.h"
#include "quiz/loader.h"
#include "quizcheck/quizcheck.h"
#include "support/quizfolder.h"
#include "townmap/quizfiles.h"
#include "townmap/town.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// The source tree, compiled in. Tests read the bundled quiz, the assets, the guide and the
// translation file from here, whatever the working folder is.
const QString root = QStringLiteral(TALVIRA_SOURCE_DIR);
// Passed to the checker with --points, and read by loadDrawingInputs for the library calls.
const QString pointList = root + QStringLiteral("/assets/map-points.txt");

// The result of one checker process. exitCode stays -1 when runChecker stops at a failed check
// before filling it, so a later comparison on it fails as well.
struct CheckerRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the checker as a teacher does, also without XDG_RUNTIME_DIR (root in a plain shell), on
// a desktop of the given language.
void runChecker(const QStringList &args, CheckerRun &run, const QString &locale = QStringLiteral("C.UTF-8"),
                const QString &program = QStringLiteral(QUIZCHECK_EXE))
{
    QProcess process;
    // LANGUAGE and LC_MESSAGES are removed and LC_ALL and LANG are both set. Together this makes
    // the locale argument alone decide the language the checker speaks, whatever the desktop of
    // the machine running the tests.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("LANGUAGE"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    process.setProcessEnvironment(env);
    process.start(program, args);
    // A checker that hangs fails the test after 60 seconds instead of blocking the suite.
    QVERIFY(process.waitForFinished(60000));
    // A crash gives CrashExit, so it fails here and not on an exit code that means nothing.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Both streams are read only after the process has ended, and both are decoded as UTF-8.
    run = {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
           QString::fromUtf8(process.readAllStandardError())};
}

// Gives the report after its "problem(s):" header, followed by stderr, as the failure text.
// Without that header the section is empty and only stderr is left.
QString problemsOf(const CheckerRun &run)
{
    return run.out.section(QStringLiteral("problem(s):"), 1) + run.err;
}

QByteArray replaceLine(QByteArray text, int line, const QByteArray &with)
{
    QList<QByteArray> lines = text.split('\n');
    lines[line - 1] = with + "\r";
    return lines.join('\n');
}

// The first count lines, each with its CR LF.
QByteArray firstLines(const QByteArray &text, int count)
{
    // Splitting on LF leaves each CR in place, so adding LF back restores CR LF. Example:
    // firstLines(answers, 9) keeps routes 1 to 9, which is 144 numbers, and drops the tenth line.
    QByteArray kept;
    for (const QByteArray &line : text.split('\n').mid(0, count))
        kept += line + "\n";
    return kept;
}

// A route line of 16 numbers that begins with these.
QByteArray route(QByteArray start)
{
    // Blanks plus one is the count of numbers already given. Example: "5 0 7" has 2 blanks, so 3
    // numbers, and 13 " 0" are added. No line end is added, because replaceLine adds it.
    for (qsizetype n = start.count(' ') + 1; n < 16; ++n)
        start += " 0";
    return start;
}

QByteArray lineOf(const QByteArray &text, int line)
{
    // Counts lines from 1 and expects CR LF ends: chopped(1) drops the CR that the split on LF
    // leaves.
    return text.split('\n').value(line - 1).chopped(1);
}

// The 8 points of a ring around centre that have exactly the ring's colour.
int ringPixels(const QImage &image, QPointF centre, int radius)
{
    int found = 0;
    // Samples at 0, 45, up to 315 degrees. The callers ask for at least 6 of the 8, so up to two
    // samples may miss the ring.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        const QPointF onRing = centre + QPointF(std::cos(a), std::sin(a)) * radius;
        // floor picks the pixel that contains the point, so 10.7 falls in pixel 10.
        const QPoint p(int(std::floor(onRing.x())), int(std::floor(onRing.y()))); // the pixel that holds it
        // QImage::pixel returns the alpha in the top byte, so the colour is compared as opaque.
        // valid() keeps a ring that runs past the picture's edge from being read outside it.
        found += image.valid(p) && image.pixel(p) == (routeCircleColour | 0xFF000000u);
    }
    return found;
}

int captionPixels(const QImage &image, int captionHeight, bool (*matches)(QRgb))
{
    // Counts the matching pixels in rows 0 up to captionHeight - 1 across the whole width. These
    // rows are the caption above the map, because the map's rows start at captionHeight, as the
    // centre calculation in drawsEveryRouteOfTheBundledQuiz shows.
    int found = 0;
    for (int y = 0; y < captionHeight; ++y)
        for (int x = 0; x < image.width(); ++x)
            found += matches(image.pixel(x, y));
    return found;
}

bool isDark(QRgb c)
{
    // qGray runs from 0 to 255, so below 80 takes in the caption's dark text and leaves out the
    // light background.
    return qGray(c) < 80;
}

bool isRed(QRgb c)
{
    // Strong red with weak green and blue: the colour of listed numbers that have no point on the
    // map.
    return qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80;
}

} // namespace

class QuizCheckTest : public QObject
{
    Q_OBJECT

private slots:
    // The generator's quiz files, built once. Every test copies them or changes a copy, and none
    // writes to m_files.
    void initTestCase()
    {
        const Town town = buildTown();
        m_files = quizFiles(town);
    }

    // A folder written like the generator's reads back clean, with and without the point list.
    void generatorsQuizIsClean()
    {
        CheckerRun run;
        runChecker({root + "/data", "--points", pointList}, run);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(QStringLiteral("No problems.")));
        // Task 10 is the last task, so finding its text shows the report reaches the end of the
        // quiz.
        QVERIFY(run.out.contains(QStringLiteral("Task 10: От школы")));
        QCOMPARE(run.err, QString());
    }

    // Each row changes one data file in a folder written like the generator's, and gives the start
    // of one line the report must hold.
    void brokenFolderIsReported_data()
    {
        QTest::addColumn<QString>("file");        // the data file to change
        QTest::addColumn<QByteArray>("content");  // its new bytes; empty with remove
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("renameTo");
        QTest::addColumn<bool>("withPoints");
        QTest::addColumn<QString>("expected");    // a line of the report

        const QuizFiles f = m_files;
        // The file is deleted, so content stays empty.
        QTest::newRow("missing hint file") << "pods.txt" << QByteArray() << true << QString() << false
                                           << "mapo/pods.txt: missing: no hints or routes are loaded";
        // The unchanged answers are written and then renamed, so only the letter case of the name
        // differs.
        QTest::newRow("answer file in another letter case") << "ob.txt" << f.answers << false << "OB.TXT" << false
                                                            << "mapo/ob.txt: found only as \"OB.TXT\"";
        QTest::newRow("eleven questions") << "vopr.txt" << f.questions + "extra\r\n" << false << QString() << false
                                          << "mapo/vopr.txt:11:1: 1 line(s) beyond the 10";
        QTest::newRow("forty-one hint lines") << "pods.txt" << f.hints + "more\r\n" << false << QString() << false
                                              << "mapo/pods.txt:41:1: 1 line(s) beyond the 40";
        // Column 5 is where "12a" begins: "1" is column 1, the blank 2, "2" 3, the blank 4.
        QTest::newRow("token 12a") << "ob.txt" << QByteArray("1 2 12a 4") << false << QString() << false
                                   << "mapo/ob.txt:1:5: task 1, point 3: \"12a\" is not a whole number; the program shows \"Invalid numeric input\"";
        QTest::newRow("route with a gap") << "ob.txt" << replaceLine(f.answers, 2, route("5 0 7")) << false << QString() << false
                                          << "mapo/ob.txt:2:5: task 2, point 3: 7 comes after a 0 at point 2";
        // Column 4 is the minus sign: "74" takes columns 1 and 2 and the blank takes 3.
        QTest::newRow("negative route value") << "ob.txt" << replaceLine(f.answers, 1, route("74 -64 63")) << false << QString() << false
                                              << "mapo/ob.txt:1:4: task 1, point 2: -64 is below zero";
        QTest::newRow("empty task text") << "vopr.txt" << replaceLine(f.questions, 3, "") << false << QString() << false
                                         << "mapo/vopr.txt:3:1: task 3 has no text";
        QTest::newRow("UTF-8 text") << "vopr.txt" << fromCp1251Bytes(f.questions) << false << QString() << false
                                    << "mapo/vopr.txt:1:1: the file is in UTF-8, not in Windows-1251";
        QTest::newRow("LF-only line ends") << "pods.txt" << QByteArray(f.hints).replace("\r\n", "\n") << false << QString()
                                           << false << "mapo/pods.txt:1:51: the lines end in LF only";
        QTest::newRow("byte 26 before the end") << "pods.txt" << replaceLine(f.hints, 5, "\x1a") << false << QString() << false
                                                << "mapo/pods.txt:5:1: an end-of-file mark (Ctrl+Z, character 26) stands here";
        QTest::newRow("single ampersand") << "vopr.txt" << replaceLine(f.questions, 2, "A & B") << false << QString() << false
                                          << "mapo/vopr.txt:2:3: a single \"&\" is not shown";
        QTest::newRow("text after the 160th integer") << "ob.txt" << f.answers + "the end\r\n" << false << QString() << false
                                                      << "mapo/ob.txt:11:1: the text after the 160th number is never read";
        QTest::newRow("task wider than the label")
            << "vopr.txt" << replaceLine(f.questions, 1, QByteArray(90, 'W')) << false << QString() << false
            << "mapo/vopr.txt:1:1: the text of task 1 does not fit";
        // Without --points, as the guide shows it: the checker finds the map's list itself.
        QTest::newRow("point not on the map") << "ob.txt" << replaceLine(f.answers, 1, route("74 64 555")) << false << QString()
                                              << false << "mapo/ob.txt:1:7: task 1, point 3: point 555 is not on the map";
        // This is the only row run with --points.
        QTest::newRow("points no street joins") << "ob.txt" << replaceLine(f.answers, 1, route("74 63")) << false << QString()
                                                << true << "mapo/ob.txt:1:4: task 1, point 2: no street joins 74 and 63";
    }

    void brokenFolderIsReported()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, remove);
        QFETCH(QString, renameTo);
        QFETCH(bool, withPoints);
        QFETCH(QString, expected);
        QuizFolder dir;
        writeQuizFolder(dir);
        const QString path = dir.filePath("mapo/" + file);
        // Either the file is deleted or its bytes are overwritten. A rename then applies to that
        // written file, so the folder holds only the other name.
        if (remove)
            QVERIFY(QFile::remove(path));
        else
            dir.write(file, content);
        if (!renameTo.isEmpty())
            QVERIFY(QFile::rename(path, dir.filePath("mapo/" + renameTo)));

        QStringList args{dir.path()};
        if (withPoints)
            args << "--points" << pointList;
        CheckerRun run;
        runChecker(args, run);
        // Exit code 1 means problems were found and reported.
        QCOMPARE(run.exitCode, 1);
        const QStringList lines = run.out.split(u'\n');
        bool found = false;
        for (const QString &line : lines)
            found |= line.startsWith(expected);
        QVERIFY2(found, qPrintable(problemsOf(run)));
    }

    void trapIsNamedWhereItStands_data();
    void trapIsNamedWhereItStands();

    void oneCauseIsReportedOnce_data();
    void oneCauseIsReportedOnce();

    // A checker that finds no point list (a copy far from the build tree and from an
    // installation) says so in its last line and exits 2; "No problems." would be a lie.
    void missingPointListIsNeverClean();

    // On a Russian desktop every line the checker prints about a problem, and its help, is in
    // Russian; an untranslated message would show as English words.
    void speaksRussianOnARussianDesktop();

    // A quiz saved on Linux (UTF-8, LF) becomes byte for byte the Windows-1251 CR LF quiz, the
    // originals kept beside it; a second run changes nothing.
    void fixRewritesALinuxQuizForWindows();
    // A character Windows-1251 lacks stops the fix before any file is written.
    void fixRefusesACharacterWindows1251Lacks();

    // Every message start the teachers' guide quotes is one the checker prints in Russian.
    void guideQuotesWhatTheCheckerPrints();

    // The checker's own library reads hints cut at 60 bytes as the program keeps them.
    void longHintIsMarkedCut()
    {
        QuizFolder dir;
        writeQuizFolder(dir);
        dir.write("pods.txt", replaceLine(m_files.hints, 2, QByteArray(75, 'x')));
        const CheckReport report = checkQuizFolder(dir.path().toStdString());
        QCOMPARE(report.problems.size(), 1);
        QCOMPARE(report.problems[0].file, QStringLiteral("mapo/pods.txt"));
        QCOMPARE(report.problems[0].line, 2);
        QCOMPARE(report.problems[0].column, 61);
        QCOMPARE(report.state.HintLines[2].size(), std::size_t(60));
        QVERIFY(report.hintCut[1] && !report.hintCut[0]);
        QVERIFY(report.text().contains(QStringLiteral("hint 2 (cut at 60): ") + QString(60, u'x') + "\n"));
    }

    // The checker's library on bytes in memory finds what it finds in the same files on disk, and
    // places each finding in the quiz: a task's text, a hint line or a route point.
    void filesInMemoryAreCheckedAsOnDisk_data();
    void filesInMemoryAreCheckedAsOnDisk();

    // The bundled quiz drawn by the checker: ten pictures, the same as the library draws,
    // each with a ring at every route point that the point list places on the map, the map
    // itself under them where the point list says, and the task text in the caption.
    void drawsEveryRouteOfTheBundledQuiz();

    void pictureIsHalvedOnlyForALargeRoute_data();
    void pictureIsHalvedOnlyForALargeRoute();

    // A route number with no point on the map gets no ring and is listed in red.
    void pointNotOnTheMapIsListedInRed();

private:
    static QByteArray fromCp1251Bytes(const QByteArray &cp1251);
    void writeQuizFolder(const QuizFolder &dir);
    void loadDrawingInputs();
    QuizFiles m_files;
    std::optional<PointMap> m_map;
    std::optional<QImage> m_picture;
};

// Each trap of a quiz folder is reported at the place that causes it, with a sentence naming the
// cause; the checker exits 1 and writes nothing to stderr, even without XDG_RUNTIME_DIR.
void QuizCheckTest::trapIsNamedWhereItStands_data()
{
    QTest::addColumn<QString>("file");       // the data file to write, or none
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("setup");      // a change to the folder beyond the file
    QTest::addColumn<bool>("withPoints");
    QTest::addColumn<QString>("where");      // file:line:column, FOLDER for the folder given
    QTest::addColumn<QString>("keyword");    // in the same report line
    QTest::addColumn<QString>("absent");     // a report that must not be given

    const QuizFiles f = m_files;
    // The three bytes of the UTF-8 byte-order mark.
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray lfOnly = QByteArray(f.questions).replace("\r\n", "\n");
    const QByteArray secondRoute = lineOf(f.answers, 2);
    // A run of 32 zeros and a 7 gives a token of 33 bytes without a blank. It replaces the first
    // number of route 2, and the rest of the route follows from its first blank on.
    const QByteArray longRun = QByteArray(32, '0') + "7" + secondRoute.mid(secondRoute.indexOf(' '));
    // routeLength zeros separated by blanks: a route with no point at all.
    QByteArray zeros = "0";
    for (int j = 2; j <= routeLength; ++j)
        zeros += " 0";
    const QByteArray question2 = lineOf(f.questions, 2);
    // Empty content for the rows that change the folder and write no file.
    const QByteArray noMapo;

    QTest::newRow("single & in a hint line") << "pods.txt" << replaceLine(f.hints, 2, "A &B") << "" << false
                                             << "mapo/pods.txt:2:3" << "underlines the next character, \"B\"" << "";
    // Column 61 is the first byte beyond the 60 the program keeps.
    QTest::newRow("hint line of 61 bytes") << "pods.txt" << replaceLine(f.hints, 3, QByteArray(61, 'h')) << "" << false
                                           << "mapo/pods.txt:3:61" << "is 61 character(s) long: the program keeps the first 60" << "";
    // Nine full lines of 16 numbers hold 144 numbers, and the six added make 150. The short line
    // is the one report; the count at the end must not be given as well.
    QTest::newRow("answer file of 150 integers") << "ob.txt" << firstLines(f.answers, 9) + "1 2 3 4 5 6" << "" << false
                                                 << "mapo/ob.txt:10:1" << "line 10 holds 6 number(s)" << "ends after 150";
    QTest::newRow("answer file of 9 routes") << "ob.txt" << firstLines(f.answers, 9) << "" << false << "mapo/ob.txt:10:1"
                                             << "ends after 144 of the 160 numbers: task 10 has no route" << "holds";
    QTest::newRow("route of sixteen zeros") << "ob.txt" << replaceLine(f.answers, 4, zeros) << "" << false
                                            << "mapo/ob.txt:4:1" << "task 4 has no route" << "";
    QTest::newRow("hint file of 39 lines") << "pods.txt" << firstLines(f.hints, 39) << "" << false << "mapo/pods.txt:40:1"
                                           << "39 of the 40 hint lines" << "";
    QTest::newRow("empty hint line") << "pods.txt" << replaceLine(f.hints, 6, "") << "" << false << "mapo/pods.txt:6:1"
                                     << "the Hint shows an empty line" << "";
    // The keyword is the three mark bytes as they look when read as Windows-1251. Because the rest
    // of the file is Windows-1251, the file must not also be called UTF-8.
    QTest::newRow("Windows-1251 after a byte-order mark") << "vopr.txt" << bom + f.questions << "" << false
                                                          << "mapo/vopr.txt:1:1" << "п»ї" << "in UTF-8, not in Windows-1251";
    // Column 4 is the first byte after the three-byte mark.
    QTest::newRow("UTF-8 after a byte-order mark") << "vopr.txt" << bom + fromCp1251Bytes(f.questions) << "" << false
                                                   << "mapo/vopr.txt:1:4" << "the file is in UTF-8" << "\"\" is shown";
    // Ten bytes of question 2 come before the CR, so the CR stands at column 11.
    QTest::newRow("lone CR inside question 2") << "vopr.txt" << replaceLine(f.questions, 2, question2.left(10) + "\r" + question2.mid(10))
                                               << "" << false << "mapo/vopr.txt:2:11" << "a lone CR" << "";
    QTest::newRow("token of 33 bytes") << "ob.txt" << replaceLine(f.answers, 2, longRun) << "" << false << "mapo/ob.txt:2:1"
                                       << "is 33 characters without a blank" << "the route has a gap";
    QTest::newRow("token 12a shows the error box") << "ob.txt" << replaceLine(f.answers, 1, "1 2 12a") << "" << false
                                                   << "mapo/ob.txt:1:5" << "\"Invalid numeric input\" in an error box" << "";
    QTest::newRow("answer file held open for writing") << "" << QByteArray() << "held open for writing" << false << "mapo/ob.txt"
                                                       << "holds the file open for writing" << "";
    QTest::newRow("held open shows the error box") << "" << QByteArray() << "held open for writing" << false << "mapo/ob.txt"
                                                   << "\"I/O error 32\" in an error box" << "";
    // A problem with the folder as a whole is placed at the folder's path, which replaces FOLDER
    // in the test. It must not also be reported as a missing file.
    QTest::newRow("no mapo folder") << "" << noMapo << "no mapo" << false << "FOLDER" << "holds no folder \"mapo\""
                                    << "mapo/vopr.txt: missing";
    QTest::newRow("folder that does not exist") << "" << noMapo << "folder missing" << false << "FOLDER" << "no such folder"
                                                << "mapo/vopr.txt: missing";
    QTest::newRow("file given as the folder") << "" << noMapo << "file as folder" << false << "FOLDER" << "not a folder"
                                              << "mapo/vopr.txt: missing";
    QTest::newRow("empty question file") << "vopr.txt" << QByteArray() << "" << false << "mapo/vopr.txt:1:1"
                                         << "tasks 1 to 10 have no text" << "mapo/vopr.txt:2:";
    // The column is the first LF, one past its index. Example: a first line of 40 bytes puts the
    // LF at index 40, which is column 41. The per-task "no text" reports must not follow from
    // this.
    QTest::newRow("LF-only question file") << "vopr.txt" << lfOnly << "" << false
                                           << QStringLiteral("mapo/vopr.txt:1:%1").arg(lfOnly.indexOf('\n') + 1)
                                           << "the program reads the whole file as one line" << "have no text";
    // zeros.mid(1) drops the first "0" but keeps its blank, so -64 is followed by the other zeros.
    // The negative value is reported only as negative, not also as off the map.
    QTest::newRow("negative point with the point list") << "ob.txt" << replaceLine(f.answers, 1, "-64" + zeros.mid(1)) << ""
                                                        << true << "mapo/ob.txt:1:1" << "-64 is below zero" << "is not on the map";
    // "Go&" puts the ampersand at column 3 with nothing after it, so no underlined character is
    // reported.
    QTest::newRow("& as the last character") << "vopr.txt" << replaceLine(f.questions, 2, "Go&") << "" << false
                                             << "mapo/vopr.txt:2:3" << "at the end of the text of task 2" << "underlines";
}

void QuizCheckTest::trapIsNamedWhereItStands()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, setup);
    QFETCH(bool, withPoints);
    QFETCH(QString, where);
    QFETCH(QString, keyword);
    QFETCH(QString, absent);
    QuizFolder dir;
    writeQuizFolder(dir);
    if (!file.isEmpty())
        dir.write(file, content);

    QString folder = dir.path();
    // Declared outside the branch so that the file stays open while the checker runs; it closes
    // when the test ends. Opening for Append leaves the generator's bytes as they are.
    QFile held(dir.filePath("mapo/ob.txt"));
    if (setup == QLatin1String("held open for writing"))
        QVERIFY(held.open(QIODevice::Append));
    else if (setup == QLatin1String("no mapo"))
        QVERIFY(QDir(dir.filePath("mapo")).removeRecursively());
    else if (setup == QLatin1String("folder missing"))
        folder = dir.filePath("nowhere");
    else if (setup == QLatin1String("file as folder"))
        folder = dir.filePath("mapo/vopr.txt");
    where.replace(QStringLiteral("FOLDER"), folder);

    QStringList args{folder};
    if (withPoints)
        args << "--points" << pointList;
    CheckerRun run;
    runChecker(args, run);
    QCOMPARE(run.exitCode, 1);
    // Stderr must be empty even though XDG_RUNTIME_DIR is removed.
    QCOMPARE(run.err, QString());
    bool found = false;
    for (const QString &line : run.out.split(u'\n'))
        found |= line.startsWith(where + QStringLiteral(": ")) && line.contains(keyword);
    QVERIFY2(found, qPrintable(problemsOf(run)));
    if (!absent.isEmpty())
        QVERIFY2(!problemsOf(run).contains(absent), qPrintable(problemsOf(run)));
}

void QuizCheckTest::filesInMemoryAreCheckedAsOnDisk_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("keyword"); // in the finding placed
    // part, task and index are compared with the QuizPlace of the first finding whose message
    // holds the keyword.
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("task");
    QTest::addColumn<int>("index");

    const QuizFiles f = m_files;
    QByteArray zeros = "0";
    for (int j = 2; j <= routeLength; ++j)
        zeros += " 0";
    const QByteArray third = lineOf(f.answers, 3);
    // Keeps route 3's first number and everything from its second blank on, with 99999 in place of
    // point 2. Example: "5 9 12 ..." becomes "5 99999 12 ...".
    const QByteArray offTheMap = third.left(third.indexOf(' ')) + " 99999" + third.mid(third.indexOf(' ', third.indexOf(' ') + 1));

    QTest::newRow("single & in hint line 2 of task 1") << "pods.txt" << replaceLine(f.hints, 2, "A &B") << "underlines"
                                                       << int(QuizPlace::HintLine) << 1 << 2;
    QTest::newRow("hint line 3 of task 2 too long") << "pods.txt" << replaceLine(f.hints, 7, QByteArray(61, 'h')) << "61 character(s)"
                                                    << int(QuizPlace::HintLine) << 2 << 3;
    QTest::newRow("& at the end of the text of task 2") << "vopr.txt" << replaceLine(f.questions, 2, "Go&") << "at the end"
                                                        << int(QuizPlace::TaskText) << 2 << 0;
    QTest::newRow("token 12a at point 3 of task 1") << "ob.txt" << replaceLine(f.answers, 1, "1 2 12a") << "not a whole number"
                                                    << int(QuizPlace::Route) << 1 << 3;
    QTest::newRow("point 2 of task 3 off the map") << "ob.txt" << replaceLine(f.answers, 3, offTheMap) << "99999 is not on the map"
                                                   << int(QuizPlace::Route) << 3 << 2;
    QTest::newRow("task 4 without a route") << "ob.txt" << replaceLine(f.answers, 4, zeros) << "task 4 has no route"
                                            << int(QuizPlace::Route) << 4 << 0;
    // A finding that belongs to no task is placed on the whole quiz, with task and index 0.
    QTest::newRow("line beyond the ten tasks") << "vopr.txt" << f.questions + "extra\r\n" << "never shown"
                                               << int(QuizPlace::WholeQuiz) << 0 << 0;
}

void QuizCheckTest::filesInMemoryAreCheckedAsOnDisk()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, keyword);
    QFETCH(int, part);
    QFETCH(int, task);
    QFETCH(int, index);
    // Loads the point map, which both library calls are given.
    loadDrawingInputs();
    QuizFolder dir;
    writeQuizFolder(dir);
    dir.write(file, content);
    QuizFileBytes bytes;
    // The bytes are read back from the files on disk, so the memory copy is exactly what
    // checkQuizFolder reads. Each file goes in the slot given by its DataFile value.
    for (DataFile d : {DataFile::Questions, DataFile::Hints, DataFile::Answers}) {
        // The name is built from data() and size(), so no terminating zero is needed.
        QFile in(dir.filePath(QStringLiteral("mapo/") + QString::fromLatin1(dataFileName(d).data(), qsizetype(dataFileName(d).size()))));
        QVERIFY(in.open(QIODevice::ReadOnly));
        bytes[std::size_t(d)] = in.readAll();
    }
    const CheckReport onDisk = checkQuizFolder(dir.root(), &*m_map);
    const CheckReport inMemory = checkQuizFiles(bytes, &*m_map);
    // The texts must match, and the problem counts must match too, so an extra or missing finding
    // that leaves the text the same still fails.
    QCOMPARE(inMemory.text(), onDisk.text());
    QCOMPARE(inMemory.problems.size(), onDisk.problems.size());
    const auto placed = std::find_if(inMemory.problems.begin(), inMemory.problems.end(),
                                     [&](const Problem &p) { return p.message.contains(keyword); });
    QVERIFY2(placed != inMemory.problems.end(), qPrintable(inMemory.text()));
    QCOMPARE(int(placed->place.part), part);
    QCOMPARE(placed->place.task, task);
    QCOMPARE(placed->place.index, index);
    // The places must match in order for every finding, not only for the one checked above.
    for (qsizetype i = 0; i < onDisk.problems.size(); ++i)
        QVERIFY(onDisk.problems[i].place == inMemory.problems[i].place);
}

// A cause that makes others is reported once, on its own line, and what follows from it is
// left out and counted there; the routes after a shifting line are not judged.
void QuizCheckTest::oneCauseIsReportedOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("report"); // the one report, from its start
    QTest::addColumn<bool>("folds");     // it counts reports left out

    const QuizFiles f = m_files;
    const auto without = [&](int line, int number) {
        QList<QByteArray> numbers = lineOf(f.answers, line).split(' ');
        numbers.removeAt(number - 1);
        return replaceLine(f.answers, line, numbers.join(' '));
    };
    const QByteArray question4 = lineOf(f.questions, 4);
    QByteArray joined = f.questions;
    // Only question 4 loses its CR, so the single LF stands at column question4.size() + 1, right
    // after its text.
    joined.replace(question4 + "\r\n", question4 + "\n");
    const QByteArray hint2 = lineOf(f.hints, 2);

    QTest::newRow("route line of 15 numbers") << "ob.txt" << without(5, 3)
                                              << "mapo/ob.txt:5:1: line 5 holds 15 number(s); a route line holds 16" << true;
    QTest::newRow("route line of 17 numbers") << "ob.txt" << replaceLine(f.answers, 5, lineOf(f.answers, 5) + " 0")
                                              << "mapo/ob.txt:5:1: line 5 holds 17 number(s)" << true;
    QTest::newRow("last route line of 17 numbers") << "ob.txt" << replaceLine(f.answers, 10, lineOf(f.answers, 10) + " 0")
                                                   << "mapo/ob.txt:10:1: line 10 holds 17 number(s)" << true;
    // Dropping the last two bytes removes a blank and a one-digit last number, leaving 15.
    QTest::newRow("last route line of 15 numbers") << "ob.txt" << replaceLine(f.answers, 10, lineOf(f.answers, 10).chopped(2))
                                                   << "mapo/ob.txt:10:1: line 10 holds 15 number(s)" << true;
    QTest::newRow("LF-only question file") << "vopr.txt" << QByteArray(f.questions).replace("\r\n", "\n")
                                           << "mapo/vopr.txt:1:" << true;
    QTest::newRow("one LF among CR LF") << "vopr.txt" << joined
                                        << "mapo/vopr.txt:4:" + QString::number(question4.size() + 1)
                                               + ": 1 line end(s) without CR (LF only)" << true;
    QTest::newRow("lone CR inside a hint line") << "pods.txt" << replaceLine(f.hints, 2, hint2.left(5) + "\r" + hint2.mid(5))
                                                << "mapo/pods.txt:2:6: a lone CR" << true;
    QTest::newRow("byte-order mark before the answers") << "ob.txt" << "\xEF\xBB\xBF" + f.answers
                                                        << "mapo/ob.txt:1:1: the file begins with an invisible UTF-8 mark" << true;
}

void QuizCheckTest::oneCauseIsReportedOnce()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, report);
    QFETCH(bool, folds);
    loadDrawingInputs();
    QuizFolder dir;
    writeQuizFolder(dir);
    dir.write(file, content);
    // The library's report is read directly, so the count of problems can be checked, not only the
    // printed lines.
    const CheckReport checked = checkQuizFolder(dir.root(), &*m_map);
    QStringList lines;
    for (const Problem &p : checked.problems)
        lines << QStringLiteral("%1:%2:%3: %4").arg(p.file).arg(p.line).arg(p.column).arg(p.message);
    QVERIFY2(checked.problems.size() == 1, qPrintable(lines.join(u'\n')));
    const QString line = checked.problems[0].line ? lines[0] : checked.problems[0].file + ": " + checked.problems[0].message;
    QVERIFY2(line.startsWith(report), qPrintable(line));
    // The count of left-out reports is part of the one message whenever it folds others.
    QCOMPARE(line.contains(QStringLiteral("more report(s) follow from this")), folds);
}

void QuizCheckTest::missingPointListIsNeverClean()
{
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString copy = elsewhere.filePath(QStringLiteral("talvira-quizcheck"));
    // The copy sits in a temporary folder, so there is no point list beside it.
    QVERIFY(QFile::copy(QStringLiteral(QUIZCHECK_EXE), copy));
    CheckerRun run;
    runChecker({root + "/data"}, run, QStringLiteral("C.UTF-8"), copy);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(!run.out.contains(QStringLiteral("No problems.")), qPrintable(run.out));
    // trimmed() drops the final line end, so section -1 is the last line that is printed.
    const QString last = run.out.trimmed().section(u'\n', -1);
    QVERIFY2(last.startsWith(QStringLiteral("The routes were not checked on the map")), qPrintable(last));
    QVERIFY(last.contains(QStringLiteral("--points")));

    // The built checker finds the list itself, and run is overwritten with this second result.
    runChecker({root + "/data"}, run);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.endsWith(QStringLiteral("No problems.\n")));
}

void QuizCheckTest::speaksRussianOnARussianDesktop()
{
    const QuizFiles f = m_files;
    // No writeQuizFolder here: all three files are written with traps of their own.
    QuizFolder dir;
    // The questions are converted to UTF-8 first, so the added line still gets CR from
    // replaceLine, and task 2's text holds a single ampersand.
    dir.write("vopr.txt", replaceLine(fromCp1251Bytes(f.questions), 2, "A & B"));
    dir.write("pods.txt", QByteArray(f.hints).replace("\r\n", "\n"));
    // Route 1 holds 555, which is off the map, and -3, which is below zero. Route 2 is all zeros
    // and route 3 holds 17 numbers.
    QByteArray answers = replaceLine(f.answers, 1, route("9 68 555 0 -3"));
    answers = replaceLine(answers, 2, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    answers = replaceLine(answers, 3, lineOf(f.answers, 3) + " 0");
    dir.write("ob.txt", answers);
    CheckerRun run;
    runChecker({dir.path()}, run, QStringLiteral("ru_RU.UTF-8"));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString());
    // The text after the first "проблем", the header word of the Russian report.
    const QString problems = run.out.section(QStringLiteral("проблем"), 1);
    QVERIFY2(!problems.isEmpty(), qPrintable(run.out));
    // Words a Russian message still holds: file names, codes and the Windows line ends.
    static const QRegularExpression allowed(QStringLiteral("mapo|vopr|pods|ob|txt|UTF|Windows|Linux|CR|LF|BOM|EF|BB|BF|Ctrl|dpi"));
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    // Drops what is left of the header line and keeps the report lines.
    const QStringList lines = problems.split(u'\n', Qt::SkipEmptyParts).mid(1);
    QVERIFY(lines.size() >= 5);
    for (const QString &line : lines) {
        // Each report line must hold a Russian word of at least four letters.
        QVERIFY2(line.contains(QRegularExpression(QStringLiteral("[а-яё]{4,}"))), qPrintable(line));
        for (const QRegularExpressionMatch &m : latinWord.globalMatch(line))
            QVERIFY2(allowed.match(m.captured(), 0, QRegularExpression::NormalMatch,
                                   QRegularExpression::AnchorAtOffsetMatchOption).capturedLength() == m.capturedLength(),
                     qPrintable(line));
    }
    for (const char *word : {"в кодировке UTF-8", "концы строк Windows (CR LF)", "не показывается", "пункта 555 нет на карте",
                             "меньше нуля", "нет маршрута", "в строке 3 — 17 чисел"})
        QVERIFY2(problems.contains(QString::fromUtf8(word)), word);
    QVERIFY(run.out.contains(QStringLiteral("Задача 1: ")));
    QVERIFY(run.out.contains(QStringLiteral("  подсказка 1: ")));

    // The help is checked under the same locale.
    runChecker({QStringLiteral("--help")}, run, QStringLiteral("ru_RU.UTF-8"));
    QVERIFY2(run.out.contains(QStringLiteral("Папка, в которой лежит mapo")), qPrintable(run.out));
    QVERIFY(run.out.contains(QStringLiteral("Перед проверкой переводит файлы")));
}

void QuizCheckTest::fixRewritesALinuxQuizForWindows()
{
    const QuizFiles f = m_files;
    QuizFolder dir;
    // Turns Windows-1251 with CR LF into the same text in UTF-8 with LF only.
    const auto savedOnLinux = [](const QByteArray &cp1251) { return fromCp1251Bytes(cp1251).replace("\r\n", "\n"); };
    dir.write("vopr.txt", "\xEF\xBB\xBF" + savedOnLinux(f.questions));
    dir.write("pods.txt", savedOnLinux(f.hints));
    // The answers stay as generated, so the fix must leave them and keep no original of them.
    dir.write("ob.txt", f.answers);
    CheckerRun run;
    runChecker({dir.path(), "--fix"}, run);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("mapo/vopr.txt: converted from UTF-8 to Windows-1251; the UTF-8 mark (BOM) "
                                             "removed; line ends changed to Windows line ends (CR LF); the original is "
                                             "kept beside it as vopr.orig.txt")),
             qPrintable(run.out));
    QVERIFY(run.out.endsWith(QStringLiteral("No problems.\n")));
    const auto bytes = [&](const QString &name) {
        QFile file(dir.filePath("mapo/" + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    };
    // After the fix, each file equals the generator's bytes.
    QCOMPARE(bytes("vopr.txt"), f.questions);
    QCOMPARE(bytes("pods.txt"), f.hints);
    QCOMPARE(bytes("ob.txt"), f.answers);
    // The originals are kept byte for byte under the .orig.txt name.
    QCOMPARE(bytes("vopr.orig.txt"), "\xEF\xBB\xBF" + savedOnLinux(f.questions));
    QCOMPARE(bytes("pods.orig.txt"), savedOnLinux(f.hints));
    QVERIFY(!QFile::exists(dir.filePath("mapo/ob.orig.txt")));

    // The second run finds nothing to convert, and makes no second original.
    runChecker({dir.path(), "--fix"}, run);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("Nothing to fix")));
    QVERIFY(!QFile::exists(dir.filePath("mapo/vopr.orig2.txt")));
}

void QuizCheckTest::fixRefusesACharacterWindows1251Lacks()
{
    const QuizFiles f = m_files;
    QuizFolder dir;
    writeQuizFolder(dir);
    // "Идите" has 5 letters and is followed by a blank, so the arrow is character 7. In UTF-8
    // bytes it would be byte 12, so the reported column counts characters of the decoded text.
    const QByteArray hints = replaceLine(fromCp1251Bytes(f.hints), 3, "Идите \xE2\x86\x92 на восток");
    dir.write("pods.txt", hints);
    CheckerRun run;
    runChecker({dir.path(), "--fix"}, run);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.startsWith(QStringLiteral("mapo/pods.txt:3:7: the character \"→\" (U+2192) does not exist in "
                                               "Windows-1251")),
             qPrintable(run.out));
    QVERIFY(run.out.contains(QStringLiteral("Nothing was changed.")));
    QFile written(dir.filePath("mapo/pods.txt"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The refused file keeps the UTF-8 bytes it was written with.
    QCOMPARE(written.readAll(), hints);
    // Three files only: no original was written beside any of them.
    QCOMPARE(QDir(dir.filePath("mapo")).entryList(QDir::Files).size(), 3);
}

// Each `quoted` start in the guide's table of messages, its numbers standing for any value,
// begins a Russian translation of the checker.
void QuizCheckTest::guideQuotesWhatTheCheckerPrints()
{
    // A Qt Linguist file, read as XML.
    QFile ts(root + QStringLiteral("/src/quizcheck/talvira-quizcheck_ru.ts"));
    QVERIFY(ts.open(QIODevice::ReadOnly));
    QStringList translations;
    QXmlStreamReader xml(&ts);
    QString current; // a translation's text, empty for one made of plural forms
    // A numerusform element's text is read whole and added by itself. Characters between elements,
    // and those outside any translation, build up in current, which is why a translation's start
    // clears it and only a non-blank text is kept at its end.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
            translations << xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("translation"))
            current.clear();
        else if (xml.isCharacters())
            current += xml.text();
        else if (xml.isEndElement() && xml.name() == QLatin1String("translation") && !current.trimmed().isEmpty())
            translations << current;
    }
    QVERIFY(!xml.hasError());
    // More than 50 texts shows that the file was actually read.
    QVERIFY(translations.size() > 50);
    // A message that begins or ends with another one ("%1 пустая" with "строка подсказки %1
    // задачи %2", "задача %1, пункт %2: %3" with "пункта %1 нет на карте") reads as both.
    static const QRegularExpression atStart(QStringLiteral("^%(\\d|n)")), atEnd(QStringLiteral("%(\\d|n)$"));
    QStringList messages = translations;
    // A translation that begins or ends with a placeholder gets each other translation put in its
    // place, one level deep, adding to the list of messages.
    for (const QString &t : std::as_const(translations))
        for (const QRegularExpression *at : {&atStart, &atEnd})
            if (const QRegularExpressionMatch m = at->match(t); m.hasMatch())
                for (const QString &inner : std::as_const(translations))
                    messages << QString(t).replace(m.capturedStart(), m.capturedLength(), inner);
    // A message as a pattern of what it prints: a number, a name or a quoted text for each %1
    // or %n, never Russian words.
    QList<QRegularExpression> printed;
    for (const QString &t : std::as_const(messages)) {
        // escape() may turn % into \%, so the replacement matches both forms. Each placeholder
        // becomes a run that holds no lowercase Russian letter. Example: "пункта %1 нет на карте"
        // then matches "пункта 555 нет на карте".
        QString pattern = QRegularExpression::escape(t);
        pattern.replace(QRegularExpression(QStringLiteral("\\\\%(\\d|n)|%(\\d|n)")), QStringLiteral("[^а-яё]*"));
        // The pattern is anchored, but the quotes are matched with partial matching below, so a
        // quote may stop before its message ends.
        printed << QRegularExpression(QRegularExpression::anchoredPattern(pattern));
    }

    QFile guide(root + QString::fromUtf8("/docs/учителю.md"));
    QVERIFY(guide.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(guide.readAll());
    // The table runs from its header row to the first blank line.
    const QString table = text.section(QString::fromUtf8("| сообщение начинается с |"), 1).section(QStringLiteral("\n\n"), 0, 0);
    static const QRegularExpression quote(QStringLiteral("`([^`]+)`"));
    int quotes = 0;
    // Piece 0 is what is left of the header row and piece 1 the separator row, so the data rows
    // start at 2.
    for (const QString &row : table.split(u'\n').mid(2)) {
        // The row begins with "|", so section 1 is its first cell. Each backquoted text in that
        // cell is one quote.
        for (const QRegularExpressionMatch &m : quote.globalMatch(row.section(u'|', 1, 1))) {
            ++quotes;
            const QString start = m.captured(1);
            const bool found = std::any_of(printed.begin(), printed.end(), [&](const QRegularExpression &p) {
                // A partial match accepts a quote that is only the start of a message.
                const QRegularExpressionMatch match = p.match(start, 0, QRegularExpression::PartialPreferCompleteMatch);
                return match.hasMatch() || match.hasPartialMatch();
            });
            QVERIFY2(found, qPrintable(start));
        }
    }
    // At least 15 quotes, so an emptied or renamed table does not pass with nothing checked.
    QVERIFY(quotes >= 15);
}

// The generator's quiz in dir/mapo, for a test to change.
void QuizCheckTest::writeQuizFolder(const QuizFolder &dir)
{
    dir.write("vopr.txt", m_files.questions);
    dir.write("pods.txt", m_files.hints);
    dir.write("ob.txt", m_files.answers);
}

void QuizCheckTest::loadDrawingInputs()
{
    QString error;
    // Each input is read once and kept for later tests. A failed read leaves the optional empty,
    // so the next call tries again.
    if (!m_map)
        m_map = readPointMap(pointList, &error);
    QVERIFY2(m_map, qPrintable(error));
    if (!m_picture)
        m_picture = readMapPicture(root + "/assets/map.jpg", &error);
    QVERIFY2(m_picture, qPrintable(error));
}

void QuizCheckTest::drawsEveryRouteOfTheBundledQuiz()
{
    loadDrawingInputs();
    QTemporaryDir out;
    QVERIFY(out.isValid());
    CheckerRun run;
    // --draw writes one picture per task into the temporary folder.
    runChecker({root + "/data", "--points", pointList, "--draw", out.path()}, run);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QuizState state;
    // loadQuiz must return a false value here, which the test takes as a quiz that loaded.
    QVERIFY(!loadQuiz(state, (root + "/data").toStdString()));

    for (int k = 1; k <= taskCount; ++k) {
        // Names are zero-padded to two digits: task01.png up to task10.png.
        const QImage drawn(out.filePath(QStringLiteral("task%1.png").arg(k, 2, 10, QLatin1Char('0'))));
        QVERIFY2(!drawn.isNull(), qPrintable(QStringLiteral("task %1").arg(k)));
        const RoutePicture expected = drawRoute(*m_picture, *m_map, state, k);
        // Both are converted to RGB32, so only the colours count, not the image format.
        QCOMPARE(drawn.convertToFormat(QImage::Format_RGB32), expected.image.convertToFormat(QImage::Format_RGB32));

        int onMap = 0;
        for (int j = 1; j <= routeLength; ++j) {
            const auto point = m_map->points.constFind(state.AnswerTable[k][j]);
            if (point == m_map->points.cend())
                continue;
            ++onMap;
            // Map position minus the shown area's origin, times the scale, shifted down by the
            // caption. Example: pos (500, 300), area at (400, 200), scale 0.5 and caption 40 give
            // (50, 90).
            const QPointF centre((point->pos.x() - expected.mapArea.x()) * expected.scale,
                                 expected.captionHeight + (point->pos.y() - expected.mapArea.y()) * expected.scale);
            QVERIFY2(ringPixels(drawn, centre, expected.circleRadius) >= 6,
                     qPrintable(QStringLiteral("task %1, point %2: no ring at %3, %4").arg(k).arg(j).arg(centre.x()).arg(centre.y())));
        }
        QVERIFY(onMap > 0);
        // One circle for each route point that is found on the map.
        QCOMPARE(expected.circles.size(), onMap);
        // The map's own pixel at the corner of the part shown, where the route draws nothing.
        const QRgb corner = drawn.pixel(0, expected.captionHeight);
        const QRgb source = m_picture->pixel(expected.mapArea.topLeft());
        // Only at full scale is the corner a copy of a source pixel. At other scales it is
        // resampled and is not compared.
        if (expected.scale == 1)
            QCOMPARE(corner, source);
        QVERIFY(captionPixels(drawn, expected.captionHeight, isDark) > 100);
        // Every point of the bundled quiz is on the map, so nothing is listed in red.
        QCOMPARE(captionPixels(drawn, expected.captionHeight, isRed), 0);
    }
}

void QuizCheckTest::pictureIsHalvedOnlyForALargeRoute_data()
{
    // Called in the _data function because the map is needed to pick the rows, and the test itself
    // uses it afterwards.
    loadDrawingInputs();
    QTest::addColumn<QList<int>>("route");
    QTest::addColumn<double>("scale");

    // 0 stands for "none yet". Each point then replaces west or east when it lies further that
    // way.
    int west = 0, east = 0;
    for (const MapPoint &p : std::as_const(m_map->points)) {
        if (!west || p.pos.x() < m_map->points[west].pos.x())
            west = p.number;
        if (!east || p.pos.x() > m_map->points[east].pos.x())
            east = p.number;
    }
    QTest::newRow("one point: full size") << QList<int>{west} << 1.0;
    QTest::newRow("across the map: halved") << QList<int>{west, east} << 0.5;
    // With no route, the whole map is drawn at a quarter of its size.
    QTest::newRow("no route: the whole map at a quarter") << QList<int>{} << 0.25;
}

void QuizCheckTest::pictureIsHalvedOnlyForALargeRoute()
{
    QFETCH(QList<int>, route);
    QFETCH(double, scale);
    QuizState state;
    // Task 1's route is filled from position 1; the positions after it stay as QuizState leaves
    // them.
    for (int j = 0; j < route.size(); ++j)
        state.AnswerTable[1][j + 1] = route[j];
    const RoutePicture picture = drawRoute(*m_picture, *m_map, state, 1);
    QCOMPARE(picture.scale, scale);
    // The picture is as wide as the shown area times the scale, rounded.
    QCOMPARE(picture.image.width(), qRound(picture.mapArea.width() * scale));
    QCOMPARE(picture.circles.size(), route.size());
    for (const QPointF &centre : picture.circles)
        QVERIFY(ringPixels(picture.image, centre, picture.circleRadius) >= 6);
}

void QuizCheckTest::pointNotOnTheMapIsListedInRed()
{
    loadDrawingInputs();
    const int known = m_map->points.begin().key();
    // Counts up from 555 to the first number the map does not hold.
    int unknown = 555;
    while (m_map->points.contains(unknown))
        ++unknown;
    QuizState state;
    state.AnswerTable[1][1] = known;
    state.AnswerTable[1][2] = unknown;
    const RoutePicture picture = drawRoute(*m_picture, *m_map, state, 1);
    // The off-map number is listed, and only that number.
    QCOMPARE(picture.offMap, QList<int>{unknown});
    // Only the known point gets a ring.
    QCOMPARE(picture.circles.size(), 1);
    QVERIFY(captionPixels(picture.image, picture.captionHeight, isRed) > 50);
}

QByteArray QuizCheckTest::fromCp1251Bytes(const QByteArray &cp1251)
{
    // Gives the quiz as it looks when saved in UTF-8. The line ends are not changed.
    QStringDecoder decoder("windows-1251");
    return QString(decoder.decode(cp1251)).toUtf8();
}

QTEST_MAIN(QuizCheckTest)
#include "tst_quizcheck.moc"
