#pragma once

#include <QAccessibleWidget>

#include <memory>

class AccessibleParts;
class StringGrid;

// Tells a screen reader about a string grid: a list of its text cells under the names the grid
// gives them, each with its text readable, and the in-place editor that stands on the current
// one. The grid moves the reader's focus to the cell it moves to, which the reader then speaks.
class StringGridAccessible : public QAccessibleWidget
{
public:
    explicit StringGridAccessible(StringGrid *grid);
    ~StringGridAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    StringGrid *grid() const;

    std::unique_ptr<AccessibleParts> m_cells;
};
