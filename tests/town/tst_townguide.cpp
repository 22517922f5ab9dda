/*
 * Checks TownGuide against the committed point list and street graph, and against small maps built
 * in place. The committed map is read fresh by each test through committedMap, and the Town
 * generator's grid is used as the reference for squares. The remaining tests are data-driven: a
 * _data slot fills rows of inputs and expected Russian phrases, and the matching slot fetches one
 * row and compares the guide's text, exits, street ends or search matches with it. One test writes
 * a shorter list to a temporary directory to show that rows without a square column still load and
 * write back.
 */
#include "mappoints/pointmap.h"
#include "mappoints/townguide.h"
#include "townmap/town.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

#include <array>

#include <cmath>

// Registering Compass as a metatype lets QTest::addColumn and QFETCH carry it in data rows.
Q_DECLARE_METATYPE(Compass)

namespace {

PointMap committedMap()
{
    QString error;
    // TALVIRA_SOURCE_DIR is a string macro joined to the path at compile time; qFatal aborts the
    // run when the list cannot be read, so no test proceeds on a missing map.
    const std::optional<PointMap> map = readPointMap(QStringLiteral(TALVIRA_SOURCE_DIR "/assets/map-points.txt"), &error);
    if (!map)
        qFatal("%s", qPrintable(error));
    return *map;
}

// A crossing at the origin with streets leaving at the given points, one street each.
PointMap starOf(const QList<QPointF> &ends)
{
    PointMap map;
    map.points.insert(1, MapPoint{1, QPointF(0, 0), QStringLiteral("перекрёсток"), {}, {}, {}});
    for (int i = 0; i < ends.size(); ++i) {
        const QString street = QStringLiteral("Улица%1").arg(i + 2);
        // Each end gets point number i + 2 and street "Улица{i + 2}", so in the sides test the end
        // at index i is found by to == i + 2.
        map.points.insert(i + 2, MapPoint{i + 2, ends[i], QStringLiteral("перекрёсток"), {street}, {}, {}});
        map.points[1].streets << street;
        // The join names the street, so the crossing at point 1 has exactly one exit to each end.
        map.addJoin({1, i + 2, street});
    }
    return map;
}

double bearingOf(QPointF from, QPointF to)
{
    // Positions are screen coordinates with y growing downward, so an end straight up at (0, -100)
    // gives atan2(-100, 0) = -90°.
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x()) * 180 / M_PI;
    // atan2 returns values in (-180, 180]; adding 360 to negatives maps them into [0, 360),
    // turning -90° into 270°.
    return a < 0 ? a + 360 : a;
}

} // namespace

// The guide says what the point list and the street graph hold, in words a screen reader
// speaks: the same joins, sides that agree with the positions, the generator's squares.
class TestTownGuide : public QObject
{
    Q_OBJECT

private slots:
    void exitsAreTheGraphsJoinsWithSidesOfTheirOwn();
    void squaresAreTheTownGridsSquares();
    void streetsRunThroughTheirPointsInOrder();
    void streetForms_data();
    void streetForms();
    void texts_data();
    void texts();
    void sides_data();
    void sides();
    void walking_data();
    void walking();
    void walkText_data();
    void walkText();
    void search_data();
    void search();
    void olderListWithoutSquaresStillReads();
};

void TestTownGuide::exitsAreTheGraphsJoinsWithSidesOfTheirOwn()
{
    const PointMap map = committedMap();
    const TownGuide guide(map);
    int exits = 0;
    for (int p : guide.points()) {
        QSet<Compass> taken;
        for (const GuideExit &e : guide.exits(p)) {
            ++exits;
            QVERIFY2(map.joins.value({p, e.to}) == e.street, qPrintable(QStringLiteral("%1 → %2").arg(p).arg(e.to)));
            // Every street of this town has an arrow of its own, pointing no more than 75° off.
            QVERIFY2(e.byArrow, qPrintable(QString::number(p)));
            // A side may serve only one exit at a point; a repeated Compass would fail here.
            QVERIFY(!taken.contains(e.direction));
            taken.insert(e.direction);
            // The bearing of each Compass side is looked up by its integer value, with up at 270°
            // because y grows downward.
            const double side = std::array{270.0, 0.0, 90.0, 180.0}[int(e.direction)];
            // std::remainder brings the difference into [-180, 180], so the absolute value is the
            // angle between exit and side: a bearing of 350° against side 0° gives remainder -10,
            // so 10° off.
            const double off = std::abs(std::remainder(bearingOf(map.points[p].pos, map.points[e.to].pos) - side, 360.0));
            QVERIFY2(off <= 75, qPrintable(QStringLiteral("%1 → %2 is %3° off").arg(p).arg(e.to).arg(off)));
            // exitTowards must return the exit listed for that side, so the two lookups agree.
            QCOMPARE(guide.exitTowards(p, e.direction)->to, e.to);
        }
    }
    // Every join is seen once from each of its two points, hence twice the join count.
    QCOMPARE(exits, 2 * map.streetJoins.size());
}

