// A teacher's whole run on a real X server: a ten-task quiz made from the bundled copy by
// typing and clicking alone, saved, passed by the checker, and started in the quiz program by
// the editor's own command. With TALVIRA_SHOTS set to a folder, the window is saved there as
// pictures on the way, and the quiz made in its mapo/.
#include "editorfixture.h"

#include "editor/findingsmodel.h"

#include "i18n/translations.h"
#include "quiz/loader.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include <csignal>

namespace {

// A route along one street and then along a crossing street: from a point, a few crossings
// along a street to b, then a few crossings along another street of b to c. Three clicks.
struct PlannedRoute
{
    QString firstStreet, secondStreet;
    QList<int> clicks; // a, b, c
    int points = 0;
};

QList<int> alongStreet(const StreetGraph &graph, int from, const QString &street, int steps, const QList<int> &avoid)
{
    QList<int> path{from};
    for (int i = 0; i < steps; ++i) {
        int next = 0;
        for (const StreetJoin &j : graph.map().streetJoins) {
            const int other = j.from == path.last() ? j.to : j.to == path.last() ? j.from : 0;
            if (other && j.street == street && !path.contains(other) && !avoid.contains(other)) {
                next = other;
                break;
            }
        }
        if (!next)
            break;
        path << next;
    }
    return path;
}

QList<PlannedRoute> planRoutes(const StreetGraph &graph, int count)
{
    QList<PlannedRoute> plans;
    QSet<int> used;
    QList<int> starts = graph.map().points.keys();
    std::sort(starts.begin(), starts.end());
    for (const int a : starts) {
        if (plans.size() == count)
            break;
        if (used.contains(a) || graph.map().points.value(a).streets.size() < 2)
            continue;
        const MapPoint &pa = graph.map().points.value(a);
        const QList<int> first = alongStreet(graph, a, pa.streets[0], 3, {});
        if (first.size() < 4)
            continue;
        const int b = first.last();
        const QStringList &streetsB = graph.map().points.value(b).streets;
        const auto turn = std::find_if(streetsB.begin(), streetsB.end(), [&](const QString &s) { return s != pa.streets[0]; });
        if (turn == streetsB.end())
            continue;
        const QList<int> second = alongStreet(graph, b, *turn, 2, first);
        if (second.size() < 3)
            continue;
        plans << PlannedRoute{pa.streets[0], *turn, {a, b, second.last()}, int(first.size() + second.size() - 1)};
        for (int p : first + second)
            used.insert(p);
    }
    return plans;
}

void replaceText(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    typeText(field, text);
}

void shoot(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("TALVIRA_SHOTS");
    if (dir.isEmpty())
        return;
    QTest::qWait(300);
    window->screen()->grabWindow(0).save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// The process ids of the running programs called `name` whose working folder is `folder`.
QList<qint64> programsIn(const QString &name, const QString &folder)
{
    QList<qint64> found;
    for (const QFileInfo &proc : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = proc.fileName().toLongLong(&number);
        if (number && QFileInfo(proc.filePath() + QStringLiteral("/exe")).symLinkTarget().endsWith(u'/' + name)
            && QFileInfo(proc.filePath() + QStringLiteral("/cwd")).symLinkTarget() == QFileInfo(folder).canonicalFilePath())
            found << pid;
    }
    return found;
}

} // namespace

class TestTeacherRun : public QObject
{
    Q_OBJECT

private slots:
    // In the desktop's language, as the teacher sees it.
    void initTestCase()
    {
        keepSettingsApart();
        installTranslations(*qApp, QStringLiteral("talvira-editor"));
        installTranslations(*qApp, QStringLiteral("talvira-quizcheck"));
    }

