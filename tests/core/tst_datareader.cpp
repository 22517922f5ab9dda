/*
 * Tests DataReader, which reads lines and integers from a MemorySource handing out bytes in chunks
 * of a set size, or from a SharedFile. The rows fix its rules: CR LF or a lone CR ends a line, LF
 * is an ordinary byte, byte 26 ends the data and is never read past, integer tokens are cut at 32
 * bytes and a bad one sets error 106. Positions, line events for a ReadObserver and file errors
 * are checked too. Nearly every test repeats over several chunk sizes or compares them, so a
 * result must never depend on where a chunk ends.
 */
#include "quiz/datareader.h"
#include "quiz/sharedfile.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using Lines = QList<QByteArray>;
using Values = QList<int>;

// Every chunking of the same bytes must read alike: line ends and tokens may straddle chunks.
static const std::size_t chunkSizes[] = {1, 2, 3, 7, std::string_view::npos};

// The bound stops a reader that never reaches its end: n bytes hold at most n lines, so n + 1
// entries end the loop and make the comparison fail instead of hanging.
static Lines readAllLines(const QByteArray &bytes, std::size_t chunkSize)
{
    MemorySource source(bytes, chunkSize);
    DataReader reader(source);
    Lines lines;
    while (!reader.atEnd() && lines.size() <= bytes.size()) {
        const std::string line = reader.readLine();
        lines.append(QByteArray(line.data(), qsizetype(line.size())));
    }
    return lines;
}

class TestDataReader : public QObject
{
    Q_OBJECT

private slots:
    void splitsLines_data();
    void splitsLines();
    void longLineIsConsumedWhileOnlyItsStartIsKept();
    void byteTwentySixIsNeverConsumed();
    void readsIntegers_data();
    void readsIntegers();
    void tellsWhereEachTokenBegins();
    void tellsTheBytesAndEndOfEachLine_data();
    void tellsTheBytesAndEndOfEachLine();
    void tellsARunCutAtTheTokenLimitAndWhatFollows();
    void failedReadIsReportedAsIoError();
    void chunkBoundariesNeverChangeTheResult();
};

void TestDataReader::splitsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Lines>("lines");

    // A line end at the very end of the data adds no empty line after it.
    QTest::newRow("CR LF line ends") << QByteArray("ab\r\ncd\r\nef\r\n") << Lines{"ab", "cd", "ef"};
    QTest::newRow("last line without end") << QByteArray("ab\r\ncd\r\nef") << Lines{"ab", "cd", "ef"};
    QTest::newRow("extra CR LF gives an empty line") << QByteArray("ab\r\n\r\n") << Lines{"ab", ""};
    QTest::newRow("lone CR ends a line") << QByteArray("ab\rcd") << Lines{"ab", "cd"};
    QTest::newRow("CR CR LF") << QByteArray("ab\r\r\ncd") << Lines{"ab", "", "cd"};
    // CR LF is one line end; the LF after it starts the next line as an ordinary byte.
    QTest::newRow("CR LF LF") << QByteArray("ab\r\n\ncd") << Lines{"ab", "\ncd"};
    QTest::newRow("lone LF is an ordinary byte") << QByteArray("ab\ncd\n") << Lines{"ab\ncd\n"};
    QTest::newRow("LF CR") << QByteArray("ab\n\rcd") << Lines{"ab\n", "cd"};
    QTest::newRow("empty data has no lines") << QByteArray() << Lines{};
    QTest::newRow("single CR LF is one empty line") << QByteArray("\r\n") << Lines{""};
    QTest::newRow("blank line is a line") << QByteArray("  \r\n") << Lines{"  "};
    // Byte 26 ends all reading, even in mid-line: what stands before it on its line is the last
    // line, and a line that would start with it is not read at all.
    QTest::newRow("byte 26 mid-line") << QByteArray("ab\x1A" "cd\r\nef") << Lines{"ab"};
    QTest::newRow("byte 26 at a line start") << QByteArray("ab\r\n\x1A" "cd") << Lines{"ab"};
    QTest::newRow("byte 26 first") << QByteArray("\x1A" "ab") << Lines{};
    QTest::newRow("byte 26 after CR") << QByteArray("ab\r\x1A\n") << Lines{"ab"};
    QTest::newRow("control and high bytes stay") << QByteArray("\t\0\x7F\xFF\xE0", 5) << Lines{QByteArray("\t\0\x7F\xFF\xE0", 5)};
}

void TestDataReader::splitsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Lines, lines);

    // Every chunk size must give the same lines as reading the bytes in one piece.
    for (std::size_t chunkSize : chunkSizes)
        QCOMPARE(readAllLines(bytes, chunkSize), lines);
}

