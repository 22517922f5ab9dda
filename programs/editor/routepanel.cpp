/*
 * Edits one task's route through a list view, buttons and keys, and turns map clicks into route
 * changes. Every edit builds a whole new route from the model's current one and passes it to
 * setRoute. setRoute refuses a route longer than routeLength; otherwise it writes the route to the
 * document as one named undo step. The document then signals, the model resets, and the panel
 * redraws its note and restores the row it saved just before the reset. pointChosen reports the
 * current point whenever the current index moves.
 */
#include "editor/routepanel.h"

#include "editor/notelabel.h"
#include "editor/quizdocument.h"
#include "editor/routemodel.h"

#include "mappoints/streetgraph.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

RoutePanel::RoutePanel(QuizDocument &document, const StreetGraph &graph, QWidget *parent)
    : QWidget(parent), m_doc(document), m_graph(graph), m_model(new RouteModel(document, graph, this))
{
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("routeList"));
    m_list->setModel(m_model);
    m_list->setAccessibleName(tr("Route"));
    m_list->setWordWrap(true);
    m_list->setToolTip(tr("Delete removes a point, Ctrl+Up and Ctrl+Down move it, F2 changes its number, "
                          "Insert adds a point after it"));
    // The filter sees the list's key presses before the view handles them; see eventFilter.
    m_list->installEventFilter(this);
    m_note = new NoteLabel;
    m_note->setObjectName(QStringLiteral("routeNote"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_note);
    auto *buttons = new QHBoxLayout;
    // Makes a button, gives it an accessible name, connects it to slot (a member function pointer
    // or a lambda) and adds it to the button row.
    const auto button = [&](const QString &text, auto slot) {
        auto *b = new QPushButton(text);
        b->setAccessibleName(text);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(tr("Remove"), &RoutePanel::removeCurrent);
    button(tr("Up"), [this] { moveCurrent(-1); });
    button(tr("Down"), [this] { moveCurrent(1); });
    button(tr("Clear"), &RoutePanel::clear);
    layout->addLayout(buttons);

    connect(m_list, &QListView::activated, this, &RoutePanel::changeCurrent);
    // A change of the route keeps the current row where it was, as far as the route still reaches.
    connect(m_model, &RouteModel::modelAboutToBeReset, this, [this] { m_rowBeforeReset = currentRow(); });
    // After the reset the note is redone and the saved row restored; setCurrentRow clamps it, so
    // removing the last point selects the new last one.
    connect(m_model, &RouteModel::modelReset, this, [this] {
        showNote();
        setCurrentRow(m_rowBeforeReset);
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        // An invalid index, as when an empty route is shown, emits nothing.
        if (current.isValid())
            emit pointChosen(current.data(RouteModel::NumberRole).toInt());
    });
    showNote();
}

void RoutePanel::setTask(int task)
{
    m_model->setTask(task);
}

int RoutePanel::currentRow() const
{
    // -1 stands for no current row; callers treat it as nothing to act on.
    return m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
}

void RoutePanel::setCurrentRow(int row)
{
    // A negative row or an empty route leaves the selection alone; a row past the end becomes the
    // last one, so row 7 in a route of 5 selects row 4.
    if (row >= 0 && m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1)));
}

void RoutePanel::focusStep(int index)
{
    m_list->setFocus();
    setCurrentRow(index);
}

void RoutePanel::showNote()
{
    // routeLength is the most points a route may hold.
    QString note = tr("%1 of %2 points.").arg(m_model->route().size()).arg(routeLength);
    const QStringList unjoined = m_model->unjoinedSteps();
    if (!unjoined.isEmpty())
        note += u' ' + tr("No street joins these steps directly (dashed red on the map): %1.").arg(unjoined.join(QStringLiteral(", ")));
    m_note->setNote(note, unjoined.isEmpty() ? NoteLabel::Remark : NoteLabel::Warning);
}

// True means the change is refused and the user has been told; the caller must then change
// nothing.
bool RoutePanel::refuseTooLong(qsizetype size)
{
    if (size <= routeLength)
        return false;
    QMessageBox::warning(this, tr("Route too long"),
                         tr("A route has at most %1 points; this change would make it %2. Nothing was changed.")
                             .arg(routeLength)
                             .arg(size));
    return true;
}

bool RoutePanel::setRoute(const QList<int> &route, const QString &what)
{
    if (refuseTooLong(route.size()))
        return false;
    // what becomes the name of the undo step.
    m_doc.setRoute(m_model->task(), route, what);
    return true;
}