    void aTenTaskQuizByClicking()
    {
        QTemporaryDir recovery, target;
        EditorWindow w(editorMap(), recovery.path());
        w.newFromBundled();
        w.askFolder = [&] { return target.path(); };
        w.resize(1500, 950);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Until the window is active, a shortcut's focus change gives the route list no focus
        // event, so it gets no current point for Delete to remove.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const StreetGraph graph(editorMap().points);
        const QList<PlannedRoute> plans = planRoutes(graph, taskCount);
        QCOMPARE(plans.size(), taskCount);

        for (int k = 1; k <= taskCount; ++k) {
            const PlannedRoute &plan = plans[k - 1];
            if (k > 1)
                QTest::keyClick(&w, Qt::Key_PageDown, Qt::ControlModifier);
            QCOMPARE(currentTask(w), k);
            replaceText(questionField(w), QStringLiteral("От пункта %1: %2 до %3, потом %4 до %5.")
                                               .arg(plan.clicks[0])
                                               .arg(plan.firstStreet)
                                               .arg(plan.clicks[1])
                                               .arg(plan.secondStreet)
                                               .arg(plan.clicks[2]));
            const QStringList hints{QStringLiteral("Начало маршрута - пункт %1.").arg(plan.clicks[0]),
                                    QStringLiteral("Сначала идите: %1.").arg(plan.firstStreet),
                                    QStringLiteral("У пункта %1 поверните: %2.").arg(plan.clicks[1]).arg(plan.secondStreet),
                                    QStringLiteral("В маршруте %1 пунктов.").arg(plan.points)};
            for (int line = 1; line <= hintLinesPerTask; ++line)
                replaceText(hintField(w, line), hints[line - 1]);
            QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
            deleteEveryRoutePoint(w);
            for (const int point : plan.clicks)
                clickPoint(w, point);
            QCOMPARE(quiz(w).texts().routes[k - 1].size(), plan.points);
            if (k == 1)
                shoot(&w, QStringLiteral("editor-task1"));
        }
        // The checker's verdict on the quiz in memory, before saving.
        QAbstractItemModel *findings = findingsList(w)->model();
        QTRY_COMPARE(findings->index(0, 0).data().toString(), FindingsModel::tr("No problems: the quiz passes the checker."));
        QCOMPARE(findings->rowCount(), 1);
        shoot(&w, QStringLiteral("editor-done"));
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!w.isWindowModified());
        // The title names the quiz folder, then where it is.
        QCOMPARE(w.windowTitle().remove(QStringLiteral("[*]")),
                 QStringLiteral("%1 (%2)").arg(QFileInfo(target.path()).fileName(), QDir::toNativeSeparators(target.path())));

        // The checker passes it, with the map's point list.
        QProcess check;
        check.start(QStringLiteral(QUIZCHECK_EXE), {target.path(), QStringLiteral("--points"),
                                                    QStringLiteral(TALVIRA_SOURCE_DIR "/assets/map-points.txt")});
        QVERIFY(check.waitForFinished(30000));
        const QString report = QString::fromUtf8(check.readAllStandardOutput());
        QVERIFY2(check.exitCode() == 0, qPrintable(report));
        QuizState loaded;
        QVERIFY(!loadQuiz(loaded, std::filesystem::path(QFile::encodeName(target.path()).toStdString())));
        QCOMPARE(loaded.AnswerTable[10][1], plans[9].clicks[0]);
        if (const QString shots = qEnvironmentVariable("TALVIRA_SHOTS"); !shots.isEmpty())
            for (const char *name : {"vopr.txt", "pods.txt", "ob.txt"}) {
                QDir(shots).mkpath(QStringLiteral("mapo"));
                QFile::remove(shots + QStringLiteral("/mapo/") + name);
                QFile::copy(target.filePath(QStringLiteral("mapo/") + name), shots + QStringLiteral("/mapo/") + name);
            }

        // "Run the quiz" starts the quiz program in the quiz folder, as a start of its own: the
        // start-up id the desktop gave the editor is not handed on.
        qputenv("DESKTOP_STARTUP_ID", "talvira-editor-start_TIME1000");
        qputenv("XDG_ACTIVATION_TOKEN", "talvira-editor-token");
        QTest::keyClick(&w, Qt::Key_F5);
        QList<qint64> quiz;
        QTRY_VERIFY_WITH_TIMEOUT(!(quiz = programsIn(QStringLiteral("talvira"), target.path())).isEmpty(), 10000);
        for (const qint64 pid : quiz) {
            QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
            QVERIFY(environ.open(QIODevice::ReadOnly));
            const QList<QByteArray> variables = environ.readAll().split('\0');
            QVERIFY(variables.contains("DISPLAY=" + qgetenv("DISPLAY")));
            for (const QByteArray &variable : variables)
                QVERIFY2(!variable.startsWith("DESKTOP_STARTUP_ID=") && !variable.startsWith("XDG_ACTIVATION_TOKEN="), variable.constData());
        }
        QTest::qWait(1500);
        shoot(&w, QStringLiteral("quiz-started"));
        for (const qint64 pid : quiz)
            ::kill(pid_t(pid), SIGTERM);
    }
};

QTEST_MAIN(TestTeacherRun)
#include "tst_teacherrun.moc"