// readLine(n) keeps at most n bytes of a line but consumes all of it; lastLineLength() still tells
// the whole length, here 100000 with nothing kept.
void TestDataReader::longLineIsConsumedWhileOnlyItsStartIsKept()
{
    const QByteArray bytes = QByteArray(100000, 'a') + "\r\nnext";
    for (std::size_t chunkSize : {std::size_t(3), std::size_t(4096), std::string_view::npos}) {
        MemorySource source(bytes, chunkSize);
        DataReader reader(source);
        QCOMPARE(reader.readLine(0), std::string());
        QCOMPARE(reader.lastLineLength(), 100000u);
        QCOMPARE(reader.readLine(60), std::string("next"));
        QCOMPARE(reader.lastLineLength(), 4u);
        QVERIFY(reader.atEnd());
    }
    // A source of default chunking, to check the kept start is the line's first 60 bytes.
    MemorySource source(bytes);
    DataReader reader(source);
    QCOMPARE(reader.readLine(60), std::string(60, 'a'));
}

// After the line before the mark every read stays at it: readLine gives an empty line again,
// readInteger gives 0 with integersEnded(), and neither counts as an error.
void TestDataReader::byteTwentySixIsNeverConsumed()
{
    const QByteArray bytes("ab\x1A" "12\r\n");
    MemorySource source(bytes);
    DataReader reader(source);
    QCOMPARE(reader.readLine(), std::string("ab"));
    QVERIFY(reader.atEnd());
    QCOMPARE(reader.readLine(), std::string());
    QVERIFY(reader.atEnd());
    QCOMPARE(reader.readInteger(), 0);
    QVERIFY(reader.integersEnded());
    QVERIFY(!reader.error());
}

void TestDataReader::readsIntegers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Values>("values");
    QTest::addColumn<int>("errorCode");

    // Bytes 0 to 32 all separate tokens; 26 is left out because it ends the data instead.
    QByteArray everySeparator;
    for (int c = 0; c <= 32; ++c)
        if (c != 26)
            everySeparator.append(char(c));

    // Only two tokens are there, so the third read meets the end and gives 0 without an error.
    QTest::newRow("every separator byte") << "1" + everySeparator + "2" + everySeparator << Values{1, 2, 0} << 0;
    QTest::newRow("token forms") << QByteArray("+7 007 -3 $1F 0x10 -2147483648") << Values{7, 7, -3, 31, 16, int(-2147483648LL)} << 0;
    QTest::newRow("token of 32 bytes") << QByteArray(31, '0') + "7 8" << Values{7, 8} << 0;
    // 33 bytes are cut after 32: the 32 zeros read as 0, then "7" is a token of its own.
    QTest::newRow("token of 33 bytes") << QByteArray(32, '0') + "7 8" << Values{0, 7, 8} << 0;
    // 999 zeros and a 5 are 1000 bytes: 31 tokens of 32 zeros take 992 bytes and give 0 each, the
    // last 8 bytes "00000005" give 5, and the end gives 0.
    QTest::newRow("token of 1000 bytes") << QByteArray(999, '0') + "5"
                                         << Values(31, 0) + Values{5, 0} << 0;
    // The first 32 ones overflow an int, so that first token already gives 0 and error 106.
    QTest::newRow("33 ones split into an overflow") << QByteArray(33, '1') << Values{0} << 106;
    QTest::newRow("early end gives zeros") << QByteArray("1 2") << Values{1, 2, 0, 0} << 0;
    QTest::newRow("empty data gives zeros") << QByteArray() << Values{0, 0} << 0;
    QTest::newRow("byte 26 ends the data") << QByteArray("1\x1A 2") << Values{1, 0, 0} << 0;
    QTest::newRow("byte 26 among separators") << QByteArray("1 \x1A 2") << Values{1, 0, 0} << 0;
    // After an invalid token each later read gives 0, so the 3 is never returned.
    QTest::newRow("invalid token 12a") << QByteArray("1 12a 3") << Values{1, 0, 0} << 106;
    QTest::newRow("invalid token 1.5") << QByteArray("1.5") << Values{0} << 106;
    QTest::newRow("invalid token -$10") << QByteArray("-$10") << Values{0} << 106;
    QTest::newRow("invalid token 2147483648") << QByteArray("2147483648") << Values{0} << 106;
    // Byte 0xA0 is above 32, not a separator, so "1", 0xA0 and "2" form one invalid token.
    QTest::newRow("high byte belongs to the token") << QByteArray("1\xA0" "2") << Values{0} << 106;
}

