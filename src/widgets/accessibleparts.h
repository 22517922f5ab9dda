#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <vector>

// A part of a widget that a screen reader meets as an object of its own, though it is no widget
// (a route cell, a line of a message): it has no children, and its parent is its widget.
class AccessiblePart : public QAccessibleInterface
{
public:
    explicit AccessiblePart(QWidget *owner) : m_owner(owner) { }

    bool isValid() const override { return m_owner; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_owner->window()->windowHandle(); }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override { }

protected:
    QPointer<QWidget> m_owner;
};

// The parts of one widget, made when first asked for and kept by Qt's accessibility cache,
// which hands out their ids; they go when the widget's own interface goes.
class AccessibleParts
{
public:
    explicit AccessibleParts(std::function<QAccessibleInterface *(int index)> make) : m_make(std::move(make)) { }
    ~AccessibleParts()
    {
        for (QAccessibleInterface *part : m_parts)
            if (part)
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
    }
    AccessibleParts(const AccessibleParts &) = delete;
    AccessibleParts &operator=(const AccessibleParts &) = delete;

    QAccessibleInterface *at(int index)
    {
        if (index < 0)
            return nullptr;
        if (std::size_t(index) >= m_parts.size())
            m_parts.resize(std::size_t(index) + 1, nullptr);
        if (!m_parts[index]) {
            m_parts[index] = m_make(index);
            QAccessible::registerAccessibleInterface(m_parts[index]);
        }
        return m_parts[index];
    }

    int indexOf(const QAccessibleInterface *part) const
    {
        for (std::size_t i = 0; i < m_parts.size(); ++i)
            if (part && m_parts[i] == part)
                return int(i);
        return -1;
    }

private:
    std::function<QAccessibleInterface *(int index)> m_make;
    std::vector<QAccessibleInterface *> m_parts;
};
