#pragma once

#include <QAccessibleWidget>

#include <array>

class StringGrid;

// Tells a screen reader about the route row: a list of 16 cells named by their numbers, each
// with its text as value, and the in-place editor that stands on the current one.
class StringGridAccessible : public QAccessibleWidget
{
public:
    explicit StringGridAccessible(StringGrid *grid);
    ~StringGridAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    static QAccessibleInterface *factory(const QString &className, QObject *object);

private:
    StringGrid *grid() const;

    std::array<QAccessibleInterface *, 16> m_cells{};
};
