#include "widgets/label.h"

#include "widgets/accessiblefactories.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QtMath>

namespace {

// A label speaks its shown text; an empty one speaks the name its window gave it when asked,
// and one with neither is blank space between the controls, which screen readers pass over.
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

    // An empty label is nothing to read on the screen: a reviewing reader passes over it, and
    // its given name serves only a reader that asks for it.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (label()->caption().isEmpty())
            s.invisible = true;
        return s;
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

} // namespace

QAccessibleInterface *labelAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Label") && object && object->isWidgetType())
        return new LabelAccessible(static_cast<Label *>(object));
    return nullptr;
}

Label::Label(QWidget *parent) : TextWidget(parent, 0)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSource(QString());
}

void Label::setCaption(const QString &caption)
{
    if (caption == source())
        return;
    setSource(caption);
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

// An empty caption is as wide as one space.
void Label::laidOut()
{
    m_textSize = lines().size();
    if (source().isEmpty())
        m_textSize.setWidth(qCeil(QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '))));
    resize(m_textSize);
    updateGeometry();
}
