/*
 * Shows a picture inside a ScrollBox's viewport, decoding it only when first painted and keeping
 * the bitmap until a new picture is set. While held, the first decode waits for releaseDecoding.
 * Decode errors reach onDecodeError after the paint has returned.
 */
#include "mapview/imagecontrol.h"

#include "mapview/scrollbox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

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
    // The box's scroll ranges follow the new size.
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
    if (m_held && !m_decoded)
        return;
    if (!m_decoded)
        decode();
    // Where the picture does not reach, the scroll box's background shows through.
    if (m_bitmap.isNull())
        return;
    QPainter painter(this);
    // Draws only the exposed rectangles, clipped to the bitmap.
    for (const QRect &exposed : event->region()) {
        const QRect part = exposed & m_bitmap.rect();
        if (!part.isEmpty())
            painter.drawImage(part.topLeft(), m_bitmap, part);
    }
}

void ImageControl::decode()
{
    // Marked first, so an empty or failed picture is not decoded again on every paint.
    m_decoded = true;
    if (!m_picture)
        return;
    const bool eightBitScreen = screen() && screen()->depth() <= 8;
    DecodeResult result = m_picture->decode(eightBitScreen);
    m_bitmap = std::move(result.image);
    if (result.errorCode != 0) {
        const int code = result.errorCode;
        // The call is queued, so the callback runs later from the event loop, outside this paint.
        QMetaObject::invokeMethod(this, [this, code] {
            if (onDecodeError)
                onDecodeError(code);
        }, Qt::QueuedConnection);
    }
}
