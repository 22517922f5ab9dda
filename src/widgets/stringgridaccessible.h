#pragma once

#include <QAccessibleWidget>

#include <memory>

class AccessibleParts;
class StringGrid;

// Tells a screen reader about the route row: a list of 16 text cells named by their numbers,
// each with its text readable, and the in-place editor that stands on the current one. Moving
// to another cell moves the reader's focus to that cell, which it then speaks.
class StringGridAccessible : public QAccessibleWidget
{
public:
    explicit StringGridAccessible(StringGrid *grid);
    ~StringGridAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    static QAccessibleInterface *factory(const QString &className, QObject *object);

    // Reports the current cell as focused, while the row has the focus.
    static void currentCellChanged(StringGrid *grid);

private:
    StringGrid *grid() const;

    std::unique_ptr<AccessibleParts> m_cells;
};
