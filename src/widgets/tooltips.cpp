/*
 * Shows tooltips for the controls given to enable, in place of Qt's own, from one event filter on
 * the whole application. The filter turns pointer moves into calls to pointerAt, which starts the
 * rest timer or hands the tip over to another control. Presses, keys and hiding windows call hide.
 * Each show builds a new TipWindow, and hide deletes it; both stop the timers they make stale.
 * Three timers meet in timerEvent: m_rest shows the tip, while m_display and m_grace hide it. Qt's
 * own ToolTip event for a registered control is swallowed.
 */
#include "widgets/tooltips.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>
#include <QTimerEvent>
#include <QToolTip>

namespace {

// Looks like Qt's tip: the style's tip panel in the tooltip colours, the text as it stands.
class TipWindow : public QLabel
{
public:
    TipWindow(const QString &text, QWidget *owner)
        : QLabel(owner, Qt::ToolTip | Qt::BypassGraphicsProxyWidget | Qt::WindowTransparentForInput
                            | Qt::WindowDoesNotAcceptFocus)
    {
        setObjectName(QStringLiteral("qtooltip_label"));
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        ensurePolished();
        // The margin leaves room for the frame that PE_PanelTipLabel draws in paintEvent, plus one
        // pixel.
        setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
        setFrameStyle(QFrame::NoFrame);
        setAlignment(Qt::AlignLeft);
        setIndent(1);
        setTextFormat(Qt::PlainText);
        setText(text);
        resize(sizeHint() + QSize(1, 0));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The inner block ends this painter before QLabel::paintEvent opens its own on the
            // same widget, since two active painters on one widget conflict.
            QPainter painter(this);
            QStyleOptionFrame option;
            option.initFrom(this);
            style()->drawPrimitive(QStyle::PE_PanelTipLabel, &option, &painter, this);
        }
        QLabel::paintEvent(event);
    }
};

// Below and to the right of the pointer, as Qt places its tips, kept on the pointer's screen.
QPoint tipPosition(const QPoint &pointer, QSize size)
{
    // For a pointer at (100, 100) the tip's corner goes to (102, 116).
    QPoint at = pointer + QPoint(2, 16);
    const QScreen *screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return at;
    const QRect area = screen->geometry();
    // A tip that would pass the right edge flips to end 2 px left of the pointer: with the pointer
    // at x 1798, a width of 200 and a right edge of 1919, x goes from 1800 to 1596. Below, it
    // flips to end 8 px above the pointer.
    if (at.x() + size.width() > area.right() + 1)
        at.rx() -= 4 + size.width();
    if (at.y() + size.height() > area.bottom() + 1)
        at.ry() -= 24 + size.height();
    // qMax keeps the upper bound from falling below the lower, so a tip wider than the screen
    // sticks to its left edge.
    at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - size.width())));
    at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() + 1 - size.height())));
    return at;
}

bool mayShowFor(const QWidget *control)
{
    return control && control->isVisible() && control->isEnabled() && control->window()->isActiveWindow()
           && !QApplication::activePopupWidget();
}

} // namespace

