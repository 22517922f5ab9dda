// Loads large data files and prints how the time grows with their size; a plain read of the
// same bytes, measured in the same run, is the reference.
#include "text/cp1251.h"
#include "quiz/loader.h"
#include "quiz/quizdimensions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Builds a quiz folder under dir with a mapo subfolder holding a question file of exactly
// questionBytes on one line, a hint file of whole 10000-line chunks, and an answer file.
static void writeData(const QString &dir, qint64 questionBytes, qint64 hintLines)
{
    QDir(dir).mkpath(QStringLiteral("mapo"));
    QFile questions(dir + QStringLiteral("/mapo/vopr.txt"));
    questions.open(QIODevice::WriteOnly);
    const QByteArray block(1 << 20, 'q');
    // The last pass writes only what remains, so for example 10 << 20 bytes takes ten full 1 MiB
    // blocks and the line's length equals questionBytes, which measure checks.
    for (qint64 written = 0; written < questionBytes; written += block.size())
        questions.write(block.left(qsizetype(std::min<qint64>(block.size(), questionBytes - written))));
    questions.write("\r\n");
    questions.close();

    QFile hints(dir + QStringLiteral("/mapo/pods.txt"));
    hints.open(QIODevice::WriteOnly);
    // Each hint line is 72 bytes; a chunk of 10000 lines is 720000 bytes, and hintLines is rounded
    // up to whole chunks (100000 gives 10 chunks).
    const QByteArray line = QByteArray(70, 'h') + "\r\n";
    QByteArray chunk;
    for (int i = 0; i < 10000; ++i)
        chunk += line;
    for (qint64 i = 0; i < hintLines; i += 10000)
        hints.write(chunk);
    hints.close();

    QFile answers(dir + QStringLiteral("/mapo/ob.txt"));
    answers.open(QIODevice::WriteOnly);
    // Writes the numbers 1 to answerCount, each followed by a space; measure expects the loaded
    // table's last cell to hold answerCount.
    for (int i = 1; i <= answerCount; ++i)
        answers.write(QByteArray::number(i) + ' ');
}

// Times reading the whole file through POSIX read in 64 KiB blocks, with no parsing, and returns
// milliseconds.
static double plainReadMs(const QString &file)
{
    QElapsedTimer timer;
    timer.start();
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    static char buffer[64 * 1024];
    while (::read(fd, buffer, sizeof buffer) > 0) { }
    ::close(fd);
    return timer.nsecsElapsed() / 1e6;
}

// Load and reference are in milliseconds, display in microseconds.
struct Timing
{
    double loadMs;
    double referenceMs;
    double displayUs;
};

static Timing measure(qint64 questionBytes, qint64 hintLines)
{
    // The folder and its files are removed when measure returns, so each size gets its own copy.
    QTemporaryDir dir;
    writeData(dir.path(), questionBytes, hintLines);
    const double reference = plainReadMs(dir.filePath(QStringLiteral("mapo/vopr.txt")))
            + plainReadMs(dir.filePath(QStringLiteral("mapo/pods.txt")));
    QuizState state;
    QElapsedTimer timer;
    timer.start();
    const std::optional<IoError> error = loadQuiz(state, fs::path(QFile::encodeName(dir.path()).toStdString()));
    const double load = timer.nsecsElapsed() / 1e6;
    // A failed load or a mismatch is only reported; the timings are still returned.
    if (error || state.Questions[1].size() != std::size_t(questionBytes) || state.AnswerTable[taskCount][routeLength] != answerCount)
        std::fprintf(stderr, "unexpected load result\n");
    timer.restart();
    const QString shown = displayText(state.Questions[1]);
    const double display = timer.nsecsElapsed() / 1e3;
    // Whatever the line's length, the shown text is expected to be 8192 characters.
    if (shown.size() != 8192)
        std::fprintf(stderr, "unexpected display text length %lld\n", qlonglong(shown.size()));
    return {load, reference, display};
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const Timing small = measure(10 << 20, 100000);
    const Timing large = measure(100 << 20, 1000000);
    std::printf("10 MB question line, 100000 hint lines:  load %8.1f ms, plain read %7.1f ms, display %7.1f us\n",
                small.loadMs, small.referenceMs, small.displayUs);
    std::printf("100 MB question line, 1000000 hint lines: load %8.1f ms, plain read %7.1f ms, display %7.1f us\n",
                large.loadMs, large.referenceMs, large.displayUs);
    // Ratios near 10 mean the time grows in proportion to the data.
    std::printf("growth for 10 times the data: load x%.1f, plain read x%.1f\n",
                large.loadMs / small.loadMs, large.referenceMs / small.referenceMs);
    std::printf("load against plain read: %.1f (small), %.1f (large)\n",
                small.loadMs / small.referenceMs, large.loadMs / large.referenceMs);
    QElapsedTimer timer;
    timer.start();
    const QString shortText = displayText("\xCA\xE2\xE8\xE7");
    std::printf("display of a 4-byte text, the decoder's own cost: %.1f us\n", timer.nsecsElapsed() / 1e3);
    // Exits with 1 when the short text does not decode to 4 characters.
    return shortText.size() == 4 ? 0 : 1;
}
