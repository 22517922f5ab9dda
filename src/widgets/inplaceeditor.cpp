#include "widgets/inplaceeditor.h"

#include "quiz/cp1251.h"
#include "widgets/stringgrid.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

#include <limits>

namespace {

constexpr char CtrlA = 1;
constexpr char CtrlC = 3;
constexpr char Backspace = 8;
constexpr char Enter = 13;
constexpr char CtrlV = 22;
constexpr char CtrlX = 24;
constexpr char CtrlZ = 26;

// A character Windows-1251 has no byte for becomes '?', which the quiz's filter drops.
char toWindows1251(char32_t character)
{
    const char byte = character <= 0xFFFF ? toCp1251Char(QChar(char16_t(character))) : 0;
    return byte != 0 || character == 0 ? byte : '?';
}

// Text pasted into the cell holds what a single-byte Windows-1251 text box holds: each character
// the code page lacks becomes "?".
QString asWindows1251(const QString &text)
{
    QString converted;
    converted.reserve(text.size());
    for (char32_t character : text.toUcs4())
        converted += fromCp1251Char(static_cast<unsigned char>(toWindows1251(character)));
    return converted;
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

} // namespace

InplaceEditor::InplaceEditor(StringGrid *grid)
    : QLineEdit(grid), m_grid(grid)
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

bool InplaceEditor::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        if (handlesKey(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        return QWidget::event(event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) {
            keyPressEvent(keyEvent);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void InplaceEditor::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = keyModifiers(event);
    bool handled = true;
    if (passesToRow(key, modifiers))
        m_grid->rowKey(key, modifiers);
    else
        handled = editKey(key, modifiers);
    const QString typed = typedText(event);
    for (char32_t character : typed.toUcs4())
        typeCharacter(character);
    event->setAccepted(handled || !typed.isEmpty());
}

void InplaceEditor::inputMethodEvent(QInputMethodEvent *event)
{
    for (char32_t character : event->commitString().toUcs4())
        typeCharacter(character);
    event->accept();
}

bool InplaceEditor::handlesKey(const QKeyEvent *event) const
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = keyModifiers(event);
    if (passesToRow(key, modifiers) || !typedText(event).isEmpty())
        return true;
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

bool InplaceEditor::passesToRow(int key, Qt::KeyboardModifiers modifiers) const
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool caretOnly = !hasSelectedText();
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
        return ctrl || isWhollySelected() || (caretOnly && cursorPosition() == 0);
    case Qt::Key_Right:
    case Qt::Key_End:
        return ctrl || isWhollySelected() || (caretOnly && cursorPosition() == text().size());
    case Qt::Key_Insert:
        return modifiers == Qt::NoModifier;
    default:
        return false;
    }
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

void InplaceEditor::typeCharacter(char32_t character)
{
    const char key = m_grid->filterKey(toWindows1251(character));
    if (key != 0)
        actOnCharacter(key);
}

// Tab and Esc have done their work as keys; as characters they never reach the text.
void InplaceEditor::actOnCharacter(char key)
{
    switch (key) {
    case Enter: toggleSelection(); return;
    case Backspace: backspace(); return;
    case CtrlA: selectAll(); return;
    case CtrlC: copy(); return;
    case CtrlV: pasteText(); return;
    case CtrlX: cut(); return;
    case CtrlZ: undo(); return;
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
    if (!clip.isEmpty() || hasSelectedText())
        insert(asWindows1251(clip));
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

void InplaceEditor::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    const bool selected = hasSelectedText();
    menu.addAction(QStringLiteral("&Отменить"), this, &QLineEdit::undo)
        ->setEnabled(isUndoAvailable());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Вы&резать"), this, &QLineEdit::cut)->setEnabled(selected);
    menu.addAction(QStringLiteral("&Копировать"), this, &QLineEdit::copy)->setEnabled(selected);
    menu.addAction(QStringLiteral("Вст&авить"), this, &InplaceEditor::pasteText)
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(QStringLiteral("&Удалить"), this, &QLineEdit::del)->setEnabled(selected);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Выделить &все"), this, &QLineEdit::selectAll)
        ->setEnabled(!text().isEmpty() && !isWhollySelected());
    menu.exec(event->globalPos());
    event->accept();
}

void InplaceEditor::wheelEvent(QWheelEvent *event)
{
    event->accept();
}
