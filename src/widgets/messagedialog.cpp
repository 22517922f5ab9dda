#include "messagedialog.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <vector>

namespace {

// One line of a message, read as a label; an empty line is a pause.
class MessageLineAccessible : public QAccessibleInterface
{
public:
    MessageLineAccessible(MessageText *text, int line) : m_text(text), m_line(line) { }

    bool isValid() const override { return m_text; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_text->window()->windowHandle(); }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_text); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override { }

    QAccessible::Role role() const override
    {
        return shown().isEmpty() ? QAccessible::Whitespace : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? shown() : QString();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_text->isVisible();
        return s;
    }

    QRect rect() const override
    {
        const QRect local = m_text->lines().lineBounds(m_line);
        return QRect(m_text->mapToGlobal(local.topLeft()), local.size());
    }

private:
    QString shown() const { return m_text->lines().lineText(m_line); }

    QPointer<MessageText> m_text;
    int m_line;
};

// The message as a group of its lines, so that a screen reader speaks them one after another.
class MessageTextAccessible : public QAccessibleWidget
{
public:
    explicit MessageTextAccessible(MessageText *text) : QAccessibleWidget(text, QAccessible::Grouping) { }

    ~MessageTextAccessible() override
    {
        for (QAccessibleInterface *line : m_lines)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(line));
    }

    int childCount() const override { return messageText()->lines().lineCount(); }

    // Lines are made once and kept by Qt's accessibility cache, which hands out their ids.
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto &lines = const_cast<MessageTextAccessible *>(this)->m_lines;
        while (int(lines.size()) <= index) {
            lines.push_back(new MessageLineAccessible(messageText(), int(lines.size())));
            QAccessible::registerAccessibleInterface(lines.back());
        }
        return lines[index];
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i] == child)
                return int(i);
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y))
                return child(i);
        return nullptr;
    }

private:
    MessageText *messageText() const { return static_cast<MessageText *>(widget()); }

    std::vector<QAccessibleInterface *> m_lines;
};

QAccessibleInterface *messageAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("MessageText"))
        return new MessageTextAccessible(static_cast<MessageText *>(object));
    if (className == QLatin1String("MessageDialog"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::AlertMessage);
    return nullptr;
}

// Before a title or a text can reach a screen reader's cache.
void installMessageAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(messageAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

QScreen *screenFor(const QWidget *parent)
{
    if (parent && parent->screen())
        return parent->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

MessageText::MessageText(const QString &text, int wrapWidth, QWidget *parent)
    : QWidget(parent), m_source(text), m_wrapWidth(qMax(1, wrapWidth))
{
    installMessageAccessible();
    measure();
}

void MessageText::measure()
{
    m_lines = TextLines(m_source, font(), m_wrapWidth);
    updateGeometry();
}

void MessageText::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    m_lines.draw(&painter, event->rect());
}

void MessageText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        measure();
    QWidget::changeEvent(event);
}

MessageDialog::MessageDialog(QWidget *parent, const QString &text) : QDialog(parent)
{
    installMessageAccessible();
    setWindowTitle(QStringLiteral("Information"));
    setFont(QApplication::font("QMessageBox"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

    auto *icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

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
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Centred on the screen by its frame, which is known once the dialog is being shown.
void MessageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QRect screen = screenFor(parentWidget())->availableGeometry();
    const QSize frame = frameGeometry().size();
    move(screen.x() + (screen.width() - frame.width()) / 2, screen.y() + (screen.height() - frame.height()) / 2);
}

int MessageDialog::wrapWidthFor(const QWidget *parent)
{
    return screenFor(parent)->availableGeometry().width() / 2;
}

void MessageDialog::showInformation(QWidget *parent, const QString &text)
{
    const QPointer<QWidget> active = QApplication::activeWindow();
    MessageDialog dialog(parent, text);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Esc and the close box reach QDialog::reject, Enter the default button: each closes it.
    dialog.exec();
    if (active)
        active->activateWindow();
}