void RoutePanel::pointClicked(int number)
{
    const int task = m_model->task();
    QList<int> route = m_model->route();
    const qsizetype at = route.indexOf(number);
    // A click on the start of a route of three points or more closes it into a loop.
    const bool closesLoop = at == 0 && route.size() >= 3 && route.last() != number;
    // A point already in the route is offered for removal rather than added twice, unless the
    // click closes a loop; any answer but Yes changes nothing.
    if (at >= 0 && !closesLoop) {
        const auto answer = QMessageBox::question(
            this, tr("Remove the point?"),
            tr("%1 is point %2 of the route of task %3. Remove it from the route?").arg(m_graph.describe(number)).arg(at + 1).arg(task));
        if (answer == QMessageBox::Yes)
            removeStep(int(at));
        return;
    }
    // An empty route starts at the clicked point; otherwise stepsTo gives the points from the
    // route's last point on to the clicked one. steps.size() - 1 counts the crossings before it:
    // three steps give "Add 42 and the 2 crossings before it".
    const QList<int> steps = route.isEmpty() ? QList<int>{number} : m_graph.stepsTo(route.last(), number);
    const QString what = closesLoop        ? tr("Close the loop back to point %1").arg(number)
        : steps.size() > 1 ? tr("Add %1 and the %n crossing(s) before it", nullptr, int(steps.size() - 1)).arg(number)
                           : tr("Add point %1").arg(number);
    // The status line lists the added points only when the change stood and more than one point
    // was added.
    if (!setRoute(route + steps, what) || steps.size() < 2)
        return;
    QStringList numbers;
    for (const int p : steps)
        numbers << QString::number(p);
    emit status(tr("Added along the street: %1").arg(numbers.join(QStringLiteral(", "))));
}

void RoutePanel::appendPoint(int number)
{
    setRoute(m_model->route() + QList<int>{number}, tr("Add point %1").arg(number));
}

void RoutePanel::removeStep(int index)
{
    QList<int> route = m_model->route();
    // An index out of range, including -1 for no current row, changes nothing.
    if (index < 0 || index >= route.size())
        return;
    const int number = route.takeAt(index);
    setRoute(route, tr("Remove point %1 from task %2").arg(number).arg(m_model->task()));
    // Selects the same place again, which now holds the point after the removed one, or the last
    // point when the removed one was last.
    setCurrentRow(index);
}

void RoutePanel::removeCurrent()
{
    removeStep(currentRow());
}

void RoutePanel::removeLast()
{
    // On an empty route this is removeStep(-1), which does nothing.
    removeStep(m_model->rowCount() - 1);
}

void RoutePanel::moveCurrent(int by)
{
    QList<int> route = m_model->route();
    const int index = currentRow();
    const int to = index + by;
    // A move past either end is ignored, so Up on the first row does nothing.
    if (index < 0 || index >= route.size() || to < 0 || to >= route.size())
        return;
    route.move(index, to);
    // After the move, route[to] is the moved point.
    setRoute(route, tr("Move point %1 of task %2").arg(route[to]).arg(m_model->task()));
    setCurrentRow(to);
}

void RoutePanel::changeCurrent()
{
    QList<int> route = m_model->route();
    const int index = currentRow();
    if (index < 0 || index >= route.size())
        return;
    bool ok = false;
    // The dialog starts at the current number and accepts 1 up to the largest int; Cancel leaves
    // the route as it was.
    const int number = QInputDialog::getInt(this, tr("Change the point"), tr("Number of the point on the map:"), route[index], 1,
                                            std::numeric_limits<int>::max(), 1, &ok);
    if (!ok)
        return;
    route[index] = number;
    // The undo step names the place in the route, counted from 1, not the old number.
    setRoute(route, tr("Change point %1 of task %2").arg(index + 1).arg(m_model->task()));
    setCurrentRow(index);
}

void RoutePanel::insertAfterCurrent()
{
    QList<int> route = m_model->route();
    // With no current row the new point goes after the last one; on an empty route index is -1, so
    // the point becomes the first.
    const int index = currentRow() < 0 ? int(route.size()) - 1 : currentRow();
    // The length is checked before the dialog, so the user is not asked for a number whose change
    // would be refused.
    if (refuseTooLong(route.size() + 1))
        return;
    bool ok = false;
    const int number = QInputDialog::getInt(this, tr("Add a point"), tr("Number of the point on the map:"), 1, 1,
                                            std::numeric_limits<int>::max(), 1, &ok);
    if (!ok)
        return;
    route.insert(index + 1, number);
    setRoute(route, tr("Add point %1").arg(number));
    setCurrentRow(index + 1);
}

void RoutePanel::clear()
{
    setRoute({}, tr("Clear the route of task %1").arg(m_model->task()));
}

bool RoutePanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the list are handled here; plain Up and Down break out and reach the
    // view, which moves the selection.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        switch (key->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            removeCurrent();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (!ctrl)
                break;
            moveCurrent(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        case Qt::Key_F2:
            changeCurrent();
            return true;
        case Qt::Key_Insert:
            insertAfterCurrent();
            return true;
        }
    }
    // Any event not handled above goes on to the base class.
    return QWidget::eventFilter(watched, event);
}
