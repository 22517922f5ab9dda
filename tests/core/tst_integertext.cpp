/*
 * Table tests for parseIntegerText over its two inputs, byte text as a std::string_view and cell
 * text as a QString. Each _data slot lists rows of text, whether it parses and the expected value.
 * The matching slot fetches a row, parses it and first compares whether a value came back. It
 * compares the value only for valid rows, so the 0 given in invalid rows is never checked. The
 * rows fix the accepted forms: leading spaces, then either an optional sign before decimal digits
 * or a hex prefix with no sign, and nothing after the digits.
 */
#include "quiz/integertext.h"

#include <QString>
#include <QTest>

// Every text is either one signed 32-bit value by the integer-text rules or no value at all.
class TestIntegerText : public QObject
{
    Q_OBJECT

private slots:
    void parsesByteText_data();
    void parsesByteText();
    void parsesCellText_data();
    void parsesCellText();
};

void TestIntegerText::parsesByteText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("+7") << QByteArray("+7") << true << 7;
    QTest::newRow("007") << QByteArray("007") << true << 7;
    QTest::newRow("-3") << QByteArray("-3") << true << -3;
    QTest::newRow("0") << QByteArray("0") << true << 0;
    QTest::newRow("-0") << QByteArray("-0") << true << 0;
    // The decimal range ends at the int32 limits; one past either end is refused, not wrapped.
    QTest::newRow("2147483647") << QByteArray("2147483647") << true << 2147483647;
    // The minimum is written as a long long and then narrowed, because the literal 2147483648 does
    // not fit in int before the minus applies.
    QTest::newRow("-2147483648") << QByteArray("-2147483648") << true << int(-2147483648LL);
    QTest::newRow("2147483648") << QByteArray("2147483648") << false << 0;
    QTest::newRow("-2147483649") << QByteArray("-2147483649") << false << 0;
    QTest::newRow("9999999999") << QByteArray("9999999999") << false << 0;
    // Leading zeros count toward no length limit: 40 zeros before the maximum still parse, and 20
    // zeros do not make an out-of-range value valid.
    QTest::newRow("12 zeros then 5") << QByteArray("0000000000005") << true << 5;
    QTest::newRow("40 zeros then max") << QByteArray(40, '0') + "2147483647" << true << 2147483647;
    QTest::newRow("zeros then too large") << QByteArray(20, '0') + "2147483648" << false << 0;
    // Hex takes the prefixes $, x, X, 0x and 0X, with digits in either letter case.
    QTest::newRow("$1F") << QByteArray("$1F") << true << 31;
    QTest::newRow("x1F") << QByteArray("x1F") << true << 31;
    QTest::newRow("X1f") << QByteArray("X1f") << true << 31;
    QTest::newRow("0x10") << QByteArray("0x10") << true << 16;
    QTest::newRow("0X1F") << QByteArray("0X1F") << true << 31;
    QTest::newRow("$7FFFFFFF") << QByteArray("$7FFFFFFF") << true << 2147483647;
    // Hex covers the full 32 bits and wraps into negatives, so $80000000 gives the minimum and
    // $FFFFFFFF gives -1, while a ninth significant digit is refused.
    QTest::newRow("$80000000") << QByteArray("$80000000") << true << int(-2147483648LL);
    QTest::newRow("$FFFFFFFF") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("$100000000") << QByteArray("$100000000") << false << 0;
    QTest::newRow("$0000000FF") << QByteArray("$0000000FF") << true << 255;
    QTest::newRow("$ then 30 zeros then FF") << QByteArray("$") + QByteArray(30, '0') + "FF" << true << 255;
    // A sign cannot be combined with a hex prefix in either order, and the prefix must start the
    // number: 0$1 and 00x1 fail.
    QTest::newRow("-$1F") << QByteArray("-$1F") << false << 0;
    QTest::newRow("-$10") << QByteArray("-$10") << false << 0;
    QTest::newRow("+0x1F") << QByteArray("+0x1F") << false << 0;
    QTest::newRow("$-1") << QByteArray("$-1") << false << 0;
    // A prefix or a sign with no digits after it is invalid.
    QTest::newRow("lone $") << QByteArray("$") << false << 0;
    QTest::newRow("lone 0x") << QByteArray("0x") << false << 0;
    QTest::newRow("lone x") << QByteArray("x") << false << 0;
    QTest::newRow("$G") << QByteArray("$G") << false << 0;
    QTest::newRow("0$1") << QByteArray("0$1") << false << 0;
    QTest::newRow("00x1") << QByteArray("00x1") << false << 0;
    QTest::newRow("lone +") << QByteArray("+") << false << 0;
    QTest::newRow("lone -") << QByteArray("-") << false << 0;
    QTest::newRow("+-1") << QByteArray("+-1") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    // Only spaces may lead; a tab, a blank after the sign or any blank after the digits makes the
    // text invalid.
    QTest::newRow("blanks only") << QByteArray("   ") << false << 0;
    QTest::newRow("leading blanks") << QByteArray("  12") << true << 12;
    QTest::newRow("blanks before hex") << QByteArray("  $1F") << true << 31;
    QTest::newRow("blank after sign") << QByteArray("- 1") << false << 0;
    QTest::newRow("trailing blank") << QByteArray("12 ") << false << 0;
    QTest::newRow("leading tab") << QByteArray("\t12") << false << 0;
    QTest::newRow("trailing tab") << QByteArray("12\t") << false << 0;
    QTest::newRow("12a") << QByteArray("12a") << false << 0;
    QTest::newRow("1.5") << QByteArray("1.5") << false << 0;
    QTest::newRow("1,5") << QByteArray("1,5") << false << 0;
    // Any byte after the digits fails, whether a line end, a zero byte or a byte above 127.
    QTest::newRow("line break after digits") << QByteArray("12\r\n") << false << 0;
    // The length 3 keeps the zero byte inside the array; built from the pointer alone, the array
    // would end at the NUL and the row would test plain 12.
    QTest::newRow("byte 0 after digits") << QByteArray("12\0", 3) << false << 0;
    QTest::newRow("high byte after digits") << QByteArray("12\xB9") << false << 0;
}

void TestIntegerText::parsesByteText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    // Passing the size explicitly keeps embedded zero bytes inside the view.
    const std::optional<std::int32_t> result = parseIntegerText(std::string_view(text.constData(), text.size()));
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, value);
}

void TestIntegerText::parsesCellText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    // The QString overload follows the same rules for ASCII text.
    QTest::newRow("digits") << QStringLiteral("  0042") << true << 42;
    QTest::newRow("hex") << QStringLiteral("0x1f") << true << 31;
    // Any character outside ASCII fails, whether it is a letter, a fullwidth digit or a no-break
    // space in place of a blank.
    QTest::newRow("Cyrillic letter") << QStringLiteral("12\u0430") << false << 0;
    QTest::newRow("Latin-1 letter") << QStringLiteral("12\u00e9") << false << 0;
    QTest::newRow("fullwidth digits") << QStringLiteral("\uff11\uff12") << false << 0;
    QTest::newRow("no-break space before digits") << QStringLiteral("\u00a012") << false << 0;
    // U+0132 has 0x32, the code of '2', in its low byte; the row requires that characters are not
    // cut to their low byte before they are tested.
    QTest::newRow("character whose low byte is a digit") << QStringLiteral("1\u0132") << false << 0;
}

void TestIntegerText::parsesCellText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    // Passing the QString directly selects the cell-text overload.
    const std::optional<std::int32_t> result = parseIntegerText(text);
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, value);
}

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestIntegerText)
#include "tst_integertext.moc"
