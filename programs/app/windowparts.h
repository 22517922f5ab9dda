#pragma once

#include <QObject>

class MapGuide;
class StringGrid;
class QWidget;

// F6 and Shift+F6 anywhere in the window: the route row, then the first visible button in tab
// order, then the map (its guide), then the row again; Shift+F6 the other way round.
class WindowParts : public QObject
{
    Q_OBJECT

public:
    WindowParts(QWidget *window, StringGrid *row, MapGuide *map);

    enum Part { Row, Buttons, Map };
    Part partWithFocus() const;
    void move(bool forward);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool enter(Part part);

    QWidget *m_window;
    StringGrid *m_row;
    MapGuide *m_map;
};
