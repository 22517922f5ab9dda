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
};

// ScrollBox1 holding Image1 in their stored layout on form: the box at 8, 8, 785 × 313,
// the control 4400 × 2640, the view at column 1522, row 0.
ScrollBox *createMapView(QWidget *form, JpegPicture picture);
