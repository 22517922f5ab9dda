#include "widgets/stringgrid.h"

#include "widgets/explicitpalette.h"
#include "widgets/inplaceeditor.h"
#include "widgets/stringgridaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int ColPitch = StringGrid::ColWidth + StringGrid::GridLineWidth;
constexpr int TextInset = 2;
// Only the first characters of a long cell text can show in a 35-pixel cell.
constexpr int DrawnChars = 40;
const QColor GridLineColor(192, 192, 192);

} // namespace

StringGrid::StringGrid(QWidget *parent)
    : QFrame(parent)
{
    // Before anything of the row can reach a screen reader's cache.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(StringGridAccessible::factory);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setPalette(explicitApplicationPalette());
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAccessibleName(QStringLiteral("Маршрут"));
    setAccessibleDescription(QStringLiteral("16 клеток для номеров пунктов маршрута, по порядку"));
}

QString StringGrid::cell(int col) const
{
    return col >= 0 && col < ColCount ? m_cells[col] : QString();
}

void StringGrid::setCell(int col, const QString &text)
{
    if (col < 0 || col >= ColCount)
        return;
    m_cells[col] = text;
    if (col == m_col && m_editor)
        m_editor->placeText(text);
    else
        updateCell(col);
}

int StringGrid::col() const
{
    return m_col;
}

void StringGrid::setCol(int col)
{
    if (col >= 0 && col < ColCount)
        moveTo(col, true);
}

int StringGrid::anchorCol() const
{
    return m_anchor;
}

int StringGrid::leftCol() const
{
    return m_leftCol;
}

QLineEdit *StringGrid::inplaceEditor() const
{
    return m_editor;
}

// Room for every cell with its grid lines inside the border; the window gives the row its own
// bounds, which need not show all of that.
QSize StringGrid::sizeHint() const
{
    const int edge = 2 * frameWidth();
    return {edge + ColCount * ColPitch, edge + RowHeight + GridLineWidth};
}

char StringGrid::filterKey(char key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
    return key;
}

void StringGrid::rowKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const int page = std::max(fullyVisibleCols() - 1, 1);
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (ctrl)
            return;
        if (shift || key == Qt::Key_Backtab)
            moveTo((m_col + ColCount - 1) % ColCount, true);
        else
            moveTo((m_col + 1) % ColCount, true);
        return;
    case Qt::Key_Right:
        if (ctrl) {
            setLeftCol(std::min(m_leftCol + page, maxLeftCol()));
            moveTo(std::min(m_col + page, ColCount - 1), !shift);
        } else {
            moveTo(std::min(m_col + 1, ColCount - 1), !shift);
        }
        return;
    case Qt::Key_Left:
        if (ctrl) {
            setLeftCol(std::max(m_leftCol - page, 0));
            moveTo(std::max(m_col - page, 0), !shift);
        } else {
            moveTo(std::max(m_col - 1, 0), !shift);
        }
        return;
    case Qt::Key_Home:
        moveTo(0, !shift);
        return;
    case Qt::Key_End:
        moveTo(ColCount - 1, !shift);
        return;
    default:
        return;
    }
}

void StringGrid::moveTo(int col, bool moveAnchor)
{
    if (col == m_col) {
        scrollIntoView();
        return;
    }
    std::array<bool, ColCount> wasHighlighted;
    for (int c = 0; c < ColCount; ++c)
        wasHighlighted[c] = isHighlighted(c);
    const int oldCol = m_col;
    m_col = col;
    if (moveAnchor)
        m_anchor = col;
    const int oldLeft = m_leftCol;
    scrollIntoView();
    if (m_leftCol == oldLeft) {
        updateCell(oldCol);
        updateCell(m_col);
        for (int c = 0; c < ColCount; ++c) {
            if (wasHighlighted[c] != isHighlighted(c))
                updateCell(c);
        }
    }
    placeEditor();
    StringGridAccessible::currentCellChanged(this);
}

void StringGrid::ensureEditor()
{
    if (m_editor)
        return;
    m_editor = new InplaceEditor(this);
    connect(m_editor, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_cells[m_col] = text;
    });
    placeEditor();
    setFocusProxy(m_editor);
    // Right after the row in the tab chain, so Tab and Shift+Tab from a button come back here.
    QWidget::setTabOrder(this, m_editor);
    m_editor->show();
}

void StringGrid::placeEditor()
{
    if (!m_editor)
        return;
    m_editor->setGeometry(editorRect());
    m_editor->placeText(m_cells[m_col]);
    m_editor->setAccessibleName(QStringLiteral("Пункт %1").arg(m_col + 1));
    m_editor->setAccessibleDescription(QStringLiteral("Номер %1-го пункта маршрута").arg(m_col + 1));
}

void StringGrid::takeFocus(Qt::FocusReason reason)
{
    ensureEditor();
    if (!m_editor->hasFocus())
        m_editor->setFocus(reason);
}

