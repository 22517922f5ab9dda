#include "widgets/stringgridaccessible.h"

#include "widgets/accessiblefactories.h"
#include "widgets/accessibleparts.h"
#include "widgets/stringgrid.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace {

// A route cell as a one-line text. The current cell's caret and selection are the in-place
// editor's; any other cell reads its stored text with the caret at its start. Readers split
// the text they speak by its attribute runs, so there is one run over the whole text (Qt's own
// line editor reports empty runs, and Orca then drops the last character).
class CellAccessible : public AccessiblePart, public QAccessibleTextInterface
{
public:
    CellAccessible(StringGrid *grid, int col) : AccessiblePart(grid), m_col(col) { }

    QAccessible::Role role() const override { return QAccessible::EditableText; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return grid()->cellName(m_col);
        case QAccessible::Value:
            return grid()->cell(m_col);
        case QAccessible::Description:
            return grid()->cellDescription(m_col);
        default:
            return QString();
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.editable = true;
        s.focusable = true;
        s.selectable = true;
        s.selected = isCurrent();
        s.focused = editor() && editor()->hasFocus() && grid()->cellHasReadersFocus();
        s.invisible = !grid()->isVisible();
        s.offscreen = !grid()->contentsRect().intersects(grid()->cellRect(m_col));
        return s;
    }

    QRect rect() const override
    {
        const QRect local = grid()->cellRect(m_col);
        return QRect(grid()->mapToGlobal(local.topLeft()), local.size());
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && selectionCount() == 1) {
            *startOffset = editor()->selectionStart();
            *endOffset = *startOffset + editor()->selectionLength();
        }
    }
    int selectionCount() const override { return editor() && editor()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override
    {
        if (QLineEdit *line = editor())
            line->deselect();
    }
    void setSelection(int, int startOffset, int endOffset) override
    {
        if (QLineEdit *line = editor())
            line->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return editor() ? editor()->cursorPosition() : 0; }
    void setCursorPosition(int position) override
    {
        if (QLineEdit *line = editor())
            line->setCursorPosition(position);
    }
    QString text(int startOffset, int endOffset) const override
    {
        return grid()->cell(m_col).mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(grid()->cell(m_col).size()); }
    // Where the row draws the character; the editor lying on the cell shows it in the same place
    // unless a long text has scrolled inside it.
    QRect characterRect(int offset) const override
    {
        const QString cellText = grid()->cell(m_col);
        if (offset < 0 || offset >= cellText.size())
            return QRect();
        const QFontMetrics metrics(grid()->font());
        const QPoint origin = rect().topLeft() + QPoint(StringGrid::TextInset, StringGrid::TextInset);
        return QRect(origin + QPoint(metrics.horizontalAdvance(cellText.left(offset)), 0),
                     QSize(metrics.horizontalAdvance(cellText.at(offset)), metrics.height()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    bool isCurrent() const { return grid()->col() == m_col; }
    QLineEdit *editor() const { return isCurrent() ? grid()->inplaceEditor() : nullptr; }

    StringGrid *grid() const { return static_cast<StringGrid *>(m_owner.data()); }

    int m_col;
};

// The in-place editor reads as the cell it stands on: its text, caret and selection are that
// cell's; its name follows the cell (the row renames it on every move). It reads as focused
// only while it, not the cell, has the reader's focus.
class EditorAccessible : public QAccessibleWidget
{
public:
    explicit EditorAccessible(QLineEdit *editor) : QAccessibleWidget(editor, QAccessible::EditableText) { }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        // It is listed only as the current cell, which reads as selected.
        s.selectable = true;
        s.selected = true;
        const auto *grid = qobject_cast<const StringGrid *>(widget()->parentWidget());
        if (grid && grid->cellHasReadersFocus())
            s.focused = false;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<QLineEdit *>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type != QAccessible::TextInterface)
            return QAccessibleWidget::interface_cast(type);
        auto *grid = static_cast<StringGrid *>(widget()->parentWidget());
        auto *row = static_cast<StringGridAccessible *>(QAccessible::queryAccessibleInterface(grid));
        QAccessibleInterface *cell = row ? row->cell(grid->col()) : nullptr;
        return cell ? cell->textInterface() : nullptr;
    }
};

} // namespace

StringGridAccessible::StringGridAccessible(StringGrid *grid)
    : QAccessibleWidget(grid, QAccessible::List),
      m_cells(std::make_unique<AccessibleParts>([grid](int col) { return new CellAccessible(grid, col); }))
{
}

StringGridAccessible::~StringGridAccessible() = default;

StringGrid *StringGridAccessible::grid() const
{
    return static_cast<StringGrid *>(widget());
}

QAccessibleInterface *StringGridAccessible::cell(int col) const
{
    return col >= 0 && col < grid()->colCount() ? m_cells->at(col) : nullptr;
}

// Whether the editor, rather than the cell under it, is the current cell to a reader: unless
// the cell was the last of the two to be given the reader's focus.
bool StringGridAccessible::editorStandsForCell() const
{
    const QLineEdit *editor = grid()->inplaceEditor();
    return editor && editor->isVisible() && !grid()->cellHasReadersFocus();
}

int StringGridAccessible::childCount() const
{
    return grid()->colCount();
}

// Either the current cell or the editor lying on it is a child, never both: a reviewing reader
// takes every child on the screen for a text of its own and would read that cell twice. Which
// one it is changes by the children themselves, which a reader asks for anew on every review,
// and never by a state: a reader keeps the states it was last told of, and the platform tells
// it of no change in whether an object is visible, so a cell that had read as hidden once would
// stay lost to every later review.
QAccessibleInterface *StringGridAccessible::child(int index) const
{
    if (index == grid()->col() && editorStandsForCell())
        return QAccessible::queryAccessibleInterface(grid()->inplaceEditor());
    return cell(index);
}

int StringGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    const bool editorStands = editorStandsForCell();
    if (child->object() && child->object() == grid()->inplaceEditor())
        return editorStands ? grid()->col() : -1;
    const int col = m_cells->indexOf(child);
    return col == grid()->col() && editorStands ? -1 : col;
}

QAccessibleInterface *stringGridAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("StringGrid"))
        return new StringGridAccessible(static_cast<StringGrid *>(object));
    if (className == QLatin1String("QLineEdit") && qobject_cast<StringGrid *>(object->parent()))
        return new EditorAccessible(static_cast<QLineEdit *>(object));
    return nullptr;
}
