#include "stringgridaccessible.h"

#include "stringgrid.h"

#include <QLineEdit>

namespace {

QString cellName(int col)
{
    return QStringLiteral("Пункт %1").arg(col + 1);
}

class CellAccessible : public QAccessibleInterface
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
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString &) override { }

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
        s.selectable = true;
        s.selected = m_grid->col() == m_col;
        s.focused = s.selected && m_grid->hasFocus();
        return s;
    }

    QRect rect() const override
    {
        const int x = (m_col - m_grid->leftCol()) * (StringGrid::ColWidth + StringGrid::GridLineWidth);
        const QRect local(m_grid->contentsRect().topLeft() + QPoint(x, 0),
                          QSize(StringGrid::ColWidth, StringGrid::RowHeight));
        return QRect(m_grid->mapToGlobal(local.topLeft()), local.size());
    }

private:
    QPointer<StringGrid> m_grid;
    int m_col;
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
    if (className == QLatin1String("StringGrid") && object && object->isWidgetType())
        return new StringGridAccessible(static_cast<StringGrid *>(object));
    return nullptr;
}
