#include "widgets/label.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace {

// A label speaks its shown text; an empty one speaks the name its window gave it, and one with
// neither is blank space between the controls, which screen readers pass over.
class LabelAccessible : public QAccessibleWidget
{
public:
    explicit LabelAccessible(Label *label) : QAccessibleWidget(label, QAccessible::StaticText) { }

    QAccessible::Role role() const override
    {
        if (label()->caption().isEmpty() && widget()->accessibleName().isEmpty())
            return QAccessible::Whitespace;
        return QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || label()->caption().isEmpty())
            return QAccessibleWidget::text(t);
        return label()->shownText();
    }

private:
    const Label *label() const { return static_cast<const Label *>(widget()); }
};

QAccessibleInterface *labelAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Label") && object && object->isWidgetType())
        return new LabelAccessible(static_cast<Label *>(object));
    return nullptr;
}

} // namespace

Label::Label(QWidget *parent) : QWidget(parent)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(labelAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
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
    // A screen reader keeps the names it has read; this one has changed.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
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
