#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

// Hands each modal window the application shows to `act`, once, as soon as it is the active
// modal widget: polled every 10 ms, so a test never guesses how long a dialog takes to open. A
// window still open `grace` after `act` ran is closed by force and counted in leftOpen(), so
// that a test whose action failed to close it fails instead of hanging in the dialog's loop.
// An act that closes the window itself needs no grace: with none, the window is closed by force
// once the events waiting after the act have run. The default leaves an act that closes the
// window later, from a timer or the window system, a second.
class ModalWatch
{
public:
    explicit ModalWatch(std::function<void(QWidget *)> act, std::chrono::milliseconds grace = std::chrono::seconds(1))
        : m_act(std::move(act))
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
        m_force.setSingleShot(true);
        m_force.setInterval(grace);
        QObject::connect(&m_force, &QTimer::timeout, [this] { forceClose(); });
    }

    int seen() const { return m_seen; }
    int leftOpen() const { return m_leftOpen; }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || m_handled.contains(modal))
            return;
        m_handled.append(modal);
        ++m_seen;
        m_current = modal;
        m_act(modal);
        if (m_current && m_current->isVisible())
            m_force.start();
    }

    void forceClose()
    {
        if (!m_current || !m_current->isVisible())
            return;
        ++m_leftOpen;
        m_current->close();
        if (auto *dialog = qobject_cast<QDialog *>(m_current.data()))
            dialog->reject();
    }

    std::function<void(QWidget *)> m_act;
    QTimer m_poll, m_force;
    QList<QPointer<QWidget>> m_handled;
    QPointer<QWidget> m_current;
    int m_seen = 0;
    int m_leftOpen = 0;
};

// Runs the events waiting now, then those that they posted in turn, for `rounds` rounds: a test
// that checks that no second dialog follows a first checks after this, on the events that could
// bring one rather than on the clock. A modal window opened meanwhile is up, and handled by the
// watch, before this returns.
inline void runWaitingEvents(int rounds = 3)
{
    for (int round = 0; round < rounds; ++round) {
        bool reached = false;
        QMetaObject::invokeMethod(qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
        while (!reached)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
