// Keys reach a screen reader first and only go on when it leaves them, however long it takes to
// answer. A private dbus-daemon is the session bus and the accessibility bus at once; a stand-in
// on it is both the bus's launcher, which gives Qt's bridge the address, and the registry, which
// answers each key as the test case plans: taken or left, after a delay, or never.
#include "widgets/readerkeys.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QLineEdit>
#include <QMutex>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>

#include <map>

namespace {

const QString registryService = QStringLiteral("org.a11y.atspi.Registry");
const QString controllerPath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");
const QString launcherService = QStringLiteral("org.a11y.Bus");

// What the stand-in sends back where the registry sends a list of structures: only the length
// matters to the program.
struct NamePair
{
    QString first, second;
};

QDBusArgument &operator<<(QDBusArgument &argument, const NamePair &pair)
{
    argument.beginStructure();
    argument << pair.first << pair.second;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, NamePair &pair)
{
    argument.beginStructure();
    argument >> pair.first >> pair.second;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(NamePair)

namespace {

struct Plan
{
    bool taken = false;
    int delayMs = 0;
    bool answers = true;
};

// The registry's side, in a thread of its own: Qt's bridge asks it things with blocking calls.
class StandInRegistry : public QDBusVirtualObject
{
public:
    explicit StandInRegistry(const QString &address)
        : m_address(address), m_connection(QDBusConnection::connectToBus(address, QStringLiteral("stand-in registry")))
    {
    }

    bool start()
    {
        return m_connection.registerService(registryService) && m_connection.registerService(launcherService)
               && m_connection.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SubPath);
    }

    void plan(const QString &key, Plan p)
    {
        QMutexLocker lock(&m_mutex);
        m_plans[key] = p;
    }

    // A reader starts or stops listening for keys, and says so as the registry does.
    void setListening(bool listening)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_listening = listening;
        }
        m_connection.send(QDBusMessage::createSignal(controllerPath, QStringLiteral("org.a11y.atspi.DeviceEventListener"),
                                                     listening ? QStringLiteral("KeystrokeListenerRegistered")
                                                               : QStringLiteral("KeystrokeListenerDeregistered")));
    }

    int listenerQueries() const
    {
        QMutexLocker lock(&m_mutex);
        return m_listenerQueries;
    }

    // The keys asked about, presses and releases, in the order asked.
    QStringList asked() const
    {
        QMutexLocker lock(&m_mutex);
        return m_asked;
    }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_plans.clear();
        m_asked.clear();
    }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QString member = message.member();
        if (member == QLatin1String("GetAddress")) {
            connection.send(message.createReply(m_address));
            return true;
        }
        // The launcher's status: a screen reader is on.
        if (member == QLatin1String("Get")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(true))));
            return true;
        }
        if (member == QLatin1String("GetAll")) {
            const QVariantMap status{{QStringLiteral("IsEnabled"), true}, {QStringLiteral("ScreenReaderEnabled"), true}};
            connection.send(message.createReply(status));
            return true;
        }
        // No event listeners: Qt's bridge then leaves the keys alone, so that what happens to
        // them is this program's doing.
        if (member == QLatin1String("GetRegisteredEvents")) {
            connection.send(message.createReply(QVariant::fromValue(QList<NamePair>())));
            return true;
        }
        if (member == QLatin1String("GetKeystrokeListeners")) {
            QMutexLocker lock(&m_mutex);
            ++m_listenerQueries;
            QList<NamePair> listeners;
            if (m_listening)
                listeners.append({QStringLiteral(":1.99"), QStringLiteral("/org/a11y/atspi/listeners/0")});
            connection.send(message.createReply(QVariant::fromValue(listeners)));
            return true;
        }
        if (member == QLatin1String("NotifyListenersSync")) {
            answerKey(message, connection);
            return true;
        }
        return false;
    }

private:
    void answerKey(const QDBusMessage &message, const QDBusConnection &connection)
    {
        quint32 type = 0;
        qint32 keysym = 0, keycode = 0, modifiers = 0, timestamp = 0;
        QString name;
        bool isText = false;
        const QDBusArgument key = message.arguments().value(0).value<QDBusArgument>();
        key.beginStructure();
        key >> type >> keysym >> keycode >> modifiers >> timestamp >> name >> isText;
        key.endStructure();
        Plan p;
        {
            QMutexLocker lock(&m_mutex);
            m_asked.append((type == 0 ? QStringLiteral("press ") : QStringLiteral("release ")) + name);
            p = m_plans[name];
        }
        if (!p.answers)
            return;
        const QDBusMessage reply = message.createReply(p.taken);
        QTimer::singleShot(p.delayMs, [connection, reply] { QDBusConnection(connection).send(reply); });
    }

    const QString m_address;
    QDBusConnection m_connection;
    mutable QMutex m_mutex;
    std::map<QString, Plan> m_plans;
    QStringList m_asked;
    bool m_listening = true;
    int m_listenerQueries = 0;
};

