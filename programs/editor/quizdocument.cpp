/*
 * Holds the quiz texts and routes and changes them only through commands pushed on m_stack. Each
 * public setter compares the new value with the current one and pushes a command. QUndoStack::push
 * runs that command's redo at once, and redo and undo call the matching apply method, which writes
 * the value and emits the signal for what changed. Successive edits of one question or hint merge
 * into one step; route edits and whole replacements stay separate steps.
 */
#include "editor/quizdocument.h"

#include <QUndoCommand>

namespace {

// These ids let QUndoStack try merging only a question edit into a question edit and a hint edit
// into a hint edit; RouteCommand and WholeCommand keep the default id of -1 and never merge.
enum CommandId { QuestionEdit = 1, HintEdit = 2 };

// One text of the quiz changed; typing into the same text merges into one step.
class TextCommand : public QUndoCommand
{
public:
    TextCommand(QuizDocument *doc, CommandId id, int index, QString before, QString after, const QString &what)
        : QUndoCommand(what), m_doc(doc), m_id(id), m_index(index), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    int id() const override { return m_id; }
    bool mergeWith(const QUndoCommand *other) override
    {
        // QUndoStack calls this only when both ids match, so other is a TextCommand of the same
        // kind; edits of another index stay separate steps, and a merged edit that ends where it
        // began is marked obsolete so the stack drops it.
        const auto *o = static_cast<const TextCommand *>(other);
        if (o->m_index != m_index)
            return false;
        m_after = o->m_after;
        setObsolete(m_after == m_before);
        return true;
    }
    void undo() override { set(m_before); }
    void redo() override { set(m_after); }

private:
    void set(const QString &text)
    {
        if (m_id == QuestionEdit)
            m_doc->applyQuestion(m_index, text);
        else
            m_doc->applyHint(m_index, text);
    }

    QuizDocument *m_doc;
    CommandId m_id;
    int m_index;
    QString m_before, m_after;
};

class RouteCommand : public QUndoCommand
{
public:
    RouteCommand(QuizDocument *doc, int task, QList<int> before, QList<int> after, const QString &what)
        : QUndoCommand(what), m_doc(doc), m_task(task), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    void undo() override { m_doc->applyRoute(m_task, m_before); }
    void redo() override { m_doc->applyRoute(m_task, m_after); }

private:
    QuizDocument *m_doc;
    int m_task;
    QList<int> m_before, m_after;
};

class WholeCommand : public QUndoCommand
{
public:
    WholeCommand(QuizDocument *doc, QuizTexts before, QuizTexts after, const QString &what)
        : QUndoCommand(what), m_doc(doc), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    void undo() override { m_doc->apply(m_before); }
    void redo() override { m_doc->apply(m_after); }

private:
    QuizDocument *m_doc;
    QuizTexts m_before, m_after;
};

} // namespace

QuizDocument::QuizDocument(QObject *parent) : QObject(parent) { }

void QuizDocument::reset(const QuizTexts &texts)
{
    // The old history goes first, so no earlier command can be undone onto the freshly read quiz;
    // setClean comes last so this state counts as unmodified.
    m_stack.clear();
    apply(texts);
    m_stack.setClean();
}

void QuizDocument::setQuestion(int task, const QString &text)
{
    const QString before = m_texts.questions.value(task - 1);
    if (before != text)
        m_stack.push(new TextCommand(this, QuestionEdit, task - 1, before, text, tr("Edit the text of task %1").arg(task)));
}

void QuizDocument::setHint(int task, int line, const QString &text)
{
    const int index = (task - 1) * hintLinesPerTask + line - 1;
    const QString before = m_texts.hints.value(index);
    if (before != text)
        m_stack.push(new TextCommand(this, HintEdit, index, before, text,
                                     tr("Edit hint line %1 of task %2").arg(line).arg(task)));
}

void QuizDocument::setRoute(int task, const QList<int> &route, const QString &what)
{
    const QList<int> before = m_texts.routes.value(task - 1);
    if (!sameRoute(before, route))
        m_stack.push(new RouteCommand(this, task - 1, before, route, what));
}

void QuizDocument::replaceAll(const QuizTexts &texts, const QString &what)
{
    if (texts != m_texts)
        m_stack.push(new WholeCommand(this, m_texts, texts, what));
}

void QuizDocument::apply(const QuizTexts &texts)
{
    m_texts = texts;
    emit allChanged();
}

void QuizDocument::applyQuestion(int index, const QString &text)
{
    m_texts.questions[index] = text;
    emit questionChanged(index + 1);
}

void QuizDocument::applyHint(int index, const QString &text)
{
    m_texts.hints[index] = text;
    emit hintChanged(index / hintLinesPerTask + 1, index % hintLinesPerTask + 1);
}

void QuizDocument::applyRoute(int index, const QList<int> &route)
{
    m_texts.routes[index] = route;
    emit routeChanged(index + 1);
}