void TestDataReader::readsIntegers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Values, values);
    QFETCH(int, errorCode);

    for (std::size_t chunkSize : chunkSizes) {
        MemorySource source(bytes, chunkSize);
        DataReader reader(source);
        Values read;
        // Exactly as many reads as there are expected values; the error code is compared only when
        // one is expected.
        for (qsizetype i = 0; i < values.size(); ++i)
            read.append(reader.readInteger());
        QCOMPARE(read, values);
        QCOMPARE(reader.error().has_value(), errorCode != 0);
        if (errorCode)
            QCOMPARE(reader.error()->code, errorCode);
    }
}

void TestDataReader::tellsWhereEachTokenBegins()
{
    const QByteArray bytes("1 22\r\n  3\n4\r\r\t55");
    const QList<std::pair<int, int>> expected{{1, 1}, {1, 3}, {2, 3}, {3, 1}, {5, 2}};
    MemorySource source(bytes, 1);
    DataReader reader(source);
    for (const auto &[line, column] : expected) {
        reader.readInteger();
        QCOMPARE(reader.lastTokenPosition().line, line);
        QCOMPARE(reader.lastTokenPosition().column, column);
    }
    QCOMPARE(reader.lastToken(), std::string("55"));
}

// Records a reader's line events as "bytes|end@line:column+offset", one entry a line.
class LineRecorder : public ReadObserver
{
public:
    QStringList lines;
    // Appends, so pieces of a line given in several calls join up before lineEnded; fromLatin1
    // keeps each byte as one character.
    void lineBytes(std::string_view bytes) override { m_bytes += QString::fromLatin1(bytes.data(), qsizetype(bytes.size())); }
    void lineEnded(LineEnd end, TextPosition where) override
    {
        // Indexed by int(end), so the order must follow LineEnd's enumerators: CR LF, lone CR, end
        // of data, byte 26.
        static const char *const names[] = {"CRLF", "CR", "end", "26"};
        lines << QStringLiteral("%1|%2@%3:%4+%5")
                     .arg(m_bytes, QLatin1String(names[int(end)]))
                     .arg(where.line)
                     .arg(where.column)
                     .arg(where.offset);
        // Emptied so that the next line's bytes start afresh.
        m_bytes.clear();
    }

private:
    QString m_bytes;
};

void TestDataReader::tellsTheBytesAndEndOfEachLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::size_t>("keep");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("endsAt"); // position() once at the end

    // Offsets count bytes from 0: "ab" ends at the CR at offset 2, column 3; "cd" ends at the CR
    // at offset 6; "x" ends with the data at offset 8, which is also where position() stays.
    QTest::newRow("CR LF, lone CR, last line without end")
        << QByteArray("ab\r\ncd\rx") << std::string::npos << QStringList{"ab|CRLF@1:3+2", "cd|CR@2:3+6", "x|end@3:2+8"}
        << "3:2+8";
    // Keeping only 2 bytes does not shorten what the observer is told: all six bytes of the line
    // reach it.
    QTest::newRow("bytes beyond the kept ones")
        << QByteArray("abcdef\r\ngh") << std::size_t(2) << QStringList{"abcdef|CRLF@1:7+6", "gh|end@2:3+10"} << "2:3+10";
    // position() stays at the mark's byte and is not moved past it.
    QTest::newRow("byte 26 inside a line") << QByteArray("ab\x1A" "cd") << std::string::npos << QStringList{"ab|26@1:3+2"}
                                           << "1:3+2";
    QTest::newRow("byte 26 at a line start") << QByteArray("ab\r\n\x1A" "cd") << std::string::npos
                                             << QStringList{"ab|CRLF@1:3+2"} << "2:1+4";
    QTest::newRow("LF is a byte of the line") << QByteArray("a\nb\r\n") << std::string::npos << QStringList{"a\nb|CRLF@1:4+3"}
                                              << "2:1+5";
    QTest::newRow("empty lines") << QByteArray("\r\r\n") << std::string::npos << QStringList{"|CR@1:1+0", "|CRLF@2:1+1"}
                                 << "3:1+3";
}

void TestDataReader::tellsTheBytesAndEndOfEachLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(std::size_t, keep);
    QFETCH(QStringList, lines);
    QFETCH(QString, endsAt);

    for (std::size_t chunkSize : chunkSizes) {
        MemorySource source(bytes, chunkSize);
        LineRecorder recorder;
        DataReader reader(source, &recorder);
        // The kept lines are dropped; only the observer's record and the final position are
        // compared.
        while (!reader.atEnd())
            reader.readLine(keep);
        QCOMPARE(recorder.lines, lines);
        const TextPosition end = reader.position();
        QCOMPARE(QStringLiteral("%1:%2+%3").arg(end.line).arg(end.column).arg(end.offset), endsAt);
    }
}

