#include "label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

Label::Label(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    measure();
}

void Label::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    measure();
    update();
}

void Label::setTextColor(const QColor &color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    update();
}

// The text is laid out here, once per caption or font, so painting only draws what is exposed.
void Label::measure()
{
    m_lines = TextLines(m_caption, font());
    m_textSize = m_lines.size();
    if (m_caption.isEmpty())
        m_textSize.setWidth(qCeil(QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '))));
    resize(m_textSize);
    updateGeometry();
}

void Label::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(m_textColor);
    m_lines.draw(&painter, event->rect());
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        measure();
    QWidget::changeEvent(event);
}
