// Huge data files: a question file of one 200 MB line and a hint file of a million lines load
// in time that grows linearly with their size, and the text shown of the huge task is bounded,
// so that showing it costs far less than loading it.
#include "datafolder.h"

#include "text/cp1251.h"
#include "quiz/loader.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <string>

using namespace std::string_literals;

namespace {

constexpr std::string_view answers = "1 2 3";

// Any byte but CR and 26, in a pattern that is no run of one byte.
std::string lineOf(std::size_t size)
{
    std::string line(size, 'a');
    for (std::size_t i = 0; i < size; ++i) {
        char c = char(i * 7 % 251 + 1);
        if (c == '\r' || c == '\x1a' || c == '\n')
            c = 'z';
        line[i] = c;
    }
    return line;
}

class CountingObserver : public LoadObserver
{
public:
    void fileFinished(DataFile file, std::int64_t count) override
    {
        if (file == DataFile::Hints)
            hintLines = count;
    }
    std::int64_t hintLines = -1;
};

// The best of a few loads, in milliseconds; the loads must all succeed.
qint64 fastestLoad(const DataFolder &folder, int rounds, QuizState &state, LoadObserver *observer = nullptr)
{
    qint64 best = -1;
    for (int i = 0; i < rounds; ++i) {
        state = QuizState{};
        QElapsedTimer timer;
        timer.start();
        const std::optional<IoError> error = loadQuiz(state, folder.root(), observer);
        const qint64 took = timer.elapsed();
        if (error)
            return -1;
        best = best < 0 ? took : std::min(best, took);
    }
    return std::max<qint64>(best, 1);
}

} // namespace

class LargeFiles : public QObject
{
    Q_OBJECT

private slots:
    void questionOf200MegabytesLoadsInLinearTime();
    void hintFileOfAMillionLinesLoadsInLinearTime();
};

void LargeFiles::questionOf200MegabytesLoadsInLinearTime()
{
    const std::size_t large = 200u << 20, small = large / 8;
    const std::string line = lineOf(large);
    DataFolder smallFolder, largeFolder;
    for (const DataFolder *folder : {&smallFolder, &largeFolder}) {
        const std::size_t size = folder == &smallFolder ? small : large;
        folder->write(DataFile::Questions, line.substr(0, size) + "\r\nsecond");
        folder->write(DataFile::Hints, "h1\r\n");
        folder->write(DataFile::Answers, answers);
    }
    QuizState state;
    const qint64 smallTime = fastestLoad(smallFolder, 3, state);
    const qint64 largeTime = fastestLoad(largeFolder, 2, state);
    QVERIFY(smallTime > 0 && largeTime > 0);
    QVERIFY(state.Questions[1] == line);
    QCOMPARE(state.Questions[2], "second"s);
    QCOMPARE(state.AnswerTable[1][3], 3);
    // Eight times the bytes; a quadratic loader would take some 64 times as long. Fresh memory
    // for the growing line makes the large load somewhat more than 8 times as long.
    QVERIFY2(largeTime < 32 * smallTime + 100,
             qPrintable(QStringLiteral("25 MB in %1 ms, 200 MB in %2 ms").arg(smallTime).arg(largeTime)));

    QElapsedTimer timer;
    timer.start();
    const QString shown = displayText(state.Questions[1]);
    const qint64 showTime = timer.elapsed();
    QCOMPARE(shown.size(), 8192);
    QCOMPARE(shown, fromCp1251(std::string_view(line).substr(0, 8192)));
    qInfo("question file: 25 MB in %lld ms, 200 MB in %lld ms, shown in %lld ms", smallTime, largeTime, showTime);
    // All of it is the search for the end of the line; a window can wait that long.
    QVERIFY2(showTime < 500 && showTime < largeTime,
             qPrintable(QStringLiteral("shown in %1 ms, loaded in %2 ms").arg(showTime).arg(largeTime)));
}

void LargeFiles::hintFileOfAMillionLinesLoadsInLinearTime()
{
    const int large = 1000000, small = large / 8;
    std::string hints;
    for (int m = 1; m <= large; ++m) {
        hints += "hint " + std::to_string(m) + std::string(std::size_t(m % 90), '.');
        hints += m % 3 ? "\r\n" : "\r";
    }
    const std::size_t smallEnd = [&] {
        std::size_t at = 0;
        for (int m = 0; m < small; ++m)
            at = hints.find('\r', at) + 1;
        return at;
    }();
    DataFolder smallFolder, largeFolder;
    for (const DataFolder *folder : {&smallFolder, &largeFolder}) {
        folder->write(DataFile::Questions, "q\r\n");
        folder->write(DataFile::Hints, folder == &smallFolder ? std::string_view(hints).substr(0, smallEnd) : hints);
        folder->write(DataFile::Answers, answers);
    }
    QuizState state;
    CountingObserver observer;
    const qint64 smallTime = fastestLoad(smallFolder, 3, state, &observer);
    QCOMPARE(observer.hintLines, std::int64_t(small));
    const qint64 largeTime = fastestLoad(largeFolder, 2, state, &observer);
    QVERIFY(smallTime > 0 && largeTime > 0);
    QCOMPARE(observer.hintLines, std::int64_t(large));
    QCOMPARE(state.HintLines[1].str(), "hint 1."s);
    QCOMPARE(state.HintLines[hintLineCount].str(), "hint 40" + std::string(40, '.'));
    QCOMPARE(state.AnswerTable[1][3], 3);
    qInfo("hint file: 125000 lines in %lld ms, 1000000 in %lld ms", smallTime, largeTime);
    QVERIFY2(largeTime < 32 * smallTime + 100,
             qPrintable(QStringLiteral("125000 lines in %1 ms, 1000000 in %2 ms").arg(smallTime).arg(largeTime)));
}

QTEST_GUILESS_MAIN(LargeFiles)
#include "tst_largefiles.moc"
