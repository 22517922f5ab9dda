/*
 * Builds the map view from a scroll area and the image widget inside it. The box scrolls by moving
 * its one content widget to minus the bar positions. updateRanges keeps the bars' ranges and page
 * steps matched to the content's size, and runs when either widget is resized, on attach and
 * before positions are set. The image attaches itself to its box in its constructor and decodes
 * its picture at paint time. createMapView sets the content size before the start position, which
 * the range would otherwise clamp.
 */
#include "mapview.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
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
        // Without tracking, a dragged slider changes the value, and so moves the content, only
        // when it is released.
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
    const int edge = 2 * frameWidth();
    const QSize room(qMax(0, width() - edge), qMax(0, height() - edge));
    const QSize extent = contentExtent();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    bool needHorz = extent.width() > room.width();
    bool needVert = extent.height() > room.height();
    // One bar's thickness can make the other needed: with room 400×300, content 500×290 and a
    // 17-pixel horizontal bar, 290 exceeds 283, so both bars are taken off.
    if (needHorz && !needVert)
        needVert = extent.height() > room.height() - barHeight;
    if (needVert && !needHorz)
        needHorz = extent.width() > room.width() - barWidth;
    return QSize(qMax(0, room.width() - (needVert ? barWidth : 0)),
                 qMax(0, room.height() - (needHorz ? barHeight : 0)));
}

// Setting a range clamps the bar's value, which moves the content through scrollContentsBy.
void ScrollBox::updateRanges()
{
    const QSize extent = contentExtent();
    const QSize visible = visibleSize();
    // At least 1, so an empty view still has a valid step; each range ends at 0 when the content
    // fits.
    horizontalScrollBar()->setPageStep(qMax(1, visible.width()));
    verticalScrollBar()->setPageStep(qMax(1, visible.height()));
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
    // The deltas are ignored: the content is placed from the bars' current values alone.
    if (m_content)
        m_content->move(-horzPosition(), -vertPosition());
}

void ScrollBox::keyPressEvent(QKeyEvent *event)
{
    // Accepted without the base handler, so arrow and page keys neither scroll nor reach the
    // parent.
    event->accept();
}

// Watching the viewport, the image control and both scroll bars: a wheel turned anywhere
// over the box is swallowed there, so it neither scrolls the map nor reaches the window.
bool ScrollBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        return true;
    if (watched == m_content && event->type() == QEvent::Resize)
        updateRanges();
    return QAbstractScrollArea::eventFilter(watched, event);
}

void ScrollBox::attach(ImageControl *content)
{
    m_content = content;
    content->installEventFilter(this);
    content->move(-horzPosition(), -vertPosition());
    updateRanges();
}

ImageControl::ImageControl(ScrollBox *box) : QWidget(box ? box->viewport() : nullptr), m_box(box)
{
    setFocusPolicy(Qt::NoFocus);
    if (box)
        box->attach(this);
}

void ImageControl::setPicture(JpegPicture picture)
{
    m_picture = std::move(picture);
    m_bitmap = QImage();
    m_decoded = false;
    update();
}

void ImageControl::setControlSize(QSize size)
{
    resize(size);
    if (m_box)
        m_box->updateRanges();
}

void ImageControl::releaseDecoding()
{
    if (!m_held)
        return;
    m_held = false;
    update();
}

void ImageControl::paintEvent(QPaintEvent *event)
{
    // A hold matters only before decoding; a bitmap already decoded is still drawn.
    if (m_held && !m_decoded)
        return;
    if (!m_decoded)
        decode();
    // Where the picture does not reach, the scroll box's background shows through.
    if (m_bitmap.isNull())
        return;
    QPainter painter(this);
    for (const QRect &exposed : event->region()) {
        const QRect part = exposed & m_bitmap.rect();
        if (!part.isEmpty())
            painter.drawImage(part.topLeft(), m_bitmap, part);
    }
}

void ImageControl::decode()
{
    // Marked first, so a missing or failing picture is not decoded again on every paint.
    m_decoded = true;
    if (!m_picture)
        return;
    // A screen of 8 bits or less gets the palette decoding; without a screen, the RGB one.
    const bool eightBitScreen = screen() && screen()->depth() <= 8;
    DecodeResult result = m_picture->decode(eightBitScreen);
    m_bitmap = std::move(result.image);
    if (result.errorCode != 0) {
        const int code = result.errorCode;
        QMetaObject::invokeMethod(this, [this, code] {
            if (onDecodeError)
                onDecodeError(code);
        }, Qt::QueuedConnection);
    }
}

ScrollBox *createMapView(QWidget *form, JpegPicture picture, const std::function<QRect(const QRect &)> &scaled)
{
    const QRect boxBounds(8, 8, 785, 313);
    const QSize imageSize(4400, 2640);
    auto *box = new ScrollBox(form);
    box->setObjectName(QStringLiteral("ScrollBox1"));
    auto *image = new ImageControl(box);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPicture(std::move(picture));
    if (!scaled) {
        box->setGeometry(boxBounds);
        image->setControlSize(imageSize);
        // After the size, so the range already allows column 1522; set before it, the position
        // would be clamped.
        box->setPositions(1522, 0);
    } else {
        box->setGeometry(scaled(boxBounds));
        box->resetPositions();
        // If scaled shrinks by 0.8, for example, 4400 × 2640 would become 3520 × 2112 and is kept
        // at 4400 × 2640.
        image->setControlSize(scaled(QRect(QPoint(0, 0), imageSize)).size().expandedTo(imageSize));
    }
    return box;
}
