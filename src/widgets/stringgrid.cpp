#include "widgets/stringgrid.h"

#include "text/cp1251.h"
#include "widgets/explicitpalette.h"
#include "widgets/inplaceeditor.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Only the first characters of a long cell text can show in a cell some 35 pixels wide.
constexpr int DrawnChars = 40;
const QColor GridLineColor(192, 192, 192);

// A character Windows-1251 has no byte for becomes '?', which a digit filter drops.
char toWindows1251(char32_t character)
{
    return toCp1251(QString::fromUcs4(&character, 1), Unencodable::QuestionMark)->front();
}

// The characters a key press produces as the platform's edit control sees them: Ctrl with a
// letter gives its control code, Alt gives none, and keys without a character give none.
QString typedText(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();
    if (modifiers & Qt::AltModifier)
        return {};
    if (modifiers & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QString(QChar(key - Qt::Key_A + 1));
        switch (key) {
        case Qt::Key_Backspace: return QStringLiteral("\x7f");
        case Qt::Key_Return:
        case Qt::Key_Enter: return QStringLiteral("\n");
        case Qt::Key_BracketLeft: return QStringLiteral("\x1b");
        case Qt::Key_Backslash: return QStringLiteral("\x1c");
        case Qt::Key_BracketRight: return QStringLiteral("\x1d");
        default: return {};
        }
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QStringLiteral("\t");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    default: break;
    }
    const QString text = event->text();
    for (QChar c : text) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return {};
    }
    return text;
}

Qt::KeyboardModifiers keyModifiers(const QKeyEvent *event)
{
    return event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// The keys that act on the editor's text itself: caret movement, Delete, the clipboard keys, F2.
bool isEditingKey(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
        return !(modifiers & Qt::AltModifier);
    case Qt::Key_F2:
        return true;
    default:
        return false;
    }
}

} // namespace

StringGrid::StringGrid(int colCount, QWidget *parent)
    : QFrame(parent), m_cells(qMax(1, colCount))
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setPalette(explicitApplicationPalette());
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
}

QString StringGrid::cell(int col) const
{
    return col >= 0 && col < colCount() ? m_cells[col] : QString();
}

void StringGrid::setCell(int col, const QString &text)
{
    if (col < 0 || col >= colCount())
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
    if (col >= 0 && col < colCount())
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

void StringGrid::setCellSize(QSize size)
{
    if (size == m_cellSize || size.isEmpty())
        return;
    m_cellSize = size;
    updateGeometry();
    setLeftCol(std::min(m_leftCol, maxLeftCol()));
    scrollIntoView();
    if (m_editor)
        m_editor->setGeometry(editorRect());
    update();
}

void StringGrid::setCellNames(const QString &name, const QString &description)
{
    m_cellName = name;
    m_cellDescription = description;
    placeEditor();
}

QString StringGrid::cellName(int col) const
{
    return m_cellName.isEmpty() ? QString() : m_cellName.arg(col + 1);
}

QString StringGrid::cellDescription(int col) const
{
    return m_cellDescription.isEmpty() ? QString() : m_cellDescription.arg(col + 1);
}

// Room for every cell with its grid lines inside the border; the window gives the row its own
// bounds, which need not show all of that.
QSize StringGrid::sizeHint() const
{
    const int edge = 2 * frameWidth();
    return {edge + colCount() * colPitch(), edge + m_cellSize.height() + GridLineWidth};
}

// The one way of a key into the row: the row moves the current cell or hands the key to the
// editor's own editing, and every character it types goes through the filter to the editor.
bool StringGrid::keyEvent(QEvent *event)
{
    ensureEditor();
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (takesKey(static_cast<QKeyEvent *>(event)))
            event->accept();
        return true;
    case QEvent::KeyPress:
        // A key the row has no use for goes on to the window, once.
        if (keyPress(static_cast<QKeyEvent *>(event))) {
            event->accept();
        } else {
            m_passedOn = event;
            event->ignore();
        }
        return true;
    case QEvent::InputMethod:
        for (char32_t character : static_cast<QInputMethodEvent *>(event)->commitString().toUcs4())
            typeCharacter(character);
        event->accept();
        return true;
    default:
        return false;
    }
}

// Which keys the row takes before a shortcut of the window may.
bool StringGrid::takesKey(const QKeyEvent *event) const
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = keyModifiers(event);
    return passesToRow(key, modifiers) || !typedText(event).isEmpty() || isEditingKey(key, modifiers);
}

// A key acts first as a key, then as the characters it types; false when it does neither.
bool StringGrid::keyPress(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = keyModifiers(event);
    bool used = true;
    if (passesToRow(key, modifiers))
        rowKey(key, modifiers);
    else
        used = isEditingKey(key, modifiers) && m_editor->editKey(key, modifiers);
    const QString typed = typedText(event);
    for (char32_t character : typed.toUcs4())
        typeCharacter(character);
    return used || !typed.isEmpty();
}

