#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

class InplaceEditor;
class QKeyEvent;
class QLineEdit;

// One row of fixed-size text cells with an in-place line editor that, once shown, always lies
// on the current cell and holds exactly the current cell's text. The row owns the keyboard: every
// key for the row or its editor comes here first; movement keys move the current cell, and every
// typed character goes through OnKeyPress as one Windows-1251 byte before the editor, which only
// edits text, acts on it. While OnKeyPress is empty every character passes. Every cell has the
// same size, 35 x 24 pixels unless the owner gives it another. The row knows nothing of what
// its cells mean: its owner names them.
class StringGrid : public QFrame
{
    Q_OBJECT
public:
    static constexpr int DefaultColWidth = 35;
    static constexpr int DefaultRowHeight = 24;
    static constexpr int GridLineWidth = 1;
    // A cell's text starts this far in from the cell's left and top edges.
    static constexpr int TextInset = 2;

    explicit StringGrid(int colCount, QWidget *parent = nullptr);

    int colCount() const { return int(m_cells.size()); }
    QString cell(int col) const;
    void setCell(int col, const QString &text);
    int col() const;
    void setCol(int col);
    int anchorCol() const;
    int leftCol() const;
    QLineEdit *inplaceEditor() const;
    // Where cell col lies in the row, also when it is scrolled out of the visible part.
    QRect cellRect(int col) const;
    // Column width and row height, without the grid lines.
    QSize cellSize() const { return m_cellSize; }
    void setCellSize(QSize size);

    // What a screen reader calls cell col and how it describes it; "%1" in either stands for
    // the cell's number, counted from 1.
    void setCellNames(const QString &name, const QString &description);
    QString cellName(int col) const;
    QString cellDescription(int col) const;
    // Whether a screen reader was last told that the current cell has the focus rather than the
    // editor standing on it; only that one of the two reads as focused while the row has it.
    bool cellHasReadersFocus() const { return m_cellHasReadersFocus; }

    std::function<void(QObject *sender, char &key)> OnKeyPress;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool keyEvent(QEvent *event);
    bool takesKey(const QKeyEvent *event) const;
    bool keyPress(QKeyEvent *event);
    bool passesToRow(int key, Qt::KeyboardModifiers modifiers) const;
    void rowKey(int key, Qt::KeyboardModifiers modifiers);
    void typeCharacter(char32_t character);

    void moveTo(int col, bool moveAnchor);
    void ensureEditor();
    void placeEditor();
    void takeFocus(Qt::FocusReason reason);
    void scrollIntoView();
    void setLeftCol(int col);
    void updateCell(int col);
    void tellCurrentCell();

    int colPitch() const { return m_cellSize.width() + GridLineWidth; }
    QRect editorRect() const;
    int colAt(int x) const;
    int fullyVisibleCols() const;
    int maxLeftCol() const;
    bool isHighlighted(int col) const;
    void forwardToEditor(QMouseEvent *event);

    QSize m_cellSize{DefaultColWidth, DefaultRowHeight};
    QList<QString> m_cells;
    QString m_cellName;
    QString m_cellDescription;
    int m_col = 0;
    int m_anchor = 0;
    int m_leftCol = 0;
    InplaceEditor *m_editor = nullptr;
    bool m_pressInEditor = false;
    bool m_cellHasReadersFocus = false;
    const QEvent *m_passedOn = nullptr;
};
