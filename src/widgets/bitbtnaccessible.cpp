#include "widgets/accessiblefactories.h"
#include "widgets/bitbtn.h"

#include <QAccessibleWidget>
#include <QKeySequence>

namespace {

// "&Задача" reads "Задача", "Сад && школа" "Сад & школа".
QString withoutMnemonic(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && ++i == caption.size())
            break;
        out += caption.at(i);
    }
    return out;
}

// A button reads as a push button by its caption. It offers its press only while it shows and
// is enabled, and reads as not showing while hidden: a command the window has withdrawn by
// hiding its button stays out of a screen reader's reach, even where the reader's own lists
// still hold it.
class BitBtnAccessible : public QAccessibleWidget
{
public:
    explicit BitBtnAccessible(BitBtn *button) : QAccessibleWidget(button, QAccessible::PushButton)
    {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override
    {
        QString text;
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            text = withoutMnemonic(button()->text());
        else if (t == QAccessible::Accelerator)
            text = button()->isDefault() ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                                         : QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = !widget()->isVisible();
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        return state;
    }

    QStringList actionNames() const override
    {
        if (!pressable())
            return {};
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (!pressable())
            return;
        if (action == pressAction())
            button()->animateClick(); // returns at once: the handler runs after the reader's call
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction() && !button()->shortcut().isEmpty())
            return {button()->shortcut().toString(QKeySequence::NativeText)};
        return {};
    }

private:
    BitBtn *button() const { return static_cast<BitBtn *>(widget()); }
    bool pressable() const { return widget()->isVisible() && widget()->isEnabled(); }
};

} // namespace

QAccessibleInterface *bitBtnAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("BitBtn") && object && object->isWidgetType())
        return new BitBtnAccessible(static_cast<BitBtn *>(object));
    return nullptr;
}