void StringGrid::typeCharacter(char32_t character)
{
    char key = toWindows1251(character);
    if (OnKeyPress)
        OnKeyPress(this, key);
    if (key != 0)
        m_editor->typeCharacter(key);
}

// The editor's movement keys are the row's; Left, Right, Home and End only at the text's edge.
bool StringGrid::passesToRow(int key, Qt::KeyboardModifiers modifiers) const
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool caretOnly = !m_editor->hasSelectedText();
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return !(modifiers & Qt::AltModifier);
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    case Qt::Key_Left:
    case Qt::Key_Home:
        return ctrl || m_editor->isWhollySelected() || (caretOnly && m_editor->cursorPosition() == 0);
    case Qt::Key_Right:
    case Qt::Key_End:
        return ctrl || m_editor->isWhollySelected()
               || (caretOnly && m_editor->cursorPosition() == m_editor->text().size());
    case Qt::Key_Insert:
        return modifiers == Qt::NoModifier;
    default:
        return false;
    }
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
            moveTo((m_col + colCount() - 1) % colCount(), true);
        else
            moveTo((m_col + 1) % colCount(), true);
        return;
    case Qt::Key_Right:
        if (ctrl) {
            setLeftCol(std::min(m_leftCol + page, maxLeftCol()));
            moveTo(std::min(m_col + page, colCount() - 1), !shift);
        } else {
            moveTo(std::min(m_col + 1, colCount() - 1), !shift);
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
        moveTo(colCount() - 1, !shift);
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
    QList<bool> wasHighlighted(colCount());
    for (int c = 0; c < colCount(); ++c)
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
        for (int c = 0; c < colCount(); ++c) {
            if (wasHighlighted[c] != isHighlighted(c))
                updateCell(c);
        }
    }
    // The reader hears of the new cell before the editor takes its text, so that it takes the
    // editor's text and selection changes for a control it has left and says none of them.
    tellCurrentCell();
    placeEditor();
}

// The editor keeps the keyboard focus from cell to cell, so a screen reader would hear of no
// move; the cell it now stands on takes the reader's focus instead. Without a reader a move
// makes no interfaces. From here until the editor takes the focus anew the editor reads as not
// focused: when the focus leaves the row the platform tells only the cell, and a reader that
// still took the editor for focused would follow its next caret notice (Clear, with a button
// focused) into the row without a word, and then say nothing when the pupil comes back there.
void StringGrid::tellCurrentCell()
{
    if (!QAccessible::isActive() || !m_editor || !m_editor->hasFocus())
        return;
    m_cellHasReadersFocus = true;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(m_col);
    QAccessible::updateAccessibility(&event);
}

void StringGrid::ensureEditor()
{
    if (m_editor)
        return;
    m_editor = new InplaceEditor(this);
    m_editor->installEventFilter(this);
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
    m_editor->setAccessibleName(cellName(m_col));
    m_editor->setAccessibleDescription(cellDescription(m_col));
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
    return QRect(QPoint(inside.left() + (col - m_leftCol) * colPitch(), inside.top()), m_cellSize);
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
    const int col = m_leftCol + offset / colPitch();
    return col < colCount() ? col : -1;
}

// A cell counts as fully visible when its width fits; its grid line may be cut off.
int StringGrid::fullyVisibleCols() const
{
    const int fitting = (contentsRect().width() + GridLineWidth) / colPitch();
    return std::clamp(fitting, 1, colCount() - m_leftCol);
}

int StringGrid::maxLeftCol() const
{
    const int fitting = (contentsRect().width() + GridLineWidth) / colPitch();
    return colCount() - std::clamp(fitting, 1, colCount());
}

bool StringGrid::isHighlighted(int col) const
{
    return col != m_col && col >= std::min(m_anchor, m_col) && col <= std::max(m_anchor, m_col);
}

// Keys sent to the row itself take the way of those sent to its editor. One the row passed on
// from its editor comes here on its way to the window and goes on untouched.
bool StringGrid::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (event == m_passedOn) {
            m_passedOn = nullptr;
            return QFrame::event(event);
        }
        keyEvent(event);
        m_passedOn = nullptr; // from here the window's own propagation takes it on
        return true;
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        return keyEvent(event);
    default:
        return QFrame::event(event);
    }
}

bool StringGrid::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        if (watched == m_editor)
            return keyEvent(event);
        break;
    case QEvent::FocusIn:
        // The platform tells the reader of the editor's focus right after this.
        if (watched == m_editor)
            m_cellHasReadersFocus = false;
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void StringGrid::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside.intersected(event->rect()));
    for (int c = m_leftCol; c < colCount(); ++c) {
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
