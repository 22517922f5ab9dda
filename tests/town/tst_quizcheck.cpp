#include "quizcheck.h"
#include "quizfiles.h"
#include "town.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString root = QStringLiteral(TALVIRA_SOURCE_DIR);

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray replaceLine(QByteArray text, int line, const QByteArray &with)
{
    QList<QByteArray> lines = text.split('\n');
    lines[line - 1] = with + "\r";
    return lines.join('\n');
}

} // namespace

class QuizCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Town town = buildTown();
        m_files = quizFiles(town);
    }

    // A folder written like the generator's reads back clean, with and without the point list.
    void generatorsQuizIsClean()
    {
        QProcess process;
        process.start(QStringLiteral(QUIZCHECK_EXE), {root + "/data", "--points", root + "/assets/map-points.txt"});
        QVERIFY(process.waitForFinished(20000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(out.contains(QStringLiteral("No problems.")));
        QVERIFY(out.contains(QStringLiteral("Task 10: От школы")));
    }

    void brokenFolderIsReported_data()
    {
        QTest::addColumn<QString>("file");        // the data file to change
        QTest::addColumn<QByteArray>("content");  // its new bytes; empty with remove
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("renameTo");
        QTest::addColumn<bool>("withPoints");
        QTest::addColumn<QString>("expected");    // a line of the report

        const QuizFiles f = m_files;
        QTest::newRow("missing hint file") << "pods.txt" << QByteArray() << true << QString() << false
                                           << "mapo/pods.txt: missing: no hints or routes are loaded";
        QTest::newRow("answer file in another letter case") << "ob.txt" << f.answers << false << "OB.TXT" << false
                                                            << "mapo/ob.txt: found only as \"OB.TXT\"";
        QTest::newRow("eleven questions") << "vopr.txt" << f.questions + "extra\r\n" << false << QString() << false
                                          << "mapo/vopr.txt:11:1: 1 line(s) beyond the 10";
        QTest::newRow("forty-one hint lines") << "pods.txt" << f.hints + "more\r\n" << false << QString() << false
                                              << "mapo/pods.txt:41:1: 1 line(s) beyond the 40";
        QTest::newRow("token 12a") << "ob.txt" << QByteArray("1 2 12a 4") << false << QString() << false
                                   << "mapo/ob.txt:1:5: task 1, point 3: \"12a\" is not an integer; the program shows \"Invalid numeric input\"";
        QTest::newRow("route with a gap") << "ob.txt" << replaceLine(f.answers, 2, "5 0 7") << false << QString() << false
                                          << "mapo/ob.txt:2:5: task 2, point 3: 7 follows a 0 at point 2";
        QTest::newRow("negative route value") << "ob.txt" << replaceLine(f.answers, 1, "74 -64 63") << false << QString() << false
                                              << "mapo/ob.txt:1:4: task 1, point 2: -64 is negative";
        QTest::newRow("empty task text") << "vopr.txt" << replaceLine(f.questions, 3, "") << false << QString() << false
                                         << "mapo/vopr.txt:3:1: task 3 has no text";
        QTest::newRow("UTF-8 text") << "vopr.txt" << fromCp1251Bytes(f.questions) << false << QString() << false
                                    << "mapo/vopr.txt:1:1: the file is UTF-8, not Windows-1251";
        QTest::newRow("LF-only line ends") << "pods.txt" << QByteArray(f.hints).replace("\r\n", "\n") << false << QString()
                                           << false << "mapo/pods.txt:1:51: 40 line feed(s) without CR";
        QTest::newRow("byte 26 before the end") << "pods.txt" << replaceLine(f.hints, 5, "\x1a") << false << QString() << false
                                                << "mapo/pods.txt:5:1: byte 26 (Ctrl+Z) ends the file here";
        QTest::newRow("single ampersand") << "vopr.txt" << replaceLine(f.questions, 2, "A & B") << false << QString() << false
                                          << "mapo/vopr.txt:2:3: a single \"&\" is not shown";
        QTest::newRow("text after the 160th integer") << "ob.txt" << f.answers + "the end\r\n" << false << QString() << false
                                                      << "mapo/ob.txt:11:1: text after the 160th integer is ignored";
        QTest::newRow("task wider than the label")
            << "vopr.txt" << replaceLine(f.questions, 1, QByteArray(90, 'W')) << false << QString() << false
            << "mapo/vopr.txt:1:1: task 1 is";
        QTest::newRow("point not on the map") << "ob.txt" << replaceLine(f.answers, 1, "74 64 555") << false << QString()
                                              << true << "mapo/ob.txt:1:7: task 1, point 3: point 555 is not on the map";
        QTest::newRow("points no street joins") << "ob.txt" << replaceLine(f.answers, 1, "74 63") << false << QString()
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
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir("mapo"));
        writeFile(dir.filePath("mapo/vopr.txt"), m_files.questions);
        writeFile(dir.filePath("mapo/pods.txt"), m_files.hints);
        writeFile(dir.filePath("mapo/ob.txt"), m_files.answers);
        const QString path = dir.filePath("mapo/" + file);
        if (remove)
            QVERIFY(QFile::remove(path));
        else
            writeFile(path, content);
        if (!renameTo.isEmpty())
            QVERIFY(QFile::rename(path, dir.filePath("mapo/" + renameTo)));

        QStringList args{dir.path()};
        if (withPoints)
            args << "--points" << root + "/assets/map-points.txt";
        QProcess process;
        process.start(QStringLiteral(QUIZCHECK_EXE), args);
        QVERIFY(process.waitForFinished(20000));
        const QString report = QString::fromUtf8(process.readAllStandardOutput());
        QCOMPARE(process.exitCode(), 1);
        const QStringList lines = report.split(u'\n');
        bool found = false;
        for (const QString &line : lines)
            found |= line.startsWith(expected);
        QVERIFY2(found, qPrintable(report.section(QStringLiteral("problem(s):"), 1)));
    }

    // The checker's own library reads hints cut at 60 bytes as the program keeps them.
    void longHintIsMarkedCut()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("mapo"));
        writeFile(dir.filePath("mapo/vopr.txt"), m_files.questions);
        writeFile(dir.filePath("mapo/pods.txt"), replaceLine(m_files.hints, 2, QByteArray(75, 'x')));
        writeFile(dir.filePath("mapo/ob.txt"), m_files.answers);
        const CheckReport report = checkQuizFolder(dir.path().toStdString());
        QVERIFY(report.clean());
        QCOMPARE(report.state.HintLines[2].size(), std::size_t(60));
        QVERIFY(report.hintCut[1] && !report.hintCut[0]);
        QVERIFY(report.text().contains(QStringLiteral("hint 2 (cut at 60): ") + QString(60, u'x') + "\n"));
    }

private:
    static QByteArray fromCp1251Bytes(const QByteArray &cp1251);
    QuizFiles m_files;
};

QByteArray QuizCheckTest::fromCp1251Bytes(const QByteArray &cp1251)
{
    QStringDecoder decoder("windows-1251");
    return QString(decoder.decode(cp1251)).toUtf8();
}

QTEST_MAIN(QuizCheckTest)
#include "tst_quizcheck.moc"