void StringGrid::scrollIntoView()
{
    if (m_col < m_leftCol)
        setLeftCol(m_col);
    else if (m_col >= m_leftCol + fullyVisibleCols())
        setLeftCol(m_col - fullyVisibleCols() + 1);
}

void StringGrid::setLeftCol(int col)
{
    if (col == m_leftCol)
        return;
    m_leftCol = col;
    update();
    if (m_editor)
        m_editor->setGeometry(editorRect());
}

QRect StringGrid::cellRect(int col) const
{
    const QRect inside = contentsRect();
    return QRect(inside.left() + (col - m_leftCol) * ColPitch, inside.top(), ColWidth, RowHeight);
}

void StringGrid::updateCell(int col)
{
    update(cellRect(col).intersected(contentsRect()));
}

QRect StringGrid::editorRect() const
{
    return cellRect(m_col).intersected(contentsRect());
}

int StringGrid::colAt(int x) const
{
    const int offset = x - contentsRect().left();
    if (offset < 0)
        return -1;
    const int col = m_leftCol + offset / ColPitch;
    return col < ColCount ? col : -1;
}

// A cell counts as fully visible when its 35 pixels fit; its grid line may be cut off.
int StringGrid::fullyVisibleCols() const
{
    const int fitting = (contentsRect().width() + GridLineWidth) / ColPitch;
    return std::clamp(fitting, 1, ColCount - m_leftCol);
}

int StringGrid::maxLeftCol() const
{
    const int fitting = (contentsRect().width() + GridLineWidth) / ColPitch;
    return ColCount - std::clamp(fitting, 1, ColCount);
}

bool StringGrid::isHighlighted(int col) const
{
    return col != m_col && col >= std::min(m_anchor, m_col) && col <= std::max(m_anchor, m_col);
}

// Keys sent to the row itself are the editor's. An editor that ignores a key has already
// passed it on to the row's parents, so it must not travel on from here a second time.
bool StringGrid::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        if (m_forwarding)
            break;
        ensureEditor();
        m_forwarding = true;
        QCoreApplication::sendEvent(m_editor, event);
        m_forwarding = false;
        if (event->type() != QEvent::ShortcutOverride)
            event->accept();
        return true;
    default:
        break;
    }
    return QFrame::event(event);
}

void StringGrid::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside.intersected(event->rect()));
    for (int c = m_leftCol; c < ColCount; ++c) {
        const QRect cell = cellRect(c);
        if (cell.left() > inside.right())
            break;
        const QRect withLines = cell.adjusted(0, 0, GridLineWidth, GridLineWidth);
        if (!withLines.intersects(event->rect()))
            continue;
        painter.fillRect(cell.right() + 1, cell.top(), GridLineWidth, cell.height() + GridLineWidth,
                         GridLineColor);
        painter.fillRect(cell.left(), cell.bottom() + 1, cell.width(), GridLineWidth, GridLineColor);
        const bool highlighted = isHighlighted(c);
        if (highlighted)
            painter.fillRect(cell, palette().brush(QPalette::Highlight));
        if (m_cells[c].isEmpty())
            continue;
        painter.save();
        painter.setClipRect(cell.intersected(inside).intersected(event->rect()));
        painter.setPen(palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(cell.adjusted(TextInset, TextInset, 0, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         m_cells[c].left(DrawnChars));
        painter.restore();
    }
}

void StringGrid::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    setLeftCol(std::min(m_leftCol, maxLeftCol()));
    scrollIntoView();
    if (m_editor)
        m_editor->setGeometry(editorRect());
}

void StringGrid::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    takeFocus(event->reason());
}

void StringGrid::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    if (!contentsRect().contains(at))
        return;
    m_pressInEditor = m_editor && m_editor->geometry().contains(at);
    takeFocus(Qt::MouseFocusReason);
    if (m_pressInEditor) {
        forwardToEditor(event);
        return;
    }
    const int hit = colAt(at.x());
    if (event->button() == Qt::LeftButton && hit >= 0 && hit != m_col)
        moveTo(hit, true);
    else
        placeEditor();
}

void StringGrid::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_pressInEditor)
        forwardToEditor(event);
}

void StringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_pressInEditor)
        forwardToEditor(event);
    m_pressInEditor = false;
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (m_editor && m_editor->geometry().contains(event->position().toPoint()))
        forwardToEditor(event);
    else
        mousePressEvent(event);
}

// A mouse event sent to the row where the editor lies is the editor's, as the window
// system would have delivered it.
void StringGrid::forwardToEditor(QMouseEvent *event)
{
    QMouseEvent mapped(event->type(), event->position() - QPointF(m_editor->pos()),
                       event->scenePosition(), event->globalPosition(), event->button(),
                       event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(m_editor, &mapped);
}

void StringGrid::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

void StringGrid::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

bool StringGrid::focusNextPrevChild(bool)
{
    return true;
}
