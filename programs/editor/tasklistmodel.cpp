/*
 * Lists the quiz's taskCount tasks, one row each, with row r showing task r + 1. Each row's text
 * is read from the document when asked. A question or route change repaints only that task's row,
 * and allChanged repaints every row.
 */
#include "editor/tasklistmodel.h"

#include "editor/quizdocument.h"

namespace {

// What fits the list at its usual width.
constexpr qsizetype shownLength = 40;

} // namespace

TaskListModel::TaskListModel(const QuizDocument &document, QObject *parent) : QAbstractListModel(parent), m_doc(document)
{
    // Tasks count from 1 and rows from 0, so a change to task 3 refreshes row 2.
    const auto changed = [this](int task) { emit dataChanged(index(task - 1), index(task - 1)); };
    connect(&document, &QuizDocument::questionChanged, this, changed);
    connect(&document, &QuizDocument::routeChanged, this, changed);
    connect(&document, &QuizDocument::allChanged, this, [this] { emit dataChanged(index(0), index(taskCount - 1)); });
}

int TaskListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : taskCount;
}

QString TaskListModel::text(int task, qsizetype length) const
{
    const QString question = m_doc.texts().questions[task - 1];
    const qsizetype points = m_doc.texts().routes[task - 1].size();
    // A length of -1 makes QString::left return the whole question; an empty question shows a
    // placeholder instead.
    return tr("%1. %2 (%n point(s))", nullptr, int(points)).arg(task).arg(question.isEmpty() ? tr("(no text)") : question.left(length));
}

QVariant TaskListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= taskCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The list shows at most shownLength characters of the question, while tooltips and screen
        // readers get all of it.
        return text(index.row() + 1, shownLength);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return text(index.row() + 1, -1);
    }
    return {};
}
