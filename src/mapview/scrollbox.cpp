/*
 * ScrollBox shows one ImageControl, hooked up through attach, by placing it at minus the two
 * scroll bar values. The bar ranges are worked out again from the content size and visibleSize
 * whenever the box or the content is resized or the positions are set. One filter on the viewport,
 * the bars and the content swallows wheel events.
 */
#include "mapview/scrollbox.h"

#include "mapview/imagecontrol.h"

#include <QKeyEvent>
#include <QScrollBar>

ScrollBox::ScrollBox(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    viewport()->installEventFilter(this);
    for (QScrollBar *bar : { horizontalScrollBar(), verticalScrollBar() }) {
        // With tracking off, the value, and so the content, changes only when the thumb is
        // released, not while it is dragged.
        bar->setTracking(false);
        bar->setSingleStep(increment);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->installEventFilter(this);
    }
}

int ScrollBox::horzPosition() const
{
    return horizontalScrollBar()->value();
}

int ScrollBox::vertPosition() const
{
    return verticalScrollBar()->value();
}

void ScrollBox::setPositions(int horz, int vert)
{
    updateRanges();
    horizontalScrollBar()->setValue(horz);
    verticalScrollBar()->setValue(vert);
}

QSize ScrollBox::contentExtent() const
{
    return m_content ? m_content->size() : QSize(0, 0);
}

QSize ScrollBox::visibleSize() const
{
    // The frame takes its width on both sides.
    const int edge = 2 * frameWidth();
    const QSize room(qMax(0, width() - edge), qMax(0, height() - edge));
    const QSize extent = contentExtent();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    bool needHorz = extent.width() > room.width();
    bool needVert = extent.height() > room.height();
    // A bar on one axis takes room from the other, which may then need a bar too: with 781 × 309
    // of room, content of 4400 × 300 and a 17-pixel bar, the horizontal bar leaves 292 in height,
    // so a vertical bar is needed as well.
    if (needHorz && !needVert)
        needVert = extent.height() > room.height() - barHeight;
    if (needVert && !needHorz)
        needHorz = extent.width() > room.width() - barWidth;
    // This works from sizes and size hints alone, so the result is valid before the box is shown.
    return QSize(qMax(0, room.width() - (needVert ? barWidth : 0)),
                 qMax(0, room.height() - (needHorz ? barHeight : 0)));
}

// Setting a range clamps the bar's value, which moves the content through scrollContentsBy.
void ScrollBox::updateRanges()
{
    const QSize extent = contentExtent();
    const QSize visible = visibleSize();
    // The page step is kept at 1 or more, even when nothing is visible.
    horizontalScrollBar()->setPageStep(qMax(1, visible.width()));
    verticalScrollBar()->setPageStep(qMax(1, visible.height()));
    // The largest position is the extent less the visible size, for example 4400 - 761 = 3639;
    // when the content fits, it is 0.
    horizontalScrollBar()->setRange(0, qMax(0, extent.width() - visible.width()));
    verticalScrollBar()->setRange(0, qMax(0, extent.height() - visible.height()));
}

void ScrollBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateRanges();
}

void ScrollBox::scrollContentsBy(int, int)
{
    // The content sits at minus the positions, so at 0, 0 its top-left corner is at the viewport's
    // origin.
    if (m_content)
        m_content->move(-horzPosition(), -vertPosition());
}

void ScrollBox::keyPressEvent(QKeyEvent *event)
{
    // Accepted with no action, so a key neither scrolls the box nor reaches its parent.
    event->accept();
}

// Watching the viewport, the image control and both scroll bars: a wheel turned anywhere
// over the box is swallowed there, so it neither scrolls the map nor reaches the window.
bool ScrollBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        return true;
    // A resize of the content changes the ranges.
    if (watched == m_content && event->type() == QEvent::Resize)
        updateRanges();
    return QAbstractScrollArea::eventFilter(watched, event);
}

void ScrollBox::attach(ImageControl *content)
{
    m_content = content;
    content->installEventFilter(this);
    // Placed at the current position first; updateRanges may then clamp the values and move it
    // again.
    content->move(-horzPosition(), -vertPosition());
    updateRanges();
}
