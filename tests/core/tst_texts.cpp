/*
 * Tests the text helpers: Windows-1251 conversion in both directions, the bounded displayText
 * reader, the hint and rank texts built from a QuizState, the stored rank names and
 * parseMnemonics. Most checks are table-driven, with rows from a _data slot, and byte arrays reach
 * the converters as std::string_view through view.
 */
#include "text/cp1251.h"
#include "text/mnemonics.h"
#include "quiz/quizrules.h"

#include <QTest>

// Views the array at its full size, so zero bytes inside it are kept.
static std::string_view view(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

class TestTexts : public QObject
{
    Q_OBJECT

private slots:
    void everyByteRoundTrips();
    void encodesCharacters_data();
    void encodesCharacters();
    void displayTextIsBounded_data();
    void displayTextIsBounded();
    void hintTextJoinsFourLinesWithCr();
    void rankTextStaysInsideTheTable_data();
    void rankTextStaysInsideTheTable();
    void rankNamesAreWindows1251();
    void mnemonicsHideSingleAmpersands_data();
    void mnemonicsHideSingleAmpersands();
};

void TestTexts::everyByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // All 256 bytes decode to one character each, the byte 0x98 to the character with the same
    // code; encoding with Substitute must give every byte back unchanged.
    const QString text = fromCp1251(view(all));
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x98), QChar(0x98));
    QCOMPARE(text.at(0xC0), QChar(0x0410));
    QCOMPARE(text.at(0xFF), QChar(0x044F));
    QCOMPARE(*toCp1251(text, Unencodable::Substitute), all);
    // Byte 0 is skipped because toCp1251Char returns 0 for a character that has no byte, as the
    // rows below show.
    for (int b = 1; b < 256; ++b)
        QCOMPARE(toCp1251Char(text.at(b)), char(b));
}

void TestTexts::encodesCharacters_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("byte");
    QTest::newRow("Cyrillic small ya") << QStringLiteral("\u044f") << 0xFF;
    QTest::newRow("Cyrillic capital yo") << QStringLiteral("\u0401") << 0xA8;
    QTest::newRow("euro sign") << QStringLiteral("\u20ac") << 0x88;
    QTest::newRow("digit") << QStringLiteral("7") << 0x37;
    // A character the encoding lacks gives 0.
    QTest::newRow("Latin e acute has none") << QStringLiteral("\u00e9") << 0;
    QTest::newRow("CJK character has none") << QStringLiteral("\u4e2d") << 0;
}

void TestTexts::encodesCharacters()
{
    QFETCH(QString, character);
    QFETCH(int, byte);
    QCOMPARE(int(static_cast<unsigned char>(toCp1251Char(character.at(0)))), byte);
}

void TestTexts::displayTextIsBounded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("shown");

    // 600 one-byte lines, of which the first 512 are what the display keeps.
    QByteArray manyLines, firstLines;
    for (int i = 0; i < 600; ++i) {
        manyLines += "l\n";
        if (i < 512)
            firstLines += "l\n";
    }
    // CR LF, lone CR and lone LF all pass through unchanged while the text stays under the limits.
    QTest::newRow("short text whole") << QByteArray("\xCF\xF0\xE8\r\nx\ry\nz") << QByteArray("\xCF\xF0\xE8\r\nx\ry\nz");
    QTest::newRow("600 lines keep 512") << manyLines << firstLines;
    // A line is cut at 8192 bytes and the rest of it is skipped up to its break, which is kept
    // together with the next line.
    QTest::newRow("long line cut, next line kept")
            << QByteArray(20000, 'a') + "\r\nnext" << QByteArray(8192, 'a') + "\r\nnext";
    QTest::newRow("line of exactly 8192 bytes") << QByteArray(8192, 'b') + "\nc" << QByteArray(8192, 'b') + "\nc";
    // Input beyond 1 MiB is not read: the 1 MiB line is cut to 8192 bytes, and the break after it,
    // with the text behind it, never appears.
    QTest::newRow("nothing beyond the first MiB")
            << QByteArray(1 << 20, 'f') + "\nlost" << QByteArray(8192, 'f');
    // A break that comes right after 16384 bytes, two 8192-byte stretches, is still found once the
    // cut part has been skipped.
    QTest::newRow("break right after a window") << QByteArray(16384, 'd') + "\re" << QByteArray(8192, 'd') + "\re";
}