void TestTownGuide::squaresAreTheTownGridsSquares()
{
    const PointMap map = committedMap();
    const Town town = buildTown();
    QCOMPARE(map.points.size(), town.points.size());
    for (const TownPoint &p : town.points)
        QCOMPARE(map.points.value(p.number).square, town.grid.square(p.pos));
}

void TestTownGuide::streetsRunThroughTheirPointsInOrder()
{
    const PointMap map = committedMap();
    const TownGuide guide(map);
    QSet<QString> streets;
    for (const StreetJoin &j : map.streetJoins)
        streets.insert(j.street);
    const QStringList names = guide.streetNames();
    QCOMPARE(QSet<QString>(names.begin(), names.end()), streets);
    for (const QString &s : names) {
        const QList<int> along = guide.pointsAlong(s);
        int joins = 0;
        for (const StreetJoin &j : map.streetJoins)
            joins += j.street == s;
        // A street with n joins that neither forks nor closes into a ring is a single path through
        // n + 1 points.
        QCOMPARE(along.size(), joins + 1); // no street of this town forks or closes into a ring
        for (qsizetype i = 1; i < along.size(); ++i)
            QVERIFY2(map.joins.value({along[i - 1], along[i]}) == s, qPrintable(s));
    }
    QCOMPARE(guide.pointsAlong(QStringLiteral("Полевая улица")), (QList<int>{39, 9, 68, 99, 83}));
    QCOMPARE(guide.pointsAlong(QStringLiteral("Кленовая улица")), (QList<int>{68, 32, 54}));
}

void TestTownGuide::streetForms_data()
{
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("genitive");
    QTest::addColumn<QString>("dative");
    QTest::newRow("adjective and улица") << "Полевая улица" << "Полевой" << "Полевой";
    QTest::newRow("улица and a name") << "улица Гоголя" << "улицы Гоголя" << "улице Гоголя";
    QTest::newRow("проспект and a name") << "проспект Мира" << "проспекта Мира" << "проспекту Мира";
    QTest::newRow("adjective in -ий and проспект") << "Октябрьский проспект" << "Октябрьского проспекта" << "Октябрьскому проспекту";
    QTest::newRow("adjective in -ый and переулок") << "Весёлый переулок" << "Весёлого переулка" << "Весёлому переулку";
    QTest::newRow("adjective alone") << "Набережная" << "Набережной" << "Набережной";
    QTest::newRow("soft adjective") << "Верхняя улица" << "Верхней" << "Верхней";
    QTest::newRow("unknown kind kept") << "Горки" << "Горки" << "Горки";
}

void TestTownGuide::streetForms()
{
    QFETCH(QString, street);
    QFETCH(QString, genitive);
    QFETCH(QString, dative);
    // The global qualifier calls the free function streetForms rather than this slot of the same
    // name.
    const StreetForms forms = ::streetForms(street);
    QCOMPARE(forms.genitive, genitive);
    QCOMPARE(forms.dative, dative);
}

void TestTownGuide::texts_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("exits");
    QTest::newRow("crossing") << 68 << "68, перекрёсток Полевой и Кленовой, В1"
                              << "на восток по Полевой — 99; на запад по Полевой — 9; на юг по Кленовой — 32";
    QTest::newRow("landmark") << 9 << "9, школа, Полевая улица, Б1"
                              << "на восток по Полевой — 68; на запад по Полевой — 39";
    QTest::newRow("landmark on two streets") << 33 << "33, вокзал, Станционная улица и улица Гоголя, Г2"
                                             << "на восток по Станционной — 63; на запад по Станционной — 54; "
                                                "на север по улице Гоголя — 99; на юг по улице Гоголя — 37";
    QTest::newRow("crossing of a named street and a lane")
        << 32 << "32, перекрёсток Кленовой и Весёлого переулка, В2"
        << "на север по Кленовой — 68; на юг по Кленовой — 54; на запад по Весёлому переулку — 88";
    // A number with no point on the map yields empty strings rather than a failure.
    QTest::newRow("unknown point") << 7 << "" << "";
}

