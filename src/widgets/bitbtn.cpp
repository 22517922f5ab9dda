/*
 * Draws and sizes a push button whose caption and a picture sit side by side, centred as one
 * block, and moves the focus with the arrow keys through the window's focus order. setGlyph turns
 * the picture's bottom-left colour transparent and asks for a new size and repaint. sizeHint and
 * paintEvent both add the caption width, the spacing and the picture width.
 */
#include "widgets/bitbtn.h"

#include "widgets/explicitpalette.h"
#include "widgets/focusorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Every pixel that matches the bottom-left pixel exactly, wherever it lies, becomes fully
// transparent; a null image comes back unchanged.
QImage withTransparentCorner(const QImage &glyph)
{
    QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

} // namespace

// Return and Enter are handled in keyPressEvent, so the button never acts as a dialog's default;
// the explicit palette keeps a parent's colours off the face.
BitBtn::BitBtn(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    setPalette(explicitApplicationPalette());
}

void BitBtn::setGlyph(const QImage &glyph)
{
    m_glyph = QPixmap::fromImage(withTransparentCorner(glyph));
    updateGeometry();
    update();
}

QSize BitBtn::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The icon is cleared so the style adds no icon room; the picture's size is added to the
    // contents below instead.
    option.icon = QIcon();
    QSize contents = fontMetrics().size(Qt::TextShowMnemonic, text());
    if (!m_glyph.isNull()) {
        contents.rwidth() += spacing + m_glyph.width();
        contents.setHeight(qMax(contents.height(), m_glyph.height()));
    }
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this);
}

void BitBtn::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        contents.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));

    // Drawn from the left of a computed start rather than centred, so that caption and picture
    // centre together.
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    flags |= style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this) ? Qt::TextShowMnemonic
                                                                             : Qt::TextHideMnemonic;
    const int textWidth = option.fontMetrics.size(flags, option.text).width();
    const int glyphWidth = m_glyph.isNull() ? 0 : m_glyph.width();
    // The 4 px gap is drawn only when both caption and picture are present.
    const int gap = (textWidth > 0 && glyphWidth > 0) ? spacing : 0;
    // Contents 100 wide, caption 50, gap 4, picture 16: the block is 70 wide and starts 15 px in,
    // so the picture is drawn at 69.
    const int left = contents.left() + (contents.width() - (textWidth + gap + glyphWidth)) / 2;

    const QRect textRect(left, contents.top(), textWidth, contents.height());
    style()->drawItemText(&painter, textRect, flags, option.palette, isEnabled(), option.text,
                          QPalette::ButtonText);
    if (glyphWidth > 0) {
        // A disabled button shows the style's disabled rendering of the picture instead of the
        // picture itself.
        const QPixmap pixmap = isEnabled()
                ? m_glyph
                : style()->generatedIconPixmap(QIcon::Disabled, m_glyph, &option);
        const int top = contents.top() + (contents.height() - m_glyph.height()) / 2;
        painter.drawPixmap(left + textWidth + gap, top, pixmap);
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void BitBtn::keyPressEvent(QKeyEvent *event)
{
    // Ctrl or Alt with any key goes to QPushButton unchanged, so the arrows move the focus only
    // when pressed plain or with Shift.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveFocusByArrow(this, false);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveFocusByArrow(this, true);
        break;
    // Space and all other keys keep QPushButton's handling.
    default:
        QPushButton::keyPressEvent(event);
    }
}
