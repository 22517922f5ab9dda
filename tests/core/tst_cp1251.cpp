/*
 * Compares the program's Windows-1251 conversions with Qt's QStringDecoder and QStringEncoder for
 * the same code page, and pins down how the Substitute, QuestionMark and Refuse policies treat
 * characters, surrogate pairs and lone surrogates that the code page cannot hold. The whole-text
 * functions and the single-character ones must also agree with each other.
 */
#include "text/cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

// The code page's own table reads and writes what Qt's codec for Windows-1251 does, for every
// byte and every character of the first 65536; what neither can write follows the policy.
class TestCp1251 : public QObject
{
    Q_OBJECT

private slots:
    void everyByteDecodesAsQtsCodec();
    void everyCharacterEncodesAsQtsCodec();
    void lackingCharactersFollowThePolicy_data();
    void lackingCharactersFollowThePolicy();
};

void TestCp1251::everyByteDecodesAsQtsCodec()
{
    // The bytes 0 to 255 in order, so that expected.at(b) is the character of byte b; that
    // indexing holds because Qt's decoder gives one UTF-16 unit per byte here.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QStringDecoder codec("windows-1251");
    QVERIFY(codec.isValid());
    const QString expected = codec.decode(all);
    QCOMPARE(fromCp1251(std::string_view(all.constData(), std::size_t(all.size()))), expected);
    for (int b = 0; b < 256; ++b)
        QCOMPARE(fromCp1251Char(uchar(b)), expected.at(b));
    // value() throws when the optional is empty, so this also requires that every decoded
    // character can be written back under Refuse.
    QCOMPARE(toCp1251(expected, Unencodable::Refuse).value(), all);
}

void TestCp1251::everyCharacterEncodesAsQtsCodec()
{
    for (char32_t c = 0; c < 0x10000; ++c) {
        // Lone surrogates are not characters; the data-driven test covers how they are encoded.
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const QString character = QString(QChar(char16_t(c)));
        // A fresh encoder for each character keeps hasError() about this character alone, not one
        // seen earlier.
        QStringEncoder codec("windows-1251");
        const QByteArray expected = codec.encode(character);
        const std::optional<QByteArray> ours = toCp1251(character, Unencodable::Refuse);
        QVERIFY2(ours.has_value() == !codec.hasError(), qPrintable(QString::number(c, 16)));
        if (ours)
            QCOMPARE(*ours, expected);
        // toCp1251Char gives byte 0 for a character the code page lacks, so U+0000 and a lacking
        // character compare alike here.
        QCOMPARE(toCp1251Char(character.at(0)), ours ? ours->front() : char(0));
    }
}

void TestCp1251::lackingCharactersFollowThePolicy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("substituted");
    QTest::addColumn<QByteArray>("questionMarked");
    QTest::addColumn<bool>("refused");
    // A character outside the first 65536, so it is two UTF-16 units: left(1) is its high
    // surrogate, right(1) its low one.
    const QString face = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("Cyrillic and ASCII") << QStringLiteral("Дом 7") << QByteArray("\xC4\xEE\xEC 7") << QByteArray("\xC4\xEE\xEC 7") << false;
    QTest::newRow("NUL is a character") << QStringLiteral("a") + QChar(0) + u'b' << QByteArray("a\0b", 3) << QByteArray("a\0b", 3) << false;
    // Per row: Substitute writes byte 26 for each lacking character, QuestionMark writes '?', and
    // Refuse gives no value at all.
    QTest::newRow("Latin e acute") << QStringLiteral("caf\u00e9") << QByteArray("caf\x1A") << QByteArray("caf?") << true;
    QTest::newRow("surrogate pair is one character") << u'a' + face + u'b' << QByteArray("a\x1A" "b") << QByteArray("a?b") << true;
    QTest::newRow("lone low surrogate") << u'a' + face.right(1) << QByteArray("a\x1A") << QByteArray("a?") << true;
    QTest::newRow("lone high surrogate at the end") << u'a' + face.left(1) << QByteArray("a\x1A") << QByteArray("a?") << true;
    // The first lone high surrogate is one lacking character and the pair that follows is another,
    // hence two bytes.
    QTest::newRow("two high surrogates") << face.left(1) + face << QByteArray("\x1A\x1A") << QByteArray("??") << true;
    QTest::newRow("zero-width space") << QStringLiteral("a\u200bb") << QByteArray("a\x1A" "b") << QByteArray("a?b") << true;
}

void TestCp1251::lackingCharactersFollowThePolicy()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, substituted);
    QFETCH(QByteArray, questionMarked);
    QFETCH(bool, refused);
    // value() makes an empty result under Substitute or QuestionMark fail the test by throwing.
    QCOMPARE(toCp1251(text, Unencodable::Substitute).value(), substituted);
    QCOMPARE(toCp1251(text, Unencodable::QuestionMark).value(), questionMarked);
    QCOMPARE(!toCp1251(text, Unencodable::Refuse).has_value(), refused);
}

QTEST_GUILESS_MAIN(TestCp1251)
#include "tst_cp1251.moc"
