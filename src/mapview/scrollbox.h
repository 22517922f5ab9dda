#pragma once

#include <QAbstractScrollArea>
#include <QPointer>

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