void TestTownGuide::texts()
{
    QFETCH(int, point);
    QFETCH(QString, name);
    QFETCH(QString, exits);
    const TownGuide guide(committedMap());
    QCOMPARE(guide.pointText(point), name);
    QCOMPARE(guide.exitsText(point), exits);
}

void TestTownGuide::sides_data()
{
    QTest::addColumn<QList<QPointF>>("ends");
    QTest::addColumn<QList<int>>("sides"); // per end: the Compass it is reached by, -1 for none
    // Ends slightly off the axes, like (100, 10) at about 5.7°, still take the nearest side.
    QTest::newRow("plain crossing") << QList<QPointF>{{0, -100}, {100, 10}, {0, 100}, {-100, -20}}
                                    << QList<int>{int(Compass::North), int(Compass::East), int(Compass::South), int(Compass::West)};
    // (100, 8) is about 4.6° off East and (100, -30) about 16.7°, so the nearer keeps East; the
    // other falls back to North, 73.3° off and within the 75° limit.
    QTest::newRow("two streets towards one side, the nearer keeps it")
        << QList<QPointF>{{100, -30}, {100, 8}, {-10, 100}}
        << QList<int>{int(Compass::North), int(Compass::East), int(Compass::South)};
    // (100, 18) is only 10.2° off East, but East, North and South are already held and West is
    // 170° away, so it gets no arrow.
    QTest::newRow("a street off every free side has no arrow")
        << QList<QPointF>{{100, 0}, {100, 18}, {0, -100}, {0, 100}}
        << QList<int>{int(Compass::East), -1, int(Compass::North), int(Compass::South)};
    // (95, 100) has a bearing of about 46.5°, which is 43.5° from South (90°) and 46.5° from East,
    // so South wins.
    QTest::newRow("a lone street askew") << QList<QPointF>{{95, 100}} << QList<int>{int(Compass::South)};
}

void TestTownGuide::sides()
{
    QFETCH(QList<QPointF>, ends);
    QFETCH(QList<int>, sides);
    const TownGuide guide(starOf(ends));
    const QList<GuideExit> exits = guide.exits(1);
    QCOMPARE(exits.size(), ends.size());
    for (int i = 0; i < ends.size(); ++i) {
        const auto e = std::find_if(exits.begin(), exits.end(), [i](const GuideExit &x) { return x.to == i + 2; });
        QVERIFY(e != exits.end());
        // An exit without an arrow is reported as -1 so it can be compared with the row's list.
        QCOMPARE(e->byArrow ? int(e->direction) : -1, sides[i]);
    }
    // exitTowards answers only for sides that some exit holds by arrow; an arrowless exit cannot
    // be reached by a direction.
    for (Compass c : {Compass::North, Compass::East, Compass::South, Compass::West})
        QCOMPARE(guide.exitTowards(1, c).has_value(), sides.contains(int(c)));
}

void TestTownGuide::walking_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<Compass>("direction");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("end"); // 0 without a street that way
    QTest::newRow("east along Полевая to a corner") << 68 << Compass::East << "по Полевой на восток: 99, угол улицы Гоголя" << 83;
    QTest::newRow("south along Кленовая") << 68 << Compass::South << "по Кленовой на юг: 32, угол Весёлого переулка" << 54;
    QTest::newRow("no street to the north") << 68 << Compass::North << "на север улицы нет" << 0;
    QTest::newRow("to a landmark") << 68 << Compass::West << "по Полевой на запад: 9, школа" << 39;
    QTest::newRow("to the street's end") << 99 << Compass::East << "по Полевой на восток: 83, угол улицы Чехова, конец Полевой" << 83;
}

void TestTownGuide::walking()
{
    QFETCH(int, point);
    QFETCH(Compass, direction);
    QFETCH(QString, step);
    QFETCH(int, end);
    const TownGuide guide(committedMap());
    QCOMPARE(guide.stepText(point, direction), step);
    // value_or(0) maps "no street that way" onto the row's 0.
    QCOMPARE(guide.streetEnd(point, direction).value_or(0), end);
}

