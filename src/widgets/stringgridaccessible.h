#pragma once

#include <QAccessibleWidget>

#include <memory>

class AccessibleParts;
class StringGrid;

// Tells a screen reader about a string grid: a list of its text cells under the names the grid
// gives them, each with its text readable. The in-place editor takes the current cell's place in
// the list while it has the reader's focus. The grid moves the reader's focus to the cell it
// moves to, which the reader then speaks; that cell is in the list until the editor has the
// reader's focus again.
class StringGridAccessible : public QAccessibleWidget
{
public:
    explicit StringGridAccessible(StringGrid *grid);
    ~StringGridAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // Cell col itself, whether or not the editor stands for it.
    QAccessibleInterface *cell(int col) const;

private:
    StringGrid *grid() const;
    bool editorStandsForCell() const;

    std::unique_ptr<AccessibleParts> m_cells;
};