// A run longer than a token is read as a 32-byte token and the rest; the rest says so, a token
// of exactly 32 bytes followed by a blank does not. What follows the reading is found without
// reading it as a number.
void TestDataReader::tellsARunCutAtTheTokenLimitAndWhatFollows()
{
    const QByteArray bytes = QByteArray(32, '0') + "7 " + QByteArray(31, '0') + "8 9\r\n  x";
    for (std::size_t chunkSize : chunkSizes) {
        MemorySource source(bytes, chunkSize);
        DataReader reader(source);
        QList<std::pair<int, bool>> read;
        for (int i = 0; i < 4; ++i) {
            const int value = reader.readInteger();
            read << std::pair{value, reader.lastTokenContinuesRun()};
        }
        QCOMPARE(read, (QList<std::pair<int, bool>>{{0, false}, {7, true}, {8, false}, {9, false}}));
        const std::optional<TextPosition> next = reader.nextTokenPosition();
        QVERIFY(next);
        QCOMPARE(next->line, 2);
        QCOMPARE(next->column, 3);
        QCOMPARE(next->offset, std::uint64_t(bytes.size() - 1));
        // Finding where x begins does not read it as a number, so no error 106 is set.
        QVERIFY(!reader.error());
    }
    // Only byte 26 follows the first token, so no next token exists and the reader stands at the
    // end mark.
    const QByteArray endMarked("1 \x1A 2");
    MemorySource ended(endMarked);
    DataReader reader(ended);
    reader.readInteger();
    QVERIFY(!reader.nextTokenPosition());
    QVERIFY(reader.atEndMark());
}

void TestDataReader::failedReadIsReportedAsIoError()
{
    QTemporaryDir dir;
    SharedFile source;
    // Opening a directory succeeds; only reading from it fails, with EISDIR from the system.
    QCOMPARE(source.open(QFile::encodeName(dir.path()).toStdString()), std::nullopt);
    DataReader reader(source);
    QVERIFY(reader.atEnd());
    QCOMPARE(source.close(), std::nullopt);
    // The failed read that made the reader report its end is kept as error code and message, also
    // after the source is closed.
    QVERIFY(reader.error());
    QCOMPARE(reader.error()->code, EISDIR);
    QCOMPARE(reader.error()->message, QStringLiteral("I/O error %1").arg(EISDIR));
    // After an error every read gives 0 or an empty line.
    QCOMPARE(reader.readInteger(), 0);
    QCOMPARE(reader.readLine(), std::string());
}

// Lines keeping 3 bytes with their full lengths, then 12 integers with positions, then the error
// code; each reading gets its own source so both start at byte 0, and the line loop has the same
// bound as readAllLines.
static QStringList readEverything(const QByteArray &bytes, std::size_t chunkSize)
{
    QStringList read;
    MemorySource lineSource(bytes, chunkSize);
    DataReader lines(lineSource);
    while (!lines.atEnd() && read.size() <= bytes.size())
        read << QString::fromLatin1(lines.readLine(3)) + QLatin1Char('/') + QString::number(lines.lastLineLength());
    MemorySource integerSource(bytes, chunkSize);
    DataReader integers(integerSource);
    for (int i = 0; i < 12; ++i)
        read << QString::number(integers.readInteger()) + QLatin1Char('@')
                        + QString::number(integers.lastTokenPosition().line) + QLatin1Char(':')
                        + QString::number(integers.lastTokenPosition().column);
    read << QString::number(integers.error() ? integers.error()->code : 0);
    return read;
}

void TestDataReader::chunkBoundariesNeverChangeTheResult()
{
    // CR and LF are listed twice so they are drawn twice as often; byte 26, blanks, digits, '$',
    // 'x' and '-' make ends, hex, invalid and signed tokens.
    static const char alphabet[] = {'\r', '\n', '\r', '\n', 26, ' ', '\t', '1', '2', '0', '$', 'x', '-'};
    std::uint32_t seed = 12345;
    // A linear congruential generator in std::uint32_t arithmetic, wrapping on overflow; the fixed
    // seed gives the same 500 rounds on every run, and the upper 16 bits are used.
    const auto next = [&seed] { seed = seed * 1103515245u + 12345u; return seed >> 16; };
    for (int round = 0; round < 500; ++round) {
        QByteArray bytes;
        // Lengths 0 to 47, so empty data is among the rounds.
        const int length = int(next() % 48);
        for (int i = 0; i < length; ++i)
            bytes.append(alphabet[next() % sizeof alphabet]);
        // One piece is the reference; chunk sizes 1 to 5 must match it entry for entry.
        const QStringList whole = readEverything(bytes, std::string_view::npos);
        for (std::size_t chunkSize = 1; chunkSize <= 5; ++chunkSize)
            QCOMPARE(readEverything(bytes, chunkSize), whole);
    }
}

QTEST_GUILESS_MAIN(TestDataReader)
#include "tst_datareader.moc"