void TestTexts::displayTextIsBounded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, shown);
    QCOMPARE(displayText(view(bytes)), fromCp1251(view(shown)));
}

void TestTexts::hintTextJoinsFourLinesWithCr()
{
    QuizState state;
    state.HintLines[5] = "first";
    state.HintLines[7] = "third";
    state.HintLines[8] = std::string(60, 'x');
    state.HintLines[9] = "next task";
    QCOMPARE(hintText(state, 2), "first\r\rthird\r" + std::string(60, 'x'));
    // A task with empty lines gives three CRs, and tasks 0 and 11 give the same.
    QCOMPARE(hintText(state, 1), "\r\r\r");
    QCOMPARE(hintText(state, 0), "\r\r\r");
    QCOMPARE(hintText(state, 11), "\r\r\r");
}

void TestTexts::rankTextStaysInsideTheTable_data()
{
    QTest::addColumn<int>("rankNo");
    QTest::addColumn<int>("shownRank");
    // rankText clamps its input: 0 and below give an empty text, above rankCount gives the last
    // name, and INT_MAX must still give the last name.
    QTest::newRow("before the first success") << 0 << 0;
    QTest::newRow("negative") << -5 << 0;
    QTest::newRow("first") << 1 << 1;
    QTest::newRow("last") << rankCount << rankCount;
    QTest::newRow("one past the last") << rankCount + 1 << rankCount;
    QTest::newRow("largest") << INT_MAX << rankCount;
}

void TestTexts::rankTextStaysInsideTheTable()
{
    QFETCH(int, rankNo);
    QFETCH(int, shownRank);
    QuizState state;
    for (int r = 1; r <= rankCount; ++r)
        state.RankNames[r] = "rank " + std::to_string(r);
    QCOMPARE(rankText(state, rankNo), shownRank ? "rank " + std::to_string(shownRank) : std::string());
}

void TestTexts::rankNamesAreWindows1251()
{
    QuizState state;
    storeRankNames(state);
    // Rank names are held as Windows-1251 bytes, so they are compared as raw bytes and turned into
    // a QString only through fromCp1251.
    QCOMPARE(state.RankNames[1].str(), "\xF0\xFF\xE4\xEE\xE2\xEE\xE9");
    QCOMPARE(state.RankNames[rankCount].str(), "\xF1\xF3\xEF\xE5\xF0 - \xEF\xF3\xEF\xE5\xF0");
    QCOMPARE(fromCp1251(state.RankNames[11]), QStringLiteral("\u0433\u0435\u043d\u0435\u0440\u0430\u043b\u0438\u0441\u0441\u0438\u043c\u0443\u0441"));
    // Two default routes match, and a difference at the last index, routeLength, is detected.
    QVERIFY(routesMatch(Route(), Route()));
    Route other;
    other[routeLength] = 1;
    QVERIFY(!routesMatch(Route(), other));
}

// The window and the quiz checker read ampersands alike: one hides itself and underlines the
// next character, two show one, one at the end is dropped.
void TestTexts::mnemonicsHideSingleAmpersands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // underlined holds indexes into the shown text, and markers holds the input index of each
    // single ampersand that was hidden, one at the end included.
    QTest::addColumn<QList<qsizetype>>("underlined");
    QTest::addColumn<QList<qsizetype>>("markers");
    using L = QList<qsizetype>;
    QTest::newRow("no ampersand") << "Школа" << "Школа" << L{} << L{};
    QTest::newRow("single underlines the next") << "От &школы" << "От школы" << L{3} << L{3};
    QTest::newRow("double shows one") << "Школа && сад" << "Школа & сад" << L{} << L{};
    QTest::newRow("single at the end is dropped") << "мост&" << "мост" << L{} << L{4};
    // A blank after a single ampersand is underlined like any other character.
    QTest::newRow("single before a blank") << "a& b" << "a b" << L{1} << L{1};
    // In &&&x the first pair shows one ampersand, and the third, at input index 2, underlines x at
    // index 1 of the shown text.
    QTest::newRow("triple: one shown, one marker") << "&&&x" << "&x" << L{1} << L{2};
}

void TestTexts::mnemonicsHideSingleAmpersands()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QList<qsizetype>, underlined);
    QFETCH(QList<qsizetype>, markers);
    const MnemonicText parsed = parseMnemonics(text);
    QCOMPARE(parsed.shown, shown);
    QCOMPARE(parsed.underlined, underlined);
    QCOMPARE(parsed.markers, markers);
}

QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
