#pragma once

#include "mapdecoder/jpegpicture.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ScrollBox;

// The map picture inside a ScrollBox, drawn at its own size from the top-left corner and
// never scaled. The picture is decoded at the first paint, before anything is drawn, and
// every paint copies only the exposed part of the kept bitmap.
class ImageControl : public QWidget
{
    Q_OBJECT

public:
    explicit ImageControl(ScrollBox *box);

    void setPicture(JpegPicture picture);
    void setControlSize(QSize size);
    bool isDecoded() const { return m_decoded; }
    const QImage &bitmap() const { return m_bitmap; }

    // While held, a paint draws nothing of the picture and leaves it undecoded, so that the
    // window can run its activation handler before the decoding blocks the thread for a while.
    // Releasing asks for the paint that decodes, which comes once the caller has returned.
    void holdDecoding() { m_held = true; }
    void releaseDecoding();
    bool isDecodingHeld() const { return m_held; }

    // Called once, from the event loop after the paint that decoded a picture libjpeg
    // failed on, with libjpeg's message code; never from inside a paint.
    std::function<void(int jpegErrorCode)> onDecodeError;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void decode();

    QPointer<ScrollBox> m_box;
    std::optional<JpegPicture> m_picture;
    QImage m_bitmap;
    bool m_decoded = false;
    bool m_held = false;
};
