#pragma once

#include <QAbstractListModel>
#include <QList>

class QuizDocument;
class StreetGraph;

// The route of the task being edited, a row for each point: its place in the route, what the
// point is, and what is wrong with the step to it (a point not on the map, no street from the
// point before). Follows the document.
class RouteModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { NumberRole = Qt::UserRole, ProblemRole };

    RouteModel(QuizDocument &document, const StreetGraph &graph, QObject *parent = nullptr);

    int task() const { return m_task; }
    void setTask(int task);
    const QList<int> &route() const;
    // The steps no street joins directly, as "a → b".
    QStringList unjoinedSteps() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
    void routeShown(const QList<int> &route);

private:
    QString problem(int row) const;

    QuizDocument &m_doc;
    const StreetGraph &m_graph;
    int m_task = 1;
};
