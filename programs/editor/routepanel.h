#pragma once

#include "quiz/quizdimensions.h"

#include <QList>
#include <QWidget>

class NoteLabel;
class QListView;
class QuizDocument;
class RouteModel;
class StreetGraph;

// The route of the task being edited as a list: points added by clicking the map (the crossings
// along a street filled in), removed, moved and renumbered by keys and buttons, each change an
// undoable step. A route never grows beyond routeLength points: such a change is refused and
// said so.
class RoutePanel : public QWidget
{
    Q_OBJECT

public:
    RoutePanel(QuizDocument &document, const StreetGraph &graph, QWidget *parent = nullptr);

    RouteModel *model() const { return m_model; }
    void setTask(int task);
    // The list takes the focus, and the point at index (from 0) becomes the current one; -1 keeps it.
    void focusStep(int index);

    void pointClicked(int number);
    void removeCurrent();
    void removeLast();
    void moveCurrent(int by);
    void changeCurrent();
    void insertAfterCurrent();
    void clear();

signals:
    // The current point of the list, for the map to show.
    void pointChosen(int number);
    void status(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int currentRow() const;
    void setCurrentRow(int row);
    bool setRoute(const QList<int> &route, const QString &what);
    bool refuseTooLong(qsizetype size);
    void removeStep(int index);
    void showNote();

    QuizDocument &m_doc;
    const StreetGraph &m_graph;
    RouteModel *m_model = nullptr;
    QListView *m_list = nullptr;
    NoteLabel *m_note = nullptr;
    int m_rowBeforeReset = -1;
};
