#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;

// Keeps controls at the distances to the edges of their parent's client area that they had when
// record() was called. `AllSides` controls keep all four distances and grow or shrink (down to
// size 0); `RightBottom` controls keep their size and move with the bottom-right corner, past the
// left and top edges if need be. A control that changes its own size meanwhile (a label taking a
// new caption keeps its left edge) goes on moving by as much as the client area changes.
class AnchorLayout : public QObject
{
    Q_OBJECT

public:
    enum Anchors { AllSides, RightBottom };

    explicit AnchorLayout(QWidget *parent);

    void addControl(QWidget *control, Anchors anchors);
    void record();
    void apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        QPointer<QWidget> control;
        Anchors anchors;
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    QWidget *m_parent;
    QList<Entry> m_entries;
    QSize m_lastSize;
    bool m_recorded = false;
};
