#include "widgets/readerkeys.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDateTime>
#include <QKeyEvent>
#include <QPointer>

#include <deque>

namespace {

// The registry gives the reader 3 s to answer and then leaves the key to the application; the
// half second more covers the two hops over the bus.
constexpr int answerTimeoutMs = 3500;

const QString registryService = QStringLiteral("org.a11y.atspi.Registry");
const QString controllerPath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");
const QString controllerInterface = QStringLiteral("org.a11y.atspi.DeviceEventController");
const QString listenerInterface = QStringLiteral("org.a11y.atspi.DeviceEventListener");
// The connection Qt's bridge opens to the accessibility bus, which the registry is on.
const QString bridgeConnection = QStringLiteral("a11y");

// The registry's modifier bits.
enum : qint32 { shiftBit = 1 << 0, capsLockBit = 1 << 1, controlBit = 1 << 2, altBit = 1 << 3, metaBit = 1 << 4 };
// X11's LockMask, the caps lock among a key's native modifiers.
constexpr quint32 x11LockMask = 1 << 1;

// A reader knows the keys that carry no text by their X keysym names, the keypad's as KP_.
struct KeyName
{
    int key;
    const char *name;
    const char *keypadName;
};
constexpr KeyName keyNames[] = {
    {Qt::Key_Tab, "Tab", "Tab"},
    {Qt::Key_Backtab, "Backtab", "Backtab"},
    {Qt::Key_Control, "Control_L", "Control_L"},
    {Qt::Key_Left, "Left", "KP_Left"},
    {Qt::Key_Right, "Right", "KP_Right"},
    {Qt::Key_Up, "Up", "KP_Up"},
    {Qt::Key_Down, "Down", "KP_Down"},
    {Qt::Key_Return, "Return", "Return"},
    {Qt::Key_Enter, "Return", "Return"},
    {Qt::Key_Backspace, "BackSpace", "BackSpace"},
    {Qt::Key_Delete, "Delete", "Delete"},
    {Qt::Key_PageUp, "Page_Up", "KP_Page_Up"},
    {Qt::Key_PageDown, "Page_Down", "KP_Page_Down"},
    {Qt::Key_Home, "Home", "KP_Home"},
    {Qt::Key_End, "End", "KP_End"},
    {Qt::Key_Escape, "Escape", "Escape"},
    {Qt::Key_Space, "space", "space"},
    {Qt::Key_CapsLock, "Caps_Lock", "Caps_Lock"},
    {Qt::Key_NumLock, "Num_Lock", "Num_Lock"},
    {Qt::Key_Insert, "Insert", "Insert"},
};

QString keyName(const QKeyEvent &event)
{
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (event.key() == Qt::Key_Clear && keypad)
        return QStringLiteral("KP_Begin"); // the keypad's 5 without Num Lock
    for (const KeyName &k : keyNames) {
        if (k.key == event.key())
            return QString::fromLatin1(keypad ? k.keypadName : k.name);
    }
    return event.text();
}

qint32 modifierBits(const QKeyEvent &event)
{
    // A modifier key's own press does not count it as held.
    const auto held = [&event](Qt::KeyboardModifier modifier, Qt::Key key) {
        return (event.modifiers() & modifier) && event.key() != key;
    };
    qint32 bits = 0;
    if (held(Qt::ShiftModifier, Qt::Key_Shift))
        bits |= shiftBit;
    if (QGuiApplication::platformName() == QLatin1String("xcb") && (event.nativeModifiers() & x11LockMask))
        bits |= capsLockBit;
    if (held(Qt::ControlModifier, Qt::Key_Control))
        bits |= controlBit;
    if (held(Qt::AltModifier, Qt::Key_Alt))
        bits |= altBit;
    if (held(Qt::MetaModifier, Qt::Key_Meta))
        bits |= metaBit;
    return bits;
}

// The key as the registry hands it on to the reader: (uiiiisb), as Qt's bridge sends it.
QDBusMessage keyReport(const QKeyEvent &event)
{
    const QString name = keyName(event);
    QDBusArgument key;
    key.beginStructure();
    key << quint32(event.type() == QEvent::KeyPress ? 0 : 1) << qint32(event.nativeVirtualKey())
        << qint32(event.nativeScanCode()) << modifierBits(event)
        << qint32(QDateTime::currentMSecsSinceEpoch() & 0x7fffffff) << name << !name.isEmpty();
    key.endStructure();
    QDBusMessage message = QDBusMessage::createMethodCall(registryService, controllerPath, controllerInterface,
                                                          QStringLiteral("NotifyListenersSync"));
    message.setArguments({QVariant::fromValue(key)});
    return message;
}

std::unique_ptr<QKeyEvent> copyOf(const QKeyEvent &event)
{
    return std::make_unique<QKeyEvent>(event.type(), event.key(), event.modifiers(), event.nativeScanCode(),
                                       event.nativeVirtualKey(), event.nativeModifiers(), event.text(),
                                       event.isAutoRepeat(), event.count());
}

int arrayLength(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    const QDBusArgument array = reply.arguments().constFirst().value<QDBusArgument>();
    int length = 0;
    array.beginArray();
    for (; !array.atEnd(); ++length)
        array.asVariant();
    array.endArray();
    return length;
}

} // namespace

