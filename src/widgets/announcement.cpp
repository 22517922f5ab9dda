/*
 * Gives each top-level window one hidden status-bar widget with a notification child whose
 * accessible name carries the message. A post queues a send, which sets that name and raises an
 * ObjectShow event for a screen reader to speak.
 */
#include "widgets/announcement.h"

#include "widgets/accessiblefactories.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QString>
#include <QWidget>

namespace {

class AnnouncementBar : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class Announcement : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    void post(const QString &text, bool withFocus)
    {
        m_text = text;
        m_withFocus = withFocus;
        // A send is already queued and will pick up this newer text, so only the last post before
        // the event loop runs gets spoken.
        if (m_posted)
            return;
        m_posted = true;
        QMetaObject::invokeMethod(this, &Announcement::send, Qt::QueuedConnection);
    }

private:
    void send();

    QString m_text;
    bool m_withFocus = false;
    bool m_posted = false;
};

Announcement *announcementOf(QWidget *window)
{
    // The search reaches the Announcement beneath its bar, so a bar is made only when the window
    // has none.
    if (auto *existing = window->findChild<Announcement *>(QString(), Qt::FindChildrenRecursively))
        return existing;
    auto *bar = new AnnouncementBar(window);
    bar->setObjectName(QStringLiteral("announcements"));
    // The bar is hidden; it reaches readers only through accessibility events.
    bar->setVisible(false);
    return new Announcement(bar);
}

// The focused control's name and, when it holds any, its text, after a comma.
QString whereFocusIs(const QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    // Focus in another window yields no interface, so the message is spoken without any focus
    // part.
    QAccessibleInterface *control = focus && focus->window() == window ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    if (!control)
        return QString();
    const QString name = control->text(QAccessible::Name);
    QAccessibleTextInterface *text = control->textInterface();
    const QString content = text ? text->text(0, text->characterCount()) : control->text(QAccessible::Value);
    return content.isEmpty() ? name : name + QStringLiteral(", ") + content;
}

// Sentences joined so that a reader pauses between them: a full stop where none ends a part.
QString sentences(const QString &first, const QString &second)
{
    if (second.isEmpty())
        return first;
    const QString head = first.trimmed();
    // "Saved" with "Task 2" gives "Saved. Task 2", while "Saved!" gives "Saved! Task 2".
    const bool ended = head.isEmpty() || QStringLiteral(".!?").contains(head.back());
    return head + (ended ? QStringLiteral(" ") : QStringLiteral(". ")) + second;
}

void Announcement::send()
{
    // Cleared first, so that any later post queues a fresh send.
    m_posted = false;
    setAccessibleName(m_withFocus ? sentences(m_text, whereFocusIs(window())) : m_text);
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

void post(QWidget *window, const QString &text, bool withFocus)
{
    if (window)
        announcementOf(window->window())->post(text, withFocus);
}

} // namespace

// A status bar's notice is read without its role name, which would precede every message.
QAccessibleInterface *announcementAccessible(const QString &className, QObject *object)
{
    // The bar reads as a status bar and its child as a notification; a null return leaves other
    // classes to the other factories.
    if (className == QLatin1String("AnnouncementBar"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StatusBar);
    if (className == QLatin1String("Announcement"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

void announce(QWidget *window, const QString &text)
{
    post(window, text, false);
}

void announceWithFocus(QWidget *window, const QString &text)
{
    post(window, text, true);
}

#include "announcement.moc"