ToolTips::ToolTips(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

ToolTips *ToolTips::instance()
{
    // The QPointer turns null once the object dies with qApp, so a later call builds a new one.
    static QPointer<ToolTips> tips;
    if (!tips)
        tips = new ToolTips(qApp);
    return tips;
}

void ToolTips::enable(QWidget *control)
{
    if (m_controls.contains(control))
        return;
    m_controls.insert(control);
    // Drops the control from the set as it is destroyed, so no freed address stays in it or is
    // matched again.
    connect(control, &QObject::destroyed, this, [this, control] { m_controls.remove(control); });
}

bool ToolTips::isVisible() const
{
    return m_tip && m_tip->isVisible();
}

QString ToolTips::text() const
{
    return isVisible() ? m_tip->text() : QString();
}

QWidget *ToolTips::tipWindow() const
{
    return m_tip;
}

QWidget *ToolTips::controlFor(QObject *receiver) const
{
    if (!receiver || !receiver->isWidgetType())
        return nullptr;
    // Children of a control count as the control. The walk stops at a window, so a control in an
    // outer window is never found.
    for (auto *w = static_cast<QWidget *>(receiver); w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (m_controls.contains(w))
            return w;
    return nullptr;
}

bool ToolTips::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // Qt's own tip for one of these controls is not shown.
        return controlFor(watched) != nullptr;
    case QEvent::MouseMove:
        if (watched->isWidgetType()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->globalPosition().toPoint();
            // Moves with a button held are ignored, as a drag does not rest the pointer.
            if (mouse->buttons() == Qt::NoButton)
                pointerAt(controlFor(watched == m_tip ? widgetBelowTip(at) : watched), at);
        }
        break;
    case QEvent::Leave:
        // Only leaving the widget last judged counts; the last known position is kept.
        if (watched == m_under)
            pointerAt(nullptr, m_pointer);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        if (watched->isWidgetType()) {
            // Stopping the rest timer keeps a tip from appearing just after the click.
            m_rest.stop();
            hide();
        }
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // Only the shown control, or a window or widget that holds it, hides the tip.
        if (m_shownFor && watched->isWidgetType()
            && (watched == m_shownFor || static_cast<QWidget *>(watched)->isAncestorOf(m_shownFor)))
            hide();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Where the platform sends the pointer to the tip in spite of its letting input through.
QWidget *ToolTips::widgetBelowTip(const QPoint &globalPos) const
{
    QWidget *window = m_tip ? m_tip->parentWidget() : nullptr;
    return window ? window->childAt(window->mapFromGlobal(globalPos)) : nullptr;
}

void ToolTips::pointerAt(QWidget *control, const QPoint &globalPos)
{
    m_pointer = globalPos;
    m_under = control;
    if (isVisible()) {
        // Moving within the same control cancels a running grace, so the tip stays.
        if (control == m_shownFor) {
            m_grace.stop();
        } else if (mayShowFor(control)) {
            show(control, globalPos);
        } else if (!m_grace.isActive()) {
            // A running grace is not restarted, so further moves over plain widgets cannot keep
            // the tip alive.
            m_grace.start(handOverGrace, this);
        }
        return;
    }
    if (mayShowFor(control))
        m_rest.start(wakeUpDelay, Qt::PreciseTimer, this);
    else
        m_rest.stop();
}

void ToolTips::show(QWidget *control, const QPoint &globalPos)
{
    // A new window in its final place each time: nothing of a reused one can come under the
    // pointer. The old one may be receiving the very event that hands over, so it goes later.
    if (m_tip) {
        m_tip->hide();
        m_tip->deleteLater();
    }
    // With the control's window as parent, widgetBelowTip maps into that window and the tip dies
    // with it.
    m_tip = new TipWindow(control->toolTip(), control->window());
    m_tip->move(tipPosition(globalPos, m_tip->size()));
    m_tip->show();
    m_shownFor = control;
    m_rest.stop();
    m_grace.stop();
    // A duration of zero or less falls back to displayTime.
    const int duration = control->toolTipDuration() > 0 ? control->toolTipDuration() : displayTime;
    m_display.start(duration, Qt::PreciseTimer, this);
    emit shown(control, m_tip->text());
}

void ToolTips::hide()
{
    m_display.stop();
    m_grace.stop();
    m_shownFor = nullptr;
    if (!m_tip)
        return;
    // hidden is emitted only for a tip that was on screen.
    const bool wasVisible = m_tip->isVisible();
    m_tip->hide();
    m_tip->deleteLater();
    m_tip = nullptr;
    if (wasVisible)
        emit hidden();
}

void ToolTips::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_rest.timerId()) {
        m_rest.stop();
        // m_under may have been destroyed or may no longer qualify since the timer started.
        if (m_under && mayShowFor(m_under))
            show(m_under, m_pointer);
    } else if (event->timerId() == m_display.timerId() || event->timerId() == m_grace.timerId()) {
        hide();
    } else {
        QObject::timerEvent(event);
    }
}

void enableToolTip(QWidget *control, const QString &text)
{
    control->setToolTip(text);
    // Giving the duration here makes show use displayTime for this control.
    control->setToolTipDuration(ToolTips::displayTime);
    ToolTips::instance()->enable(control);
}
