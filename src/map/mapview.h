#pragma once

#include "jpegpicture.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>

#include <functional>
#include <optional>

class ImageControl;

// A scrollable view onto one ImageControl, whose top-left corner is the content origin.
// Only the scroll bars move the view, by mouse: keys and the wheel never do, and nothing
// in it takes the focus on a click or by Tab. The background is the parent's window colour.
class ScrollBox : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int increment = 8;

    explicit ScrollBox(QWidget *parent = nullptr);

    ImageControl *content() const { return m_content; }
    int horzPosition() const;
    int vertPosition() const;
    // Both are clamped to 0 .. content extent minus visible size.
    void setPositions(int horz, int vert);
    void resetPositions() { setPositions(0, 0); }
    // The client area less the edge and the scroll bars, also before the box is shown.
    QSize visibleSize() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ImageControl;
    void attach(ImageControl *content);
    void updateRanges();
    QSize contentExtent() const;

    QPointer<ImageControl> m_content;
};

// The map picture inside a ScrollBox, drawn at its own size from the top-left corner and
// never scaled. The picture is decoded at the first paint, before anything is drawn, and
// every paint copies only the exposed part of the kept bitmap.
class ImageControl : public QWidget
{
    Q_OBJECT

public:
    explicit ImageControl(ScrollBox *box);

    void setPicture(JpegPicture picture);
    const std::optional<JpegPicture> &picture() const { return m_picture; }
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

// The map view as the window's stored layout builds it: ScrollBox1 at 8, 8, 785 × 313 on
// `form`, holding Image1 of 4400 × 2640 with the view at column 1522, row 0. On a layout scaled
// at start-up, `scaled` maps design bounds to this screen's: the view then starts at the origin,
// and the control is scaled too but never made smaller than the picture, or the map's right and
// bottom parts, where route points stand, would be lost.
ScrollBox *createMapView(QWidget *form, JpegPicture picture,
                         const std::function<QRect(const QRect &)> &scaled = {});
