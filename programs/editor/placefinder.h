#pragma once

#include "mappoints/townguide.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class RouteMapView;

// Finds a place on the town map by what the teacher knows of it: a landmark, a street or a
// point's number, offered while she types. Choosing one centres the map on it and marks it; a
// street is marked whole and its points are listed in order, each of which can be chosen in
// turn. The town's landmarks are listed beside the search.
class PlaceFinder : public QWidget
{
    Q_OBJECT

public:
    PlaceFinder(const PointMap &map, RouteMapView *view, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QListWidget *results() const { return m_results; }
    QListWidget *streetPoints() const { return m_along; }
    QListWidget *landmarks() const { return m_landmarks; }
    QLabel *chosenText() const { return m_chosen; }
    // Puts the keyboard in the search field with its text selected.
    void startSearch();

private:
    void search(const QString &text);
    void choose(QListWidgetItem *item);
    void choosePoint(int point);
    void chooseStreet(const QString &street);
    QListWidgetItem *pointItem(int point, QListWidget *list) const;

    TownGuide m_guide;
    RouteMapView *m_view;
    QLineEdit *m_search = nullptr;
    QListWidget *m_results = nullptr;
    QLabel *m_chosen = nullptr;
    QListWidget *m_along = nullptr;
    QListWidget *m_landmarks = nullptr;
};