QString g_busAddress;

} // namespace

class tst_ReaderKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void aKeyTheReaderTakesNeverReachesTheWindow();
    void keysGoOnInTheOrderTyped();
    void aKeyTheReaderNeverAnswersStillGoesOn();
    void withoutAReaderListeningKeysAreTypedAtOnce();

private:
    void type(const QString &keys);

    QThread m_registryThread;
    StandInRegistry *m_registry = nullptr;
    std::unique_ptr<QLineEdit> m_edit;
};

void tst_ReaderKeys::initTestCase()
{
    qDBusRegisterMetaType<NamePair>();
    qDBusRegisterMetaType<QList<NamePair>>();
    m_registry = new StandInRegistry(g_busAddress);
    QVERIFY(m_registry->start());
    m_registryThread.start();
    m_registry->moveToThread(&m_registryThread);
    QTRY_VERIFY(QAccessible::isActive());
    QTRY_VERIFY(m_registry->listenerQueries() > 0);
}

void tst_ReaderKeys::init()
{
    m_registry->clear();
    m_edit = std::make_unique<QLineEdit>();
    m_edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_edit.get()));
    QApplication::setActiveWindow(m_edit.get());
    m_edit->setFocus();
    QTRY_VERIFY(m_edit->hasFocus());
}

void tst_ReaderKeys::cleanupTestCase()
{
    m_edit.reset();
    m_registryThread.quit();
    m_registryThread.wait();
}

void tst_ReaderKeys::type(const QString &keys)
{
    for (QChar c : keys)
        QTest::keyClick(m_edit.get(), c.toLatin1());
}

void tst_ReaderKeys::aKeyTheReaderTakesNeverReachesTheWindow()
{
    // Longer than Qt's own bridge waits before it hands the key to the window.
    m_registry->plan(QStringLiteral("a"), {true, 400});
    type(QStringLiteral("a"));
    QTRY_COMPARE(m_registry->asked(), (QStringList{QStringLiteral("press a"), QStringLiteral("release a")}));
    QTest::qWait(800);
    QCOMPARE(m_edit->text(), QString());
}

void tst_ReaderKeys::keysGoOnInTheOrderTyped()
{
    // The first key's answer comes last; the reader takes the second key.
    m_registry->plan(QStringLiteral("a"), {false, 400});
    m_registry->plan(QStringLiteral("b"), {true, 0});
    m_registry->plan(QStringLiteral("c"), {false, 0});
    type(QStringLiteral("abc"));
    QTest::qWait(100);
    QCOMPARE(m_edit->text(), QString());
    QTRY_COMPARE(m_edit->text(), QStringLiteral("ac"));
    QTest::qWait(100);
    QCOMPARE(m_edit->text(), QStringLiteral("ac"));
}

void tst_ReaderKeys::aKeyTheReaderNeverAnswersStillGoesOn()
{
    m_registry->plan(QStringLiteral("a"), {false, 0, false});
    m_registry->plan(QStringLiteral("b"), {false, 0});
    type(QStringLiteral("ab"));
    QTRY_COMPARE_WITH_TIMEOUT(m_edit->text(), QStringLiteral("ab"), 10000);
}

void tst_ReaderKeys::withoutAReaderListeningKeysAreTypedAtOnce()
{
    const int queries = m_registry->listenerQueries();
    m_registry->setListening(false);
    QTRY_VERIFY(m_registry->listenerQueries() > queries);
    QTest::qWait(200); // the answer to the query
    type(QStringLiteral("ab"));
    QCOMPARE(m_edit->text(), QStringLiteral("ab"));
    QCOMPARE(m_registry->asked(), QStringList());

    m_registry->setListening(true);
    QTRY_VERIFY(m_registry->listenerQueries() > queries + 1);
    QTest::qWait(200);
    m_registry->plan(QStringLiteral("c"), {true, 0});
    type(QStringLiteral("c"));
    QTRY_COMPARE(m_registry->asked().size(), 2);
    QCOMPARE(m_edit->text(), QStringLiteral("ab"));
}

int main(int argc, char **argv)
{
    // A bus of this test alone. (Qt 6.4's bridge misses the bus named in AT_SPI_BUS_ADDRESS: it
    // is told before it listens.)
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                              QStringLiteral("--print-address=1")});
    if (!bus.waitForStarted() || !bus.waitForReadyRead(10000)) {
        std::fprintf(stderr, "SKIP: no dbus-daemon\n");
        return 77;
    }
    g_busAddress = QString::fromLocal8Bit(bus.readLine().trimmed());
    qputenv("DBUS_SESSION_BUS_ADDRESS", g_busAddress.toLocal8Bit());
    qunsetenv("AT_SPI_BUS_ADDRESS");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    int status = 0;
    {
        ReaderApplication app(argc, argv);
        tst_ReaderKeys test;
        status = QTest::qExec(&test, argc, argv);
    }
    bus.kill();
    bus.waitForFinished();
    return status;
}

#include "tst_readerkeys.moc"
