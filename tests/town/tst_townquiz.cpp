#include "text/cp1251.h"
#include "quiz/loader.h"
#include "quiz/quizrules.h"
#include "support/quizfolder.h"
#include "townmap/plancheck.h"
#include "townmap/quizfiles.h"
#include "townmap/town.h"

#include <QFile>
#include <QLineF>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cmath>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The numbered points on the street's line between arc positions a and b (exclusive).
QList<int> pointsBetween(const Town &town, const Street &street, double a, double b, int self1, int self2)
{
    QList<int> found;
    for (const TownPoint &p : town.points) {
        if (p.number == self1 || p.number == self2)
            continue;
        double d = 0;
        const double s = projectOnto(street.line, p.pos, &d);
        if (d < 3 && s > std::min(a, b) && s < std::max(a, b))
            found << p.number;
    }
    return found;
}

// How far a point lies from a landmark's footprint; 0 inside it.
double distanceToArea(const QPolygonF &area, QPointF p)
{
    if (area.containsPoint(p, Qt::OddEvenFill))
        return 0;
    QPolygonF closed = area;
    closed << area.first();
    double d = 0;
    projectOnto(closed, p, &d);
    return d;
}

// The part of a name that stays in every case a task text puts it in: "Полевая улица" is
// "по Полевой", "вокзал" "от вокзала", "рынок" "от рынка".
QString stem(const QString &name, bool landmark)
{
    for (const QString &word : name.split(u' '))
        if (!QStringList{"улица", "проспект", "переулок"}.contains(word))
            return landmark ? word.left(3) : word.left(std::max<qsizetype>(4, word.size() - 2));
    return name;
}

// Whether a task's text says where it starts and which street it takes first: everything
// before the first "по" names the start (both streets of a crossing), and the street of the
// first leg is among the two words after it.
bool namesStartAndFirstStreet(const Town &town, const QString &text, const Task &task)
{
    const qsizetype by = text.indexOf(QStringLiteral(" по "));
    if (by < 0)
        return false;
    const QString before = text.left(by);
    const QStringList startNames = task.start.contains(u'×') ? task.start.split(u'×') : QStringList{task.start};
    for (const QString &name : startNames)
        if (!before.contains(stem(name, !task.start.contains(u'×'))))
            return false;
    const QString first = town.joiningStreet(task.route.value(0), task.route.value(1));
    const QStringList after = text.mid(by + 4).split(u' ').mid(0, 2);
    return !first.isEmpty() && after.join(u' ').contains(stem(first, false));
}

// A task's start, or a landmark on its way, is plain when its own point stands on its
// frontage and every other numbered point is at least this far from it.
constexpr double landmarkClearance = 120;
constexpr double frontageDepth = 60;

} // namespace

class TownQuizTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_town = buildTown(); }

    // What the generator writes, the program's loader reads back as the model's tasks.
    void loaderReadsTheModelsQuiz()
    {
        QuizFolder dir;
        const QuizFiles files = quizFiles(m_town);
        dir.write("vopr.txt", files.questions);
        dir.write("pods.txt", files.hints);
        dir.write("ob.txt", files.answers);
        QuizState state;
        QVERIFY(!loadQuiz(state, dir.path().toStdString()));
        QCOMPARE(m_town.tasks.size(), taskCount);
        for (int k = 1; k <= taskCount; ++k) {
            const Task &task = m_town.tasks[k - 1];
            QCOMPARE(fromCp1251(state.Questions[k]), task.text);
            for (int h = 0; h < hintLinesPerTask; ++h)
                QCOMPARE(fromCp1251(state.HintLines[firstHintLine(k) + h].str()), task.hints[h]);
            for (int j = 1; j <= routeLength; ++j)
                QCOMPARE(state.AnswerTable[k][j], j <= task.route.size() ? task.route[j - 1] : 0);
        }
    }

    // The bundled quiz and the point list in the tree are what the generator writes today.
    void committedQuizMatchesTheModel()
    {
        const QuizFiles files = quizFiles(m_town);
        const QString root = QStringLiteral(TALVIRA_SOURCE_DIR);
        QCOMPARE(readFile(root + "/data/mapo/vopr.txt"), files.questions);
        QCOMPARE(readFile(root + "/data/mapo/pods.txt"), files.hints);
        QCOMPARE(readFile(root + "/data/mapo/ob.txt"), files.answers);
        const QStringList lines = QString::fromUtf8(readFile(root + "/assets/map-points.txt")).split(u'\n', Qt::SkipEmptyParts);
        QSet<int> listed;
        for (const QString &line : lines) {
            if (line.startsWith(u'#'))
                continue;
            const QStringList f = line.split(u'\t');
            const TownPoint *p = m_town.point(f[0].toInt());
            QVERIFY2(p, qPrintable(line));
            QCOMPARE(f[1].toInt(), qRound(p->pos.x()));
            QCOMPARE(f[2].toInt(), qRound(p->pos.y()));
            listed << p->number;
        }
        QCOMPARE(listed.size(), m_town.points.size());
    }

    // Each step of a route runs along one street of the model and skips no numbered point.
    void routesFollowStreetsAndListEveryPointPassed()
    {
        for (const Task &task : m_town.tasks) {
            QVERIFY(task.route.size() >= 3 && task.route.size() <= routeLength);
            for (qsizetype i = 1; i < task.route.size(); ++i) {
                const TownPoint *a = m_town.point(task.route[i - 1]);
                const TownPoint *b = m_town.point(task.route[i]);
                QVERIFY(a && b);
                bool joined = false;
                for (const QString &name : a->streets) {
                    if (!b->streets.contains(name))
                        continue;
                    const Street *street = m_town.street(name);
                    QVERIFY(street);
                    double da = 0, db = 0;
                    const double sa = projectOnto(street->line, a->pos, &da);
                    const double sb = projectOnto(street->line, b->pos, &db);
                    QVERIFY(da < 3 && db < 3);
                    if (pointsBetween(m_town, *street, sa, sb, a->number, b->number).isEmpty())
                        joined = true;
                }
                QVERIFY2(joined, qPrintable(QStringLiteral("%1 -> %2 in \"%3\"").arg(a->number).arg(b->number).arg(task.text)));
            }
        }
    }

    void everyPlaceATaskNamesIsPlainOnTheMap_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("place");
        for (qsizetype k = 0; k < m_town.tasks.size(); ++k) {
            const Task &task = m_town.tasks[k];
            QStringList places = task.landmarks;
            if (!places.contains(task.start))
                places.prepend(task.start);
            for (const QString &place : places)
                QTest::newRow(qPrintable(QStringLiteral("task %1 %2").arg(k + 1).arg(place))) << int(k + 1) << place;
        }
    }

    // A crossing is named by its two streets and there is one such point; a landmark has its
    // own point in front of it and no other point near enough to be taken for it.
    void everyPlaceATaskNamesIsPlainOnTheMap()
    {
        QFETCH(int, task);
        QFETCH(QString, place);
        const Task &t = m_town.tasks[task - 1];
        const TownPoint *own = nullptr;
        if (place.contains(u'×')) {
            const QString a = place.section(u'×', 0, 0), b = place.section(u'×', 1);
            for (const TownPoint &p : m_town.points)
                if (p.streets.contains(a) && p.streets.contains(b)) {
                    if (own)
                        QFAIL(qPrintable(QStringLiteral("points %1 and %2 both").arg(own->number).arg(p.number)));
                    own = &p;
                }
            QVERIFY(own);
        } else {
            const Landmark *landmark = m_town.landmark(place);
            own = m_town.landmarkPoint(place);
            QVERIFY(landmark && own);
            const double ownDistance = distanceToArea(landmark->footprint, own->pos);
            QVERIFY2(ownDistance < frontageDepth, qPrintable(QString::number(ownDistance)));
            for (const TownPoint &p : m_town.points) {
                const double d = distanceToArea(landmark->footprint, p.pos);
                QVERIFY2(p.number == own->number || d >= landmarkClearance,
                         qPrintable(QStringLiteral("point %1 only %2 px away").arg(p.number).arg(d)));
            }
        }
        QVERIFY(t.route.contains(own->number));
        if (place == t.start)
            QCOMPARE(t.route.first(), own->number);
    }

    void taskTextsSayWhereToStartAndWhichWayToGo_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plain");
        for (qsizetype k = 0; k < m_town.tasks.size(); ++k)
            QTest::newRow(qPrintable(QStringLiteral("task %1").arg(k + 1))) << int(k + 1) << m_town.tasks[k].text << true;
        // A whole street for a start, and a first leg that does not say along which street.
        QTest::newRow("task 8 from a street") << 8 << "От улицы Ломоносова по проспекту Мира до Лесной, по ней до Октябрьского." << false;
        QTest::newRow("task 10 without its first street") << 10 << "От школы к улице Гоголя, по ней до рынка, по Октябрьскому и Речной к заливу." << false;
    }

    // A reader with nothing but the map and the text finds the start and the first street.
    void taskTextsSayWhereToStartAndWhichWayToGo()
    {
        QFETCH(int, task);
        QFETCH(QString, text);
        QFETCH(bool, plain);
        QCOMPARE(namesStartAndFirstStreet(m_town, text, m_town.tasks[task - 1]), plain);
    }

    // No grid line runs along a street over a stretch a route walks, or through a point's dot.
    void gridStaysOffTheRoutesAndDots()
    {
        const QStringList faults = gridFaults(m_town);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void gridFaultsShowOnAMovedGrid_data()
    {
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<QString>("fault");
        // A column down the middle of улица Гоголя, one inside the band of Пушкина, one along
        // the kerb of Полевая, one through the dot of 33.
        QTest::newRow("down улица Гоголя") << QPointF(1650, 144) << "x = 1650 runs along улица Гоголя";
        QTest::newRow("inside Пушкина") << QPointF(1100, 144) << "x = 1100 runs along улица Пушкина";
        QTest::newRow("along the kerb of Полевая") << QPointF(280, 62) << "y = 62 runs along Полевая улица";
        QTest::newRow("through a dot") << QPointF(280, 205) << "passes the dot of 33";
    }

    void gridFaultsShowOnAMovedGrid()
    {
        QFETCH(QPointF, origin);
        QFETCH(QString, fault);
        Town town = m_town;
        town.grid.origin = origin;
        const QStringList faults = gridFaults(town);
        bool found = false;
        for (const QString &f : faults)
            found |= f.contains(fault);
        QVERIFY2(found, qPrintable(faults.join(u'\n')));
    }

    // Each hint naming a square names the one its task's start lies in.
    void hintsNameTheStartsSquare()
    {
        static const QRegularExpression squareAtEnd(QStringLiteral("(?:^|\\s)([А-И]\\d)\\.$"));
        int named = 0;
        for (const Task &task : m_town.tasks)
            for (const QString &hint : task.hints)
                if (const QRegularExpressionMatch m = squareAtEnd.match(hint); m.hasMatch()) {
                    QCOMPARE(m.captured(1), m_town.grid.square(m_town.point(task.route.first())->pos));
                    ++named;
                }
        QVERIFY(named >= 8);
    }

    // Numbers are unique, 49 is among them, and close points never carry neighbouring numbers.
    void pointNumbersHaveNoGuessablePattern()
    {
        QSet<int> numbers;
        for (const TownPoint &p : m_town.points)
            numbers << p.number;
        QCOMPARE(numbers.size(), m_town.points.size());
        QVERIFY(numbers.contains(49));
        QVERIFY(m_town.points.size() >= 60 && m_town.points.size() <= 90);
        for (const TownPoint &p : m_town.points)
            for (const TownPoint &q : m_town.points)
                if (q.number == p.number + 1)
                    QVERIFY2(QLineF(p.pos, q.pos).length() >= 500, qPrintable(QString::number(p.number)));
    }

    void buildingTheTownIsDeterministic()
    {
        const Town again = buildTown();
        const QuizFiles a = quizFiles(m_town), b = quizFiles(again);
        QCOMPARE(a.questions, b.questions);
        QCOMPARE(a.answers, b.answers);
        QCOMPARE(again.points.size(), m_town.points.size());
        for (qsizetype i = 0; i < again.points.size(); ++i) {
            QCOMPARE(again.points[i].number, m_town.points[i].number);
            QCOMPARE(again.points[i].pos, m_town.points[i].pos);
        }
    }

private:
    Town m_town;
};

QTEST_MAIN(TownQuizTest)
#include "tst_townquiz.moc"
