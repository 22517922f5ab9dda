#pragma once

#include <QImage>
#include <QPixmap>
#include <QPushButton>

// A push button with a picture to the right of its caption, both centred together with 4 px
// between. The colour of the picture's bottom-left pixel is transparent; the disabled look is
// derived from the picture. The face keeps the system button colour whatever the window's colour.
// Space or Enter presses the focused button; the arrow keys move the focus along the window's
// FocusOrder.
class BitBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit BitBtn(QWidget *parent = nullptr);

    void setGlyph(const QImage &glyph);
    QPixmap glyph() const { return m_glyph; }

    QSize sizeHint() const override;

    static constexpr int spacing = 4;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPixmap m_glyph;
};
