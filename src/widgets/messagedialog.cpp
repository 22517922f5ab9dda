/*
 * Builds the information dialog and the accessibility interfaces for it and its message text.
 * messageAccessible maps a widget's class name to an interface: MessageText becomes a grouping
 * whose children are one interface per laid-out line, built on request through AccessibleParts
 * from a factory lambda, and MessageDialog becomes an alert. The dialog places the icon, the
 * wrapped text and the OK button in a fixed-size grid. It centres itself each time it is shown,
 * and showInformation runs it through runModal until it is closed.
 */
#include "widgets/messagedialog.h"

#include "widgets/accessiblefactories.h"
#include "widgets/accessibleparts.h"
#include "widgets/runmodal.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// One line of a message, read as a label; an empty line is blank space.
class MessageLineAccessible : public AccessiblePart
{
public:
    MessageLineAccessible(MessageText *text, int line) : AccessiblePart(text), m_line(line) { }

    QAccessible::Role role() const override
    {
        // A blank line keeps its place in the reading order but is announced as whitespace rather
        // than as an empty label.
        return shown().isEmpty() ? QAccessible::Whitespace : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? shown() : QString();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Visibility follows the whole text widget, since a single line cannot be hidden on its
        // own.
        s.invisible = !messageText()->isVisible();
        return s;
    }

    QRect rect() const override
    {
        // lineBounds is in the widget's own coordinates; only the corner is mapped to the screen,
        // because mapping does not change the size.
        const QRect local = messageText()->lines().lineBounds(m_line);
        return QRect(messageText()->mapToGlobal(local.topLeft()), local.size());
    }

private:
    const MessageText *messageText() const { return static_cast<const MessageText *>(m_owner.data()); }
    QString shown() const { return messageText()->lines().lineText(m_line); }

    int m_line;
};

// The message as a group of its lines, so that a screen reader speaks them one after another.
class MessageTextAccessible : public QAccessibleWidget
{
public:
    explicit MessageTextAccessible(MessageText *text)
        : QAccessibleWidget(text, QAccessible::Grouping),
          m_lines([text](int line) { return new MessageLineAccessible(text, line); })
    {
    }

    int childCount() const override { return messageText()->lines().lineCount(); }

    QAccessibleInterface *child(int index) const override
    {
        return index < childCount() ? m_lines.at(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override { return m_lines.indexOf(child); }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Hit testing walks the lines in order and returns the first whose screen rectangle holds
        // the point, so x and y must be global coordinates.
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y))
                return child(i);
        return nullptr;
    }

private:
    MessageText *messageText() const { return static_cast<MessageText *>(widget()); }

    mutable AccessibleParts m_lines;
};

// Without a parent, or when the parent has no screen yet, the primary screen is used, so the
// result is never a parent's null screen.
QScreen *screenFor(const QWidget *parent)
{
    if (parent && parent->screen())
        return parent->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

QAccessibleInterface *messageAccessible(const QString &className, QObject *object)
{
    // The class name must match exactly; any other class, or a non-widget object, gets no
    // interface from this factory.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("MessageText"))
        return new MessageTextAccessible(static_cast<MessageText *>(object));
    if (className == QLatin1String("MessageDialog"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::AlertMessage);
    return nullptr;
}

MessageText::MessageText(const QString &text, int wrapWidth, QWidget *parent)
    : TextWidget(parent, qMax(1, wrapWidth))
{
    setSource(text);
}

MessageDialog::MessageDialog(QWidget *parent, const QString &text) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Information"));
    setFont(QApplication::font("QMessageBox"));
    // Keeps the dialog at its laid-out size and drops the context help button from the title bar.
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

    auto *icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The wrap width is taken from the parent's screen before the dialog exists; for example, 1920
    // available pixels wrap the text at 960.
    m_text = new MessageText(text, wrapWidthFor(parent), this);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QGridLayout(this);
    layout->setHorizontalSpacing(12);
    layout->addWidget(icon, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_text, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_ok, 1, 0, 1, 2, Qt::AlignHCenter);
    // With a fixed size constraint the dialog takes exactly the layout's size hint, which grows
    // with the wrapped text.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Centred on the screen by its frame, which is known once the dialog is being shown.
void MessageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QRect screen = screenFor(parentWidget())->availableGeometry();
    const QSize frame = frameGeometry().size();
    // For example, an available area at (0, 0) of 1920 by 1040 and a 500 by 200 frame put the
    // frame's corner at (710, 420).
    move(screen.x() + (screen.width() - frame.width()) / 2, screen.y() + (screen.height() - frame.height()) / 2);
}

int MessageDialog::wrapWidthFor(const QWidget *parent)
{
    return screenFor(parent)->availableGeometry().width() / 2;
}

void MessageDialog::showInformation(QWidget *parent, const QString &text)
{
    // The dialog lives on the stack only as long as this call, which returns once runModal has
    // seen it finish.
    MessageDialog dialog(parent, text);
    // Esc and the close box reach QDialog::reject, Enter the default button: each closes it.
    runModal(dialog);
}
