#include "stringgridaccessible.h"

#include "stringgrid.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace {

constexpr int TextInset = 2;

QString cellName(int col)
{
    return QStringLiteral("Пункт %1").arg(col + 1);
}

// A route cell as a one-line text. The current cell's caret and selection are the in-place
// editor's; any other cell reads its stored text with the caret at its start. Readers split
// the text they speak by its attribute runs, so there is one run over the whole text (Qt's own
// line editor reports empty runs, and Orca then drops the last character).
class CellAccessible : public QAccessibleInterface, public QAccessibleTextInterface
{
public:
    CellAccessible(StringGrid *grid, int col) : m_grid(grid), m_col(col) { }

    bool isValid() const override { return m_grid; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid->window()->windowHandle(); }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    void setText(QAccessible::Text, const QString &) override { }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return cellName(m_col);
        case QAccessible::Value:
            return m_grid->cell(m_col);
        case QAccessible::Description:
            return QStringLiteral("Номер %1-го пункта маршрута").arg(m_col + 1);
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
        s.focused = editor() && editor()->hasFocus();
        s.invisible = !m_grid->isVisible();
        s.offscreen = !m_grid->contentsRect().intersects(localRect());
        return s;
    }

    QRect rect() const override
    {
        const QRect local = localRect();
        return QRect(m_grid->mapToGlobal(local.topLeft()), local.size());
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
        return m_grid->cell(m_col).mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(m_grid->cell(m_col).size()); }
    // Where the row draws the character; the editor lying on the cell shows it in the same place
    // unless a long text has scrolled inside it.
    QRect characterRect(int offset) const override
    {
        const QString cellText = m_grid->cell(m_col);
        if (offset < 0 || offset >= cellText.size())
            return QRect();
        const QFontMetrics metrics(m_grid->font());
        const QPoint origin = rect().topLeft() + QPoint(TextInset, TextInset);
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
    bool isCurrent() const { return m_grid->col() == m_col; }
    QLineEdit *editor() const { return isCurrent() ? m_grid->inplaceEditor() : nullptr; }

    QRect localRect() const
    {
        const int x = (m_col - m_grid->leftCol()) * (StringGrid::ColWidth + StringGrid::GridLineWidth);
        return QRect(m_grid->contentsRect().topLeft() + QPoint(x, 0),
                     QSize(StringGrid::ColWidth, StringGrid::RowHeight));
    }

    QPointer<StringGrid> m_grid;
    int m_col;
};

// The in-place editor reads as the cell it stands on: its text, caret and selection are that
// cell's; its name follows the cell (the row renames it on every move).
class EditorAccessible : public QAccessibleWidget
{
public:
    explicit EditorAccessible(QLineEdit *editor) : QAccessibleWidget(editor, QAccessible::EditableText) { }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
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
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(grid);
        QAccessibleInterface *cell = row ? row->child(grid->col()) : nullptr;
        return cell ? cell->textInterface() : nullptr;
    }
};

} // namespace

StringGridAccessible::StringGridAccessible(StringGrid *grid) : QAccessibleWidget(grid, QAccessible::List) { }

StringGridAccessible::~StringGridAccessible()
{
    for (QAccessibleInterface *cell : m_cells)
        if (cell)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
}

StringGrid *StringGridAccessible::grid() const
{
    return static_cast<StringGrid *>(widget());
}

int StringGridAccessible::childCount() const
{
    return StringGrid::ColCount + (grid()->inplaceEditor() ? 1 : 0);
}

// Cells are made once and kept by Qt's accessibility cache, which hands out their ids.
QAccessibleInterface *StringGridAccessible::child(int index) const
{
    if (index == StringGrid::ColCount)
        return QAccessible::queryAccessibleInterface(grid()->inplaceEditor());
    if (index < 0 || index >= StringGrid::ColCount)
        return nullptr;
    auto &cells = const_cast<StringGridAccessible *>(this)->m_cells;
    if (!cells[index]) {
        cells[index] = new CellAccessible(grid(), index);
        QAccessible::registerAccessibleInterface(cells[index]);
    }
    return cells[index];
}

int StringGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < StringGrid::ColCount; ++i)
        if (m_cells[i] == child)
            return i;
    if (child && child->object() && child->object() == grid()->inplaceEditor())
        return StringGrid::ColCount;
    return -1;
}

QAccessibleInterface *StringGridAccessible::factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("StringGrid"))
        return new StringGridAccessible(static_cast<StringGrid *>(object));
    if (className == QLatin1String("QLineEdit") && qobject_cast<StringGrid *>(object->parent()))
        return new EditorAccessible(static_cast<QLineEdit *>(object));
    return nullptr;
}

// The editor keeps the keyboard focus from cell to cell, so a screen reader would hear of no
// move; the cell it now stands on takes the reader's focus instead.
void StringGridAccessible::currentCellChanged(StringGrid *grid)
{
    if (!grid->inplaceEditor() || !grid->inplaceEditor()->hasFocus())
        return;
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(grid);
    if (QAccessibleInterface *cell = row ? row->child(grid->col()) : nullptr) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}
