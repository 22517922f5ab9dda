#include "widgets/inplaceeditor.h"

#include "text/cp1251.h"
#include "text/charcodes.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

#include <limits>
#include <memory>

InplaceEditor::InplaceEditor(QWidget *row) : QLineEdit(row)
{
    setFrame(false);
    setMaxLength(std::numeric_limits<int>::max());
    // The line edit keeps 1 pixel above the text itself; one more puts it where the cells draw it.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextMargins(0, 1, 0, 0);
    setAcceptDrops(false);
    setDragEnabled(false);
    // It fills its whole rectangle with the base colour, so the row need not paint below it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void InplaceEditor::placeText(const QString &text)
{
    setText(text);
    setSelectionState(0, int(text.size()));
}

bool InplaceEditor::isWhollySelected() const
{
    const qsizetype length = text().size();
    return length == 0 || (selectionStart() == 0 && selectionEnd() == length);
}

bool InplaceEditor::editKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (key == Qt::Key_F2) {
        deselect();
        end(false);
        return true;
    }
    if (modifiers & Qt::AltModifier)
        return false;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        moveCaret(key, shift);
        return true;
    case Qt::Key_Delete:
        if (shift && !ctrl)
            cut();
        else if (!shift && !ctrl)
            del();
        return true;
    case Qt::Key_Insert:
        if (shift && !ctrl)
            pasteText();
        else if (ctrl && !shift)
            copy();
        return true;
    default:
        return false;
    }
}

void InplaceEditor::moveCaret(int key, bool mark)
{
    if (!mark && hasSelectedText() && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        setCursorPosition(key == Qt::Key_Left ? selectionStart() : selectionEnd());
        return;
    }
    switch (key) {
    case Qt::Key_Left: cursorBackward(mark, 1); break;
    case Qt::Key_Right: cursorForward(mark, 1); break;
    case Qt::Key_Home: home(mark); break;
    case Qt::Key_End: end(mark); break;
    default: break;
    }
}

// Tab and Esc have done their work as keys; as characters they never reach the text.
void InplaceEditor::typeCharacter(char key)
{
    switch (key) {
    case CharCode::Enter: toggleSelection(); return;
    case CharCode::Backspace: backspace(); return;
    case CharCode::CtrlA: selectAll(); return;
    case CharCode::CtrlC: copy(); return;
    case CharCode::CtrlV: pasteText(); return;
    case CharCode::CtrlX: cut(); return;
    case CharCode::CtrlZ: undo(); return;
    default: break;
    }
    const auto byte = static_cast<unsigned char>(key);
    if (byte < 32 || byte == 127)
        return;
    insert(QString(fromCp1251Char(byte)));
}

void InplaceEditor::pasteText()
{
    const QString clip = QGuiApplication::clipboard()->text();
    // The cell holds what a single-byte Windows-1251 text box holds.
    if (!clip.isEmpty() || hasSelectedText())
        insert(fromCp1251(toCp1251(clip, Unencodable::QuestionMark)->toStdString()));
}

void InplaceEditor::toggleSelection()
{
    if (isWhollySelected()) {
        deselect();
        end(false);
    } else {
        selectAll();
    }
}

void InplaceEditor::setSelectionState(int anchor, int cursor)
{
    if (m_parked) {
        m_savedAnchor = anchor;
        m_savedCursor = cursor;
    } else if (anchor == cursor) {
        setCursorPosition(cursor);
    } else {
        setSelection(anchor, cursor - anchor);
    }
}

void InplaceEditor::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_parked) {
        m_parked = false;
        setSelectionState(m_savedAnchor, m_savedCursor);
    }
}

// A context menu keeps the selection its commands work on; any other focus loss parks it.
void InplaceEditor::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason && !m_parked) {
        m_savedCursor = cursorPosition();
        m_savedAnchor = !hasSelectedText() ? m_savedCursor
                        : m_savedCursor == selectionStart() ? selectionEnd()
                                                            : selectionStart();
        m_parked = true;
    }
    QLineEdit::focusOutEvent(event);
    if (m_parked)
        deselect();
}

void InplaceEditor::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton)
        event->accept();
    else
        QLineEdit::mousePressEvent(event);
}

void InplaceEditor::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton)
        event->accept();
    else
        QLineEdit::mouseReleaseEvent(event);
}

void InplaceEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton)
        event->accept();
    else
        QLineEdit::mouseDoubleClickEvent(event);
}

// Qt's own menu of a line editor, in the language of the Qt translation the program installed,
// with the cell's six commands: Redo goes, and Paste goes through pasteText, which keeps the
// text to what the cell holds. It shows no shortcuts, since the row gives those keys to its filter.
void InplaceEditor::contextMenuEvent(QContextMenuEvent *event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    const auto qtText = [](const char *source) { return QCoreApplication::translate("QLineEdit", source); };
    const QString redo = qtText("&Redo");
    const QString paste = qtText("&Paste");
    for (QAction *action : menu->actions()) {
        const QString label = action->text().section(u'\t', 0, 0);
        if (label == redo) {
            menu->removeAction(action);
            continue;
        }
        action->setText(label);
        if (label == paste) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &InplaceEditor::pasteText);
        }
    }
    menu->exec(event->globalPos());
    event->accept();
}

void InplaceEditor::wheelEvent(QWheelEvent *event)
{
    event->accept();
}
