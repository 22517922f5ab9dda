#pragma once

#include <QLineEdit>

// The borderless line editor that StringGrid lays over its current cell. It only edits text:
// the row decides what a key does and hands it the editing keys it keeps and the characters
// its filter lets through. While another control has the focus it shows no caret or selection,
// and gets them back as they were when the focus returns.
class InplaceEditor : public QLineEdit
{
public:
    explicit InplaceEditor(QWidget *row);

    // Takes a cell's text with the whole of it selected.
    void placeText(const QString &text);
    bool isWhollySelected() const;

    // Acts on a key that edits the text (caret movement, Delete, the clipboard keys, F2); false
    // when it does nothing with it.
    bool editKey(int key, Qt::KeyboardModifiers modifiers);
    // Acts on one typed Windows-1251 character: Enter toggles the selection, Backspace and the
    // control codes of the clipboard commands edit, other control characters do nothing.
    void typeCharacter(char key);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void moveCaret(int key, bool mark);
    void pasteText();
    void toggleSelection();
    void setSelectionState(int anchor, int cursor);

    // While parked (focus elsewhere) the caret and selection live here instead of on screen.
    bool m_parked = false;
    int m_savedAnchor = 0;
    int m_savedCursor = 0;
};
