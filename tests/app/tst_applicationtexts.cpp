/*
 * Table-driven checks of three text helpers: deriving the program title from an executable path,
 * adding a full stop to an error message, and laying out the fatal-error text. Each _data slot
 * adds rows that QTest runs through the test slot of the same name, which fetches the columns by
 * name.
 */
#include "app/applicationtexts.h"

#include <QTest>

class TestApplicationTexts : public QObject
{
    Q_OBJECT

private slots:
    void derivesApplicationTitle_data();
    void derivesApplicationTitle();
    void appendsFullStop_data();
    void appendsFullStop();
    void fatalErrorNamesClassModuleAndAddress();
};

void TestApplicationTexts::derivesApplicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain name") << "/usr/bin/talvira" << "talvira";
    // These rows pin the title to the file name cut at its first full stop, with the first letter
    // kept as it is and the rest lowercased, as "TALVIRA.EXE" gives "Talvira".
    QTest::newRow("upper case with extension") << "/opt/TALVIRA.EXE" << "Talvira";
    QTest::newRow("first letter kept as it is") << "tALVIRA" << "talvira";
    QTest::newRow("cut at the first full stop") << "/x/Tal.Vira.bin" << "Tal";
    QTest::newRow("full stop in a folder") << "/a.b/Quiz" << "Quiz";
    // A leading full stop cuts everything, so the expected title is empty.
    QTest::newRow("name starting with a full stop") << "/x/.hidden" << "";
    QTest::newRow("Cyrillic name") << "/x/\u041a\u0412\u0418\u0417" << "\u041a\u0432\u0438\u0437";
}

void TestApplicationTexts::derivesApplicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitle(path), title);
}

void TestApplicationTexts::appendsFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << "File not found" << "File not found.";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("empty") << "" << "";
    // Only some final characters get a full stop: letters, digits and the slash do; the blank,
    // hyphen and apostrophe don't.
    QTest::newRow("trailing blank") << "Ends with blank " << "Ends with blank ";
    QTest::newRow("hyphen, code 45") << "a-" << "a-";
    QTest::newRow("slash, code 47") << "a/" << "a/.";
    QTest::newRow("apostrophe, code 39") << "'x'" << "'x'";
    QTest::newRow("digit") << "I/O error 32" << "I/O error 32.";
    QTest::newRow("Cyrillic letter") << "\u043e\u0448\u0438\u0431\u043a\u0430" << "\u043e\u0448\u0438\u0431\u043a\u0430.";
}

void TestApplicationTexts::appendsFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(errorBoxText(message), text);
}

void TestApplicationTexts::fatalErrorNamesClassModuleAndAddress()
{
    // The address is printed in upper-case hex padded to eight digits (0x40A1B2 gives 0040A1B2),
    // and longer addresses are not cut.
    QCOMPARE(fatalErrorText("EJPEG", "talvira", 0x40A1B2, "JPEG error #53"),
             QStringLiteral("Exception EJPEG in module talvira at 0040A1B2.\nJPEG error #53."));
    QCOMPARE(fatalErrorText("EInOutError", "talvira", 0x7F12AB34CD56, "Done."),
             QStringLiteral("Exception EInOutError in module talvira at 7F12AB34CD56.\nDone."));
}

QTEST_GUILESS_MAIN(TestApplicationTexts)
#include "tst_applicationtexts.moc"
