// The editor's reading, writing and history of a quiz, without a window.
#include "editor/quizdocument.h"
#include "quiztexts/quiztexts.h"
#include "mappoints/streetgraph.h"

#include "text/cp1251.h"
#include "quiz/loader.h"
#include "support/quizfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The repository's data folder, holding the mapo folder of the quiz shipped with the program; the
// tests read it and compare their results with its files.
const QString bundled = QStringLiteral(TALVIRA_SOURCE_DIR "/data");

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened shows up as this marker in a failing comparison rather than as
    // an empty array of bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The three shipped mapo files, stored at each DataFile's value, so that [0], [1] and [2] below
// are the questions, hints and answers (vopr, pods, ob).
QuizFileBytes bundledBytes()
{
    QuizFileBytes b;
    for (DataFile f : {DataFile::Questions, DataFile::Hints, DataFile::Answers})
        b[std::size_t(f)] = fileBytes(bundled + "/mapo/" + QString::fromLatin1(dataFileName(f).data()));
    return b;
}

std::filesystem::path fsPath(const QString &p)
{
    // encodeName gives the bytes the local file system uses for the name, so a folder name outside
    // ASCII reaches the std::filesystem-based loader intact.
    return std::filesystem::path(QFile::encodeName(p).toStdString());
}

} // namespace

class TestQuizTexts : public QObject
{
    Q_OBJECT

private slots:
    void bundledQuizSavesByteForByte()
    {
        // Reading the shipped quiz and writing it back must give no error, note no changes and
        // reproduce all three files byte for byte.
        const QuizReading r = readQuizFolder(bundled);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QVERIFY2(r.changes.isEmpty(), qPrintable(r.changes.join("; ")));
        QVERIFY(r.texts.questions[0].contains(QStringLiteral("Полевой")) || !r.texts.questions[0].isEmpty());
        // EmptyMapo gives a temporary folder holding an empty mapo; saveQuizFiles is given that
        // mapo folder itself as its target.
        QuizFolder target(QuizFolder::EmptyMapo);
        QString error;
        QVERIFY2(saveQuizFiles(encodeQuiz(r.texts), target.filePath("mapo"), &error), qPrintable(error));
        const QuizFileBytes original = bundledBytes();
        QCOMPARE(fileBytes(target.filePath("mapo/vopr.txt")), *original[0]);
        QCOMPARE(fileBytes(target.filePath("mapo/pods.txt")), *original[1]);
        QCOMPARE(fileBytes(target.filePath("mapo/ob.txt")), *original[2]);
    }

    void savedQuizReadsBackThroughTheLoader()
    {
        QuizTexts texts = readQuizFolder(bundled).texts;
        // A dash, guillemets, the numero sign and an ampersand, each of which Windows-1251 holds
        // according to charactersThatWindows1251Lacks.
        texts.questions[2] = QStringLiteral("От школы — к «Рынку» № 5 & обратно");
        // Ten letters more than hintLineCapacity, longer than the hint line the loader keeps.
        texts.hints[7] = QString(qsizetype(hintLineCapacity) + 10, u'ж');
        texts.routes[9].clear();
        // A route that fills every one of its routeLength places, numbered 1 to routeLength.
        for (int j = 1; j <= routeLength; ++j)
            texts.routes[9] << j;
        texts.routes[4] = {};
        QuizFolder target(QuizFolder::EmptyMapo);
        QString error;
        QVERIFY2(saveQuizFiles(encodeQuiz(texts), target.filePath("mapo"), &error), qPrintable(error));

        // The loaded state must equal the shipped quiz loaded the same way with only these edits
        // applied. The loader's tables count from 1, so question 2 is Questions[3], hint 7 is
        // HintLines[8], and routes 9 and 4 are AnswerTable rows 10 and 5.
        QuizState loaded, expected;
        // A loadQuiz result that converts to false counts as a successful load here.
        QVERIFY(!loadQuiz(loaded, target.root()));
        QVERIFY(!loadQuiz(expected, fsPath(bundled)));
        // With Refuse, toCp1251 gives no value for text it cannot encode; value() relies on every
        // character of the edited question fitting.
        expected.Questions[3] = toCp1251(texts.questions[2], Unencodable::Refuse).value().toStdString();
        // The loader's copy of the long hint stops at hintLineCapacity bytes, one byte for each
        // letter.
        expected.HintLines[8] = std::string(hintLineCapacity, char(0xE6));
        for (int j = 1; j <= routeLength; ++j) {
            expected.AnswerTable[10][j] = j;
            // An emptied route reads back as a row of zeros.
            expected.AnswerTable[5][j] = 0;
        }
        QVERIFY(loaded == expected);
        // The editor reads its own files back unchanged, the long hint line whole.
        const QuizReading again = readQuizFolder(target.path());
        QVERIFY(again.texts == texts);
        QVERIFY(again.changes.isEmpty());
    }

