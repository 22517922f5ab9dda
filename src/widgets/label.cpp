#include "label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace {

constexpr int lineFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic
        | Qt::TextExpandTabs;

QList<QString> splitLines(const QString &text)
{
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalised.split(QLatin1Char('\n'));
}

} // namespace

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

// Lines are measured here, once per caption or font, so painting only draws what is exposed.
void Label::measure()
{
    const QFontMetricsF fm(font());
    m_lines = splitLines(m_caption);
    m_lineSpacing = fm.lineSpacing();
    qreal width = 0;
    if (m_caption.isEmpty()) {
        width = fm.horizontalAdvance(QLatin1Char(' '));
    } else {
        for (const QString &line : std::as_const(m_lines))
            width = qMax(width, fm.size(lineFlags, line).width());
    }
    const qreal height = (m_lines.size() - 1) * m_lineSpacing + fm.height();
    m_textSize = QSize(qCeil(width), qCeil(height));
    resize(m_textSize);
    updateGeometry();
}

void Label::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, palette().color(QPalette::Window));
    painter.setPen(m_textColor);
    const int first = qMax(0, qFloor((exposed.top() - m_lineSpacing) / m_lineSpacing));
    for (int i = first; i < m_lines.size(); ++i) {
        const qreal top = i * m_lineSpacing;
        if (top > exposed.bottom())
            break;
        painter.drawText(QRectF(0, top, width(), m_lineSpacing), lineFlags, m_lines.at(i));
    }
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        measure();
    QWidget::changeEvent(event);
}
