#pragma once

#include <QBasicTimer>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QWidget>

// The tooltips of the controls given one by enableToolTip, shown in place of Qt's, whose reused
// tip window can hide a tip that has just been handed over, and whose "recently shown" time keeps
// a tip blinking back while the pointer moves. A tooltip shows once the pointer has rested on its
// control for wakeUpDelay ms and hides after displayTime ms; it comes back only after the pointer
// has rested again. While one shows, moving onto another control with
// a tooltip shows that one at once, for its full time; moving onto anything else hides it after
// a short grace, in which a neighbour's tooltip can still take over. A button or key press, the
// wheel, or the window losing the activation hides it at once. Only an active window shows
// tooltips. The tip window lets the pointer through to what lies below it.
class ToolTips : public QObject
{
    Q_OBJECT

public:
    static constexpr int wakeUpDelay = 500;
    static constexpr int displayTime = 2500;
    static constexpr int handOverGrace = 300;

    static ToolTips *instance();

    void enable(QWidget *control);
    bool isVisible() const;
    QString text() const;
    QWidget *tipWindow() const;

signals:
    void shown(QWidget *control, const QString &text);
    void hidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    explicit ToolTips(QObject *parent);

    QWidget *controlFor(QObject *receiver) const;
    QWidget *widgetBelowTip(const QPoint &globalPos) const;
    void pointerAt(QWidget *control, const QPoint &globalPos);
    void show(QWidget *control, const QPoint &globalPos);
    void hide();

    QSet<QWidget *> m_controls;
    QPointer<QWidget> m_under;
    QPointer<QWidget> m_shownFor;
    QPoint m_pointer;
    QPointer<QLabel> m_tip;
    QBasicTimer m_rest, m_display, m_grace;
};

// Gives `control` its tooltip text, shown and hidden by ToolTips.
void enableToolTip(QWidget *control, const QString &text);
