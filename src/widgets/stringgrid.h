#pragma once

#include <QFrame>
#include <QString>

#include <array>
#include <functional>

class QLineEdit;
class InplaceEditor;

// One row of ColCount fixed-size text cells with an in-place line editor that, once shown,
// always lies on the current cell and holds exactly the current cell's text. Every typed
// character goes through OnKeyPress as one Windows-1251 byte before the editor acts on it;
// while OnKeyPress is empty every character passes. Every cell has the same size, 35 × 24
// pixels unless the window gives it another.
class StringGrid : public QFrame
{
    Q_OBJECT
public:
    static constexpr int ColCount = 16;
    static constexpr int DefaultColWidth = 35;
    static constexpr int DefaultRowHeight = 24;
    static constexpr int GridLineWidth = 1;

    explicit StringGrid(QWidget *parent = nullptr);

    QString cell(int col) const;
    void setCell(int col, const QString &text);
    int col() const;
    void setCol(int col);
    int anchorCol() const;
    int leftCol() const;
    QLineEdit *inplaceEditor() const;
    // Column width and row height, without the grid lines.
    QSize cellSize() const { return m_cellSize; }
    void setCellSize(QSize size);
    QRect cellRect(int col) const;

    std::function<void(QObject *sender, char &key)> OnKeyPress;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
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
    friend class InplaceEditor;

    void rowKey(int key, Qt::KeyboardModifiers modifiers);
    char filterKey(char key);

    void moveTo(int col, bool moveAnchor);
    void ensureEditor();
    void placeEditor();
    void takeFocus(Qt::FocusReason reason);
    void scrollIntoView();
    void setLeftCol(int col);
    void updateCell(int col);

    int colPitch() const { return m_cellSize.width() + GridLineWidth; }
    QRect editorRect() const;
    int colAt(int x) const;
    int fullyVisibleCols() const;
    int maxLeftCol() const;
    bool isHighlighted(int col) const;
    void forwardToEditor(QMouseEvent *event);

    QSize m_cellSize{DefaultColWidth, DefaultRowHeight};
    std::array<QString, ColCount> m_cells;
    int m_col = 0;
    int m_anchor = 0;
    int m_leftCol = 0;
    InplaceEditor *m_editor = nullptr;
    bool m_forwarding = false;
    bool m_pressInEditor = false;
};
