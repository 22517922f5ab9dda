/*
 * Keeps the checker's findings for the quiz being edited. Each change to a question, hint, route
 * or the whole document restarts a short single-shot timer, and when the timer fires check()
 * rebuilds every row inside a model reset and then emits checked(). Rows begin with the characters
 * Windows-1251 cannot hold, followed by the problems the quiz checker reports on the encoded texts
 * against the street graph's map. An empty result becomes one row saying the quiz passes. Each row
 * keeps its place, so a view can lead to it through place() or the part, task and index roles.
 */
#include "editor/findingsmodel.h"

#include "editor/quizdocument.h"
#include "editor/textrefusal.h"

#include "mappoints/streetgraph.h"

namespace {

// Long enough that typing does not check after every key, short enough to feel immediate.
constexpr int checkDelayMs = 250;

} // namespace

FindingsModel::FindingsModel(const QuizDocument &document, const StreetGraph &graph, QObject *parent)
    : QAbstractListModel(parent), m_doc(document), m_graph(graph)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(checkDelayMs);
    connect(&m_delay, &QTimer::timeout, this, &FindingsModel::check);
    // Every change restarts the timer rather than queueing a check, so a burst of typing yields a
    // single check 250 ms after the last key.
    const auto later = [this] { m_delay.start(); };
    connect(&document, &QuizDocument::questionChanged, this, later);
    connect(&document, &QuizDocument::hintChanged, this, later);
    connect(&document, &QuizDocument::routeChanged, this, later);
    connect(&document, &QuizDocument::allChanged, this, later);
}

// WholeQuiz gives an empty name, and check() then shows the message without a prefix. A route
// index of 0 means the route as a whole: {Route, 3, 0} reads "Task 3, route" while {Route, 3, 2}
// reads "Task 3, route point 2".
QString FindingsModel::placeName(const QuizPlace &place)
{
    switch (place.part) {
    case QuizPlace::TaskText:
        return tr("Task %1, text").arg(place.task);
    case QuizPlace::HintLine:
        return tr("Task %1, hint line %2").arg(place.task).arg(place.index);
    case QuizPlace::Route:
        return place.index ? tr("Task %1, route point %2").arg(place.task).arg(place.index) : tr("Task %1, route").arg(place.task);
    case QuizPlace::WholeQuiz:
        break;
    }
    return {};
}

// Saving refuses these, so they come first; the checker sees them as "?".
QList<FindingsModel::Finding> FindingsModel::lackingCharacters() const
{
    QList<Finding> found;
    const QuizTexts &t = m_doc.texts();
    const auto add = [&](const QString &text, QuizPlace place) {
        if (const QStringList l = charactersLacking(text); !l.isEmpty())
            found << Finding{tr("%1: characters Windows-1251 cannot hold, which must go before saving: %2")
                                 .arg(placeName(place), TextRefusal::nameLacking(l)),
                             place};
    };
    // Places number tasks and hint lines from 1, while questions is indexed from 0, hence k - 1.
    for (int k = 1; k <= taskCount; ++k) {
        add(t.questions[k - 1], {QuizPlace::TaskText, k, 0});
        for (int line = 1; line <= hintLinesPerTask; ++line)
            add(t.hint(k, line), {QuizPlace::HintLine, k, line});
    }
    return found;
}

void FindingsModel::check()
{
    // Stopping the timer makes a direct call stand in for a pending one, so no second check
    // follows it.
    m_delay.stop();
    // The list is replaced whole, so a reset is used rather than row insertions and removals.
    beginResetModel();
    m_findings = lackingCharacters();
    // The texts are encoded as saving would write them, so the checker sees the same bytes a saved
    // quiz would hold.
    const CheckReport report = checkQuizFiles(encodeQuiz(m_doc.texts()), &m_graph.map());
    for (const Problem &p : report.problems) {
        const QString where = placeName(p.place);
        m_findings << Finding{where.isEmpty() ? p.message : tr("%1: %2").arg(where, p.message), p.place};
    }
    // The "no problems" row has a default place, which leads nowhere.
    if (m_findings.isEmpty())
        m_findings << Finding{tr("No problems: the quiz passes the checker."), {}};
    endResetModel();
    emit checked();
}

QuizPlace FindingsModel::place(const QModelIndex &index) const
{
    // A row past the end, or an invalid index, gives a default QuizPlace rather than failing.
    return index.isValid() && index.row() < m_findings.size() ? m_findings[index.row()].place : QuizPlace();
}

int FindingsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_findings.size());
}

QVariant FindingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_findings.size())
        return {};
    const Finding &f = m_findings[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return f.text;
    case PartRole:
        return int(f.place.part);
    case TaskRole:
        return f.place.task;
    case IndexRole:
        return f.place.index;
    }
    return {};
}