    // Four foreign forms of the shipped files, each of which readQuizFolder must take as the same
    // texts while reporting that it changed something.
    void foreignFormsAreRecognisedAndWrittenAsTheProgramWants_data()
    {
        QTest::addColumn<QByteArray>("questions");
        QTest::addColumn<QByteArray>("hints");
        QTest::addColumn<QByteArray>("answers");
        const QuizFileBytes b = bundledBytes();
        // Turns a Windows-1251 file with CRLF line ends into UTF-8 text with bare LFs.
        const auto utf8Lf = [](const QByteArray &cp) {
            return QString(fromCp1251(cp.toStdString())).replace("\r\n", "\n").toUtf8();
        };
        // The answers keep their bytes and lose only their CRs, since they hold nothing but
        // numbers.
        QTest::newRow("UTF-8 with LF") << utf8Lf(*b[0]) << utf8Lf(*b[1]) << QByteArray(*b[2]).replace("\r\n", "\n");
        // A UTF-8 byte-order mark before each file, while the hints and answers after it stay in
        // Windows-1251.
        QTest::newRow("byte-order marks") << "\xEF\xBB\xBF" + utf8Lf(*b[0]) << "\xEF\xBB\xBF" + *b[1]
                                          << "\xEF\xBB\xBF" + *b[2];
        // Every CRLF becomes a lone CR, and chopped(1) drops the questions file's final CR, so its
        // last line has no end.
        QTest::newRow("lone CRs, no last line end") << QByteArray(*b[0]).replace("\r\n", "\r").chopped(1)
                                                    << QByteArray(*b[1]).replace("\r\n", "\r") << *b[2];
        // Whatever follows a Ctrl+Z byte must leave the texts unchanged: a word, a line end, or a
        // pair of numbers in the answers.
        QTest::newRow("Ctrl+Z with text after it") << *b[0] + "\x1A" "more" << *b[1] + "\x1A\r\n" << *b[2] + "\x1A" "9 9";
    }

    void foreignFormsAreRecognisedAndWrittenAsTheProgramWants()
    {
        QFETCH(QByteArray, questions);
        QFETCH(QByteArray, hints);
        QFETCH(QByteArray, answers);
        QuizFolder folder(QuizFolder::EmptyMapo);
        folder.write("vopr.txt", questions);
        folder.write("pods.txt", hints);
        folder.write("ob.txt", answers);
        const QuizReading r = readQuizFolder(folder.path());
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        // The foreign form must give the texts of the shipped quiz exactly, yet be reported in
        // changes; saving then writes the program's own form, equal to the shipped bytes.
        QVERIFY(r.texts == readQuizFolder(bundled).texts);
        QVERIFY(!r.changes.isEmpty());
        QString error;
        QVERIFY(saveQuizFiles(encodeQuiz(r.texts), folder.filePath("mapo"), &error));
        const QuizFileBytes original = bundledBytes();
        QCOMPARE(fileBytes(folder.filePath("mapo/vopr.txt")), *original[0]);
        QCOMPARE(fileBytes(folder.filePath("mapo/pods.txt")), *original[1]);
        QCOMPARE(fileBytes(folder.filePath("mapo/ob.txt")), *original[2]);
    }

    void unreadableFoldersAreRefused_data()
    {
        QTest::addColumn<QString>("mapo");
        QTest::addColumn<QByteArray>("answers");
        // With the files under "other" the folder has no mapo; with 1.5 the answers hold a number
        // that is not a whole one.
        QTest::newRow("no mapo") << "other" << QByteArray("1 2 3");
        QTest::newRow("bad number") << "mapo" << QByteArray("1 2 1.5");
    }

    void unreadableFoldersAreRefused()
    {
        QFETCH(QString, mapo);
        QFETCH(QByteArray, answers);
        // Nothing gives an empty temporary folder; writeFile takes a path relative to it, while
        // write puts a file into mapo.
        QuizFolder folder(QuizFolder::Nothing);
        folder.writeFile(mapo + "/vopr.txt", "a\r\n");
        folder.writeFile(mapo + "/pods.txt", "b\r\n");
        folder.writeFile(mapo + "/ob.txt", answers);
        QVERIFY(!readQuizFolder(folder.path()).error.isEmpty());
    }

