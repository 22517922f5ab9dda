/*
 * Presents one task's route from the document as a list model, with a row for each point number,
 * and reports what is wrong with each row by checking it against the street graph. route() reads
 * routes[m_task - 1] from the document on every call, so the model keeps no copy of the route.
 * Both setTask and a matching document change reset the whole model and then emit routeShown with
 * the route now shown, so listeners hear of it only after views have reset.
 */
#include "editor/routemodel.h"

#include "editor/quizdocument.h"

#include "mappoints/streetgraph.h"

#include <QApplication>
#include <QStyle>

RouteModel::RouteModel(QuizDocument &document, const StreetGraph &graph, QObject *parent)
    : QAbstractListModel(parent), m_doc(document), m_graph(graph)
{
    // Resets the whole model and then emits; because routeShown comes after endResetModel, row
    // counts already match the new route when listeners act.
    const auto reset = [this] {
        beginResetModel();
        endResetModel();
        emit routeShown(route());
    };
    connect(&m_doc, &QuizDocument::routeChanged, this, [this, reset](int task) {
        // A change to another task's route leaves this model alone.
        if (task == m_task)
            reset();
    });
    connect(&m_doc, &QuizDocument::allChanged, this, reset);
}

void RouteModel::setTask(int task)
{
    beginResetModel();
    m_task = task;
    endResetModel();
    emit routeShown(route());
}

const QList<int> &RouteModel::route() const
{
    // Tasks are numbered from 1, so task 3 reads routes[2]; task must lie within the document's
    // routes, since there is no bounds check.
    return m_doc.texts().routes[m_task - 1];
}

int RouteModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(route().size());
}

QString RouteModel::problem(int row) const
{
    const QList<int> &r = route();
    const PointMap &map = m_graph.map();
    // A point missing from the map is reported first, and the street check is then skipped for
    // that row.
    if (!map.points.contains(r[row]))
        return tr(" — not on the map");
    // The step from the point before is judged only when that point is on the map, so a missing
    // point is blamed once, on its own row. For example, route 5, 9 with both points mapped but
    // not joined gives row 1 the text " — no street from 5".
    if (row > 0 && map.points.contains(r[row - 1]) && !m_graph.joined(r[row - 1], r[row]))
        return tr(" — no street from %1").arg(r[row - 1]);
    return {};
}

QVariant RouteModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return tr("%1. %2").arg(row + 1).arg(m_graph.describe(route()[row])) + problem(row);
    case Qt::DecorationRole:
        return problem(row).isEmpty() ? QVariant() : QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case NumberRole:
        return route()[row];
    case ProblemRole:
        return !problem(row).isEmpty();
    }
    return {};
}

QStringList RouteModel::unjoinedSteps() const
{
    QStringList steps;
    const QList<int> &r = route();
    const PointMap &map = m_graph.map();
    // Starts at 1 so each point is paired with the one before it; pairs with an unmapped end are
    // left to problem() and are not listed.
    for (qsizetype i = 1; i < r.size(); ++i)
        if (map.points.contains(r[i]) && map.points.contains(r[i - 1]) && !m_graph.joined(r[i - 1], r[i]))
            steps << tr("%1 → %2").arg(r[i - 1]).arg(r[i]);
    return steps;
}