class ReaderKeys : public QObject, public QAccessible::ActivationObserver
{
    Q_OBJECT
public:
    // Asking QAccessible::isActive() here would start Qt's bridge, and its bus connection,
    // before the window exists; the bridge tells the observer, and the first key asks anyway.
    ReaderKeys() { QAccessible::installActivationObserver(this); }
    ~ReaderKeys() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override;

    // Asks the reader about a key the window system delivered; true when the key now waits for
    // the answer, false when it goes on at once.
    bool take(QObject *receiver, const QKeyEvent &event);

private Q_SLOTS:
    void countListeners();

private:
    enum class Answer { Awaited, Taken, Left };
    struct Waiting
    {
        quint64 serial;
        QPointer<QObject> receiver;
        std::unique_ptr<QKeyEvent> key;
        Answer answer = Answer::Awaited;
    };

    void answered(quint64 serial, Answer answer);

    QDBusConnection m_bus{QString()};
    bool m_watching = false;
    int m_listeners = 0;
    quint64 m_nextSerial = 0;
    std::deque<Waiting> m_waiting;
};

void ReaderKeys::accessibilityActiveChanged(bool active)
{
    if (!active || m_watching)
        return;
    m_bus = QDBusConnection(bridgeConnection);
    if (!m_bus.isConnected())
        return;
    m_watching = true;
    for (const char *signal : {"KeystrokeListenerRegistered", "KeystrokeListenerDeregistered"})
        m_bus.connect(registryService, controllerPath, listenerInterface, QString::fromLatin1(signal), this,
                      SLOT(countListeners()));
    countListeners();
}

void ReaderKeys::countListeners()
{
    const QDBusMessage query = QDBusMessage::createMethodCall(registryService, controllerPath, controllerInterface,
                                                              QStringLiteral("GetKeystrokeListeners"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(query), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        m_listeners = arrayLength(w->reply());
        w->deleteLater();
    });
}

bool ReaderKeys::take(QObject *receiver, const QKeyEvent &event)
{
    // The bridge may have become active before its connection was up.
    if (!m_watching)
        accessibilityActiveChanged(QAccessible::isActive());
    if (m_listeners == 0 || !QAccessible::isActive() || !m_bus.isConnected())
        return false;
    const quint64 serial = m_nextSerial++;
    m_waiting.push_back({serial, receiver, copyOf(event)});
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(keyReport(event), answerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, serial](QDBusPendingCallWatcher *w) {
        const QDBusMessage reply = w->reply();
        const bool taken = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                           && reply.arguments().constFirst().toBool();
        w->deleteLater();
        answered(serial, taken ? Answer::Taken : Answer::Left);
    });
    return true;
}

void ReaderKeys::answered(quint64 serial, Answer answer)
{
    for (Waiting &w : m_waiting) {
        if (w.serial == serial)
            w.answer = answer;
    }
    // Keys go on in the order typed: one answered early waits for those before it.
    while (!m_waiting.empty() && m_waiting.front().answer != Answer::Awaited) {
        Waiting &front = m_waiting.front();
        if (front.answer == Answer::Left && front.receiver)
            QCoreApplication::postEvent(front.receiver, front.key.release());
        m_waiting.pop_front();
    }
}

ReaderApplication::ReaderApplication(int &argc, char **argv)
    : PreloadedApplication(argc, argv), m_readerKeys(std::make_unique<ReaderKeys>())
{
}

ReaderApplication::~ReaderApplication() = default;

bool ReaderApplication::notify(QObject *receiver, QEvent *event)
{
    // Only keys from the window system: the ones handed on after the answer are not, so neither
    // this nor Qt's bridge asks about them again.
    if (event->spontaneous() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && m_readerKeys->take(receiver, *static_cast<QKeyEvent *>(event)))
        return true;
    return QApplication::notify(receiver, event);
}

#include "readerkeys_linux.moc"
