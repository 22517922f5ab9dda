#pragma once

#include <QLineEdit>

class StringGrid;

// The borderless line editor that StringGrid lays over its current cell. It hands the row's
// movement keys to the grid and every typed character to the grid's key filter; the few
// editing keys it keeps act on the text directly. While another control has the focus it
// shows no caret or selection, and gets them back as they were when the focus returns.
class InplaceEditor : public QLineEdit
{
public:
    explicit InplaceEditor(StringGrid *grid);

    // Takes a cell's text with the whole of it selected.
    void placeText(const QString &text);
    bool isWhollySelected() const;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool passesToRow(int key, Qt::KeyboardModifiers modifiers) const;
    bool editKey(int key, Qt::KeyboardModifiers modifiers);
    bool handlesKey(const QKeyEvent *event) const;
    void typeCharacter(char32_t character);
    void actOnCharacter(char key);
    void moveCaret(int key, bool mark);
    void pasteText();
    void toggleSelection();
    void setSelectionState(int anchor, int cursor);

    StringGrid *m_grid;
    // While parked (focus elsewhere) the caret and selection live here instead of on screen.
    bool m_parked = false;
    int m_savedAnchor = 0;
    int m_savedCursor = 0;
};
