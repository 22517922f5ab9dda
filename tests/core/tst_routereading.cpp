/*
 * Table test for readRoute, which reads a row of text cells into a Route indexed from 1. Each row
 * gives the cells, the expected route as a list indexed from 0, and the expected message, which is
 * empty when reading succeeds. Every route position is preset to a marker before reading, so the
 * test can tell the positions readRoute wrote from those it left alone.
 */
#include "quiz/routereading.h"

#include <QTest>

using Values = QList<int>;

// Cells read left to right into the route; the first bad cell stops the reading with its
// whole text in the message and leaves it and the later positions as they were.
class TestRouteReading : public QObject
{
    Q_OBJECT

private slots:
    void readsCells_data();
    void readsCells();
};

// Marker placed in every position before reading; a position still holding it afterwards was not
// written.
static constexpr int untouched = 99;

void TestRouteReading::readsCells_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<Values>("route");
    QTest::addColumn<QString>("message");

    // Pads an expected list to routeLength, with 0 for the empty cells that follow a successful
    // read, or with untouched for positions left after a bad cell.
    const auto padded = [](Values v, int fill) { while (v.size() < routeLength) v.append(fill); return v; };

    QTest::newRow("all empty") << QStringList{} << padded({}, 0) << QString();
    // An empty cell stores 0, the same as the text 0.
    QTest::newRow("empty cell and 0 read alike") << QStringList{"3", "", "007", "0"} << padded({3, 0, 7, 0}, 0) << QString();
    QTest::newRow("2147483647") << QStringList{"2147483647"} << padded({2147483647}, 0) << QString();
    QTest::newRow("twelve zeros then 5") << QStringList{"0000000000005"} << padded({5}, 0) << QString();
    QTest::newRow("pasted signed and hex forms")
            << QStringList{"  12", "-5", "+5", "$1F", "x1F", "X1F", "0x1f", "0X1F", "$FFFFFFFF", "$0000000FF"}
            << padded({12, -5, 5, 31, 31, 31, 31, 31, -1, 255}, 0) << QString();
    QTest::newRow("2147483648 in cell 4")
            << QStringList{"1", "2", "3", "2147483648", "5"} << padded({1, 2, 3}, untouched)
            << "'2147483648' is not a valid integer value";
    QTest::newRow("trailing blank") << QStringList{"12 "} << padded({}, untouched) << "'12 ' is not a valid integer value";
    // An empty cell reads as 0 but a cell of blanks is an error, so position 1 is written and
    // position 2 is not.
    QTest::newRow("blanks only") << QStringList{"", "   "} << padded({0}, untouched) << "'   ' is not a valid integer value";
    QTest::newRow("$100000000") << QStringList{"$100000000"} << padded({}, untouched) << "'$100000000' is not a valid integer value";
    QTest::newRow("-$1F") << QStringList{"-$1F"} << padded({}, untouched) << "'-$1F' is not a valid integer value";
    QTest::newRow("+0x1F") << QStringList{"+0x1F"} << padded({}, untouched) << "'+0x1F' is not a valid integer value";
    QTest::newRow("lone $") << QStringList{"$"} << padded({}, untouched) << "'$' is not a valid integer value";
    // The message quotes the cell exactly, keeping a tab, a line break or a non-ASCII letter
    // unchanged.
    QTest::newRow("tab") << QStringList{"\t1"} << padded({}, untouched) << "'\t1' is not a valid integer value";
    QTest::newRow("line break") << QStringList{"1\n2"} << padded({}, untouched) << "'1\n2' is not a valid integer value";
    QTest::newRow("Cyrillic letter") << QStringList{"1\u0437"} << padded({}, untouched) << "'1\u0437' is not a valid integer value";
    // A %1 in the cell must reach the message as written, not be replaced like a placeholder.
    QTest::newRow("percent sign kept") << QStringList{"%1"} << padded({}, untouched) << "'%1' is not a valid integer value";
    // A bad final cell leaves only the last position unwritten.
    QTest::newRow("bad last cell")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "1.5"}
            << Values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, untouched}
            << "'1.5' is not a valid integer value";
}

void TestRouteReading::readsCells()
{
    QFETCH(QStringList, cells);
    QFETCH(Values, route);
    QFETCH(QString, message);

    RouteCells row;
    // Cells not given keep the empty QString of a new RouteCells, so they read as 0.
    std::copy(cells.begin(), cells.end(), row.begin());
    Route entered;
    for (int n = 1; n <= routeLength; ++n)
        entered[n] = untouched;

    const std::optional<QString> error = readRoute(row, entered);
    QCOMPARE(error.value_or(QString()), message);
    QCOMPARE(error.has_value(), !message.isEmpty());
    // Route is indexed from 1 and the expected list from 0, hence the n - 1.
    for (int n = 1; n <= routeLength; ++n)
        QCOMPARE(entered[n], route[n - 1]);
}

QTEST_GUILESS_MAIN(TestRouteReading)
#include "tst_routereading.moc"