void TestTownGuide::walkText_data()
{
    QTest::addColumn<QList<int>>("route");
    QTest::addColumn<QString>("walk");
    QTest::newRow("with a turn") << QList<int>{9, 68, 32} << "9, по Полевой на восток, 68, по Кленовой на юг, 32";
    QTest::newRow("passing a crossing") << QList<int>{9, 99} << "9, по Полевой на восток мимо 68, 99";
    QTest::newRow("no street between") << QList<int>{48, 90, 25}
                                       << "48; между 48 и 90 улицы нет; 90, по проспекту Мира на запад мимо 42, 25";
    // An unknown number is still named in the walk with its own phrase, after the gap before it is
    // reported.
    QTest::newRow("a number not on the map") << QList<int>{9, 7} << "9; между 9 и 7 улицы нет; 7, такой точки на карте нет";
    QTest::newRow("empty") << QList<int>{} << "";
}

void TestTownGuide::walkText()
{
    QFETCH(QList<int>, route);
    QFETCH(QString, walk);
    QCOMPARE(TownGuide(committedMap()).walkText(route), walk);
}

void TestTownGuide::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found"); // kind letter and text
    QTest::newRow("landmark and street by a prefix") << "шко" << QStringList{"L школа", "S Школьная улица"};
    QTest::newRow("ё typed as е, any case") << "БЕРЕЗ" << QStringList{"S Берёзовая улица"};
    QTest::newRow("inside a name") << "гогол" << QStringList{"S улица Гоголя"};
    // The prefix is matched against the decimal form, so 6 and 60–69 are found, in the order the
    // rows list them.
    QTest::newRow("number prefix") << "6" << QStringList{"P 6", "P 60", "P 61", "P 62", "P 63", "P 64", "P 65", "P 66", "P 67", "P 68", "P 69"};
    QTest::newRow("nothing") << "трамвай" << QStringList{};
    QTest::newRow("blank") << "  " << QStringList{};
}

void TestTownGuide::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    const TownGuide guide(committedMap());
    QStringList got;
    for (const GuideMatch &m : guide.search(text)) {
        // The kind's integer value picks one letter of "LSP", so each result reads as a letter and
        // its text.
        got << QStringLiteral("%1 %2").arg(QStringLiteral("LSP")[int(m.kind)]).arg(m.text);
        QVERIFY(guide.contains(m.point));
        // A street match points at the first point along that street.
        if (m.kind == GuideMatch::Street)
            QCOMPARE(m.point, guide.pointsAlong(m.street).first());
    }
    QCOMPARE(got, found);
}

void TestTownGuide::olderListWithoutSquaresStillReads()
{
    // The directory name carries the process id, so concurrent runs do not share files.
    const QString dir = QDir::tempPath() + QStringLiteral("/townguide-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    auto write = [&dir](const char *name, const QByteArray &text) {
        QFile f(dir + u'/' + QLatin1String(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // These rows end at the two position columns and have no square column; the second row stops
    // after the streets.
    write("map-points.txt", "1\t10\t20\tшкола\tПолевая улица\t1.00\t2.00\n2\t60\t20\tперекрёсток\tПолевая улица\n");
    // The graph file sits beside the list, where the stepping check below needs the Полевая join.
    write("map-graph.txt", "1\t2\tПолевая улица\n");
    QString error;
    const std::optional<PointMap> map = readPointMap(dir + QStringLiteral("/map-points.txt"), &error);
    // The directory is removed before any check, so a failing assertion leaves nothing behind.
    QDir(dir).removeRecursively();
    QVERIFY2(map, qPrintable(error));
    const TownGuide guide(*map);
    // Without a square, the point text ends at the street names.
    QCOMPARE(guide.pointText(1), QStringLiteral("1, школа, Полевая улица"));
    QCOMPARE(guide.stepText(1, Compass::East), QStringLiteral("по Полевой на восток: 2, конец Полевой"));
    // Writing the list back adds an empty last field where the square would be.
    QVERIFY(pointListText(*map).contains("1\t10\t20\tшкола\tПолевая улица\t1.00\t2.00\t\n"));
}

// The guide needs no GUI, so the test runs with a core application only.
QTEST_GUILESS_MAIN(TestTownGuide)
#include "tst_townguide.moc"
