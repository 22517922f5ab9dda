/*
 * Keeps the source text and its TextLines layout in step: setSource and font changes both rebuild
 * the layout and then call laidOut, so painting only draws the stored lines.
 */
#include "widgets/textwidget.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

TextWidget::TextWidget(QWidget *parent, int wrapWidth) : QWidget(parent), m_wrapWidth(wrapWidth) { }

void TextWidget::setSource(const QString &text)
{
    m_source = text;
    layOut();
}

// The text is laid out here, once per text or font, so painting only draws what is exposed.
void TextWidget::layOut()
{
    m_lines = TextLines(m_source, font(), m_wrapWidth);
    laidOut();
}

void TextWidget::laidOut()
{
    updateGeometry();
}

QColor TextWidget::textColour() const
{
    return palette().color(QPalette::WindowText);
}

void TextWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Qt does not clear an opaque widget's background before painting, so the window colour is
    // filled here.
    if (testAttribute(Qt::WA_OpaquePaintEvent))
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(textColour());
    m_lines.draw(&painter, event->rect());
}

void TextWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        layOut();
    QWidget::changeEvent(event);
}