    // What a folder given to the editor (by a file manager's action, on its command line) stands
    // for; "" is none. The folders below the temporary one: a quiz "-q 'a' \"b\" $x" holding mapo,
    // a quiz "Caps" holding MAPO, a quiz named mapo holding mapo, "plain" holding a file mapo.
    void aFolderStandsForTheQuizFolderAroundMapo_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("quiz");
        const QString odd = QStringLiteral("-q 'a' \"b\" $x");
        QTest::newRow("quiz folder") << odd << odd;
        QTest::newRow("its mapo") << odd + "/mapo" << odd;
        QTest::newRow("its mapo with a trailing slash") << odd + "/mapo/" << odd;
        QTest::newRow("MAPO in capitals") << "Caps/MAPO" << "Caps";
        QTest::newRow("quiz folder named mapo") << "mapo" << "mapo";
        QTest::newRow("mapo in a quiz folder named mapo") << "mapo/mapo" << "mapo";
        QTest::newRow("folder holding a file named mapo") << "plain" << "";
        QTest::newRow("file named mapo") << "plain/mapo" << "";
        // The ../.. climbs out of the odd quiz into plain, which holds only a file named mapo.
        QTest::newRow("folder without mapo") << odd + "/mapo/../../plain" << "";
        QTest::newRow("missing folder") << "gone/mapo" << "";
    }

    void aFolderStandsForTheQuizFolderAroundMapo()
    {
        QFETCH(QString, given);
        QFETCH(QString, quiz);
        QuizFolder root(QuizFolder::Nothing);
        for (const char *mapo : {"-q 'a' \"b\" $x/mapo", "Caps/MAPO", "mapo/mapo"})
            QVERIFY(QDir(root.path()).mkpath(QString::fromUtf8(mapo)));
        root.writeFile("plain/mapo", "not a folder");
        const std::optional<QString> found = quizFolderOf(root.filePath(given));
        // value_or(QString()) lets an expected empty name match when quizFolderOf finds no folder;
        // otherwise the result must be the quiz folder's absolute path.
        QCOMPARE(found.value_or(QString()), quiz.isEmpty() ? QString() : QFileInfo(root.filePath(quiz)).absoluteFilePath());
    }

    // A save whose answers file fails after five bytes must leave all three old files as they were
    // and add no other file, hidden ones included.
    void aFailedWriteReplacesNoFile()
    {
        QuizFolder folder(QuizFolder::EmptyMapo);
        const QuizFileBytes old = bundledBytes();
        folder.write("vopr.txt", *old[0]);
        folder.write("pods.txt", *old[1]);
        folder.write("ob.txt", *old[2]);
        QuizTexts changed = readQuizFolder(folder.path()).texts;
        changed.questions.fill(QStringLiteral("новое"));
        changed.hints.fill(QStringLiteral("новое"));
        changed.routes.fill({1, 2});
        QString error;
        // The last argument replaces the writing of each file: the questions and hints are written
        // whole, and the answers are cut short with -1 returned, so the failure comes after two
        // files were written in full.
        const bool saved = saveQuizFiles(encodeQuiz(changed), folder.filePath("mapo"), &error,
                                         [](DataFile file, QIODevice &out, const QByteArray &bytes) -> qint64 {
                                             if (file != DataFile::Answers)
                                                 return out.write(bytes);
                                             out.write(bytes.left(5));
                                             return -1; // the disk filled up half-way
                                         });
        QVERIFY(!saved);
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileBytes(folder.filePath("mapo/vopr.txt")), *old[0]);
        QCOMPARE(fileBytes(folder.filePath("mapo/pods.txt")), *old[1]);
        QCOMPARE(fileBytes(folder.filePath("mapo/ob.txt")), *old[2]);
        QCOMPARE(QDir(folder.filePath("mapo")).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    void charactersThatWindows1251Lacks()
    {
        // Letters, the euro, the numero sign, guillemets and a dash are all held by Windows-1251.
        QCOMPARE(charactersLacking(QStringLiteral("Ёж € № «»—")), QStringList());
        // Each lacking character is listed once, in order of first appearance: the repeated Ā
        // appears once, and the emoji, a surrogate pair, counts as one character.
        QCOMPARE(charactersLacking(QStringLiteral("aĀb😀cĀ")), (QStringList{QStringLiteral("Ā"), QStringLiteral("😀")}));
    }

    void lackingCharactersHaveAStandInWindows1251Holds_data()
    {
        QTest::addColumn<QString>("lacking");
        QTest::addColumn<QString>("instead");
        QTest::newRow("arrow") << QStringLiteral("→") << QStringLiteral("-");
        QTest::newRow("minus sign") << QStringLiteral("−") << QStringLiteral("-");
        QTest::newRow("horizontal bar") << QStringLiteral("―") << QStringLiteral("—");
        QTest::newRow("reversed double quote") << QStringLiteral("‟") << QStringLiteral("“");
        QTest::newRow("midline ellipsis") << QStringLiteral("⋯") << QStringLiteral("…");
        QTest::newRow("narrow no-break space") << QStringLiteral("\u202F") << QStringLiteral(" ");
        QTest::newRow("letter with no stand-in") << QStringLiteral("Ā") << QString();
        QTest::newRow("emoji") << QStringLiteral("😀") << QString();
    }

    void lackingCharactersHaveAStandInWindows1251Holds()
    {
        QFETCH(QString, lacking);
        QFETCH(QString, instead);
        QCOMPARE(charactersLacking(lacking), QStringList{lacking});
        QCOMPARE(replacementFor(lacking), instead);
        QCOMPARE(charactersLacking(instead), QStringList());
    }

    void historyIsTheUndoStack()
    {
        QuizDocument doc;
        doc.reset(readQuizFolder(bundled).texts);
        const QuizTexts start = doc.texts();
        QVERIFY(!doc.isModified());
        doc.setQuestion(1, QStringLiteral("a"));
        doc.setQuestion(1, QStringLiteral("ab"));
        doc.setHint(2, 3, QStringLiteral("c"));
        doc.setRoute(4, {7, 8}, QStringLiteral("route"));
        QVERIFY(doc.isModified());
        // The two edits of question 1 merge into one step, followed by one step for the hint and
        // one for the route, three in all.
        QCOMPARE(doc.undoStack()->count(), 3); // the two edits of one text are one step
        QCOMPARE(doc.texts().hint(2, 3), QStringLiteral("c"));
        doc.undoStack()->undo();
        // setRoute counts routes from 1 while routes is indexed from 0, so undoing the route step
        // restores routes[3].
        QCOMPARE(doc.texts().routes[3], start.routes[3]);
        // The state after the question and hint steps becomes the saved one; undoing past it marks
        // the document modified, and redoing back to it clears that again.
        doc.markSaved();
        QVERIFY(!doc.isModified());
        doc.undoStack()->undo();
        doc.undoStack()->undo();
        QVERIFY(doc.texts() == start);
        QVERIFY(doc.isModified());
        doc.undoStack()->redo();
        doc.undoStack()->redo();
        QVERIFY(!doc.isModified());
    }

    // Finds among the map's joins a path a–b–c along one street with no direct join a–c, and
    // checks that stepsTo lists the points after the start, the end included.
    void crossingsAlongAStreet()
    {
        QString error;
        const std::optional<PointMap> map = readPointMap(QStringLiteral(":/map/map-points.txt"), &error);
        QVERIFY2(map, qPrintable(error));
        const StreetGraph graph(*map);
        // Three points in a row along one street from the graph: a–b and b–c joined, a–c not.
        int a = 0, b = 0, c = 0;
        // joins is keyed by pairs of points with the street as its value; c at 0 means none found
        // yet, the inner break ends a pass, and the outer condition stops the search once c is
        // set.
        for (auto ab = map->joins.begin(); ab != map->joins.end() && !c; ++ab)
            for (auto bc = map->joins.begin(); bc != map->joins.end(); ++bc)
                if (bc.key().first == ab.key().second && bc.key().second != ab.key().first && bc.value() == ab.value()
                    && !map->joins.contains({ab.key().first, bc.key().second})) {
                    a = ab.key().first, b = ab.key().second, c = bc.key().second;
                    break;
                }
        QVERIFY(c);
        QCOMPARE(graph.stepsTo(a, b), QList<int>{b});
        QCOMPARE(graph.stepsTo(a, c), (QList<int>{b, c}));
        // A point's description begins with its number and a spaced dash.
        QVERIFY(graph.describe(a).startsWith(QString::number(a) + QStringLiteral(" — ")));
    }
};

// Runs the tests without a GUI application object, since none of them shows a window.
QTEST_GUILESS_MAIN(TestQuizTexts)
#include "tst_quiztexts.moc"
