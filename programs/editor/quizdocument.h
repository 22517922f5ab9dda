#pragma once

#include "quiztexts/quiztexts.h"

#include <QObject>
#include <QUndoStack>

// The quiz being edited. Every change is a command on one undo stack, and the quiz is modified
// exactly when that stack is not at its clean state. The views listen to the change signals.
class QuizDocument : public QObject
{
    Q_OBJECT

public:
    explicit QuizDocument(QObject *parent = nullptr);

    const QuizTexts &texts() const { return m_texts; }
    QUndoStack *undoStack() { return &m_stack; }
    bool isModified() const { return !m_stack.isClean(); }

    // A freshly read quiz: the history is emptied and the quiz counts as unmodified.
    void reset(const QuizTexts &texts);
    void markSaved() { m_stack.setClean(); }

    // task counts from 1; line is the hint line of the task, 1 to 4. Consecutive edits of the
    // same text undo as one step.
    void setQuestion(int task, const QString &text);
    void setHint(int task, int line, const QString &text);
    void setRoute(int task, const QList<int> &route, const QString &what);
    // Replaces the whole quiz as one undoable step (a recovered copy).
    void replaceAll(const QuizTexts &texts, const QString &what);

    // Used by the commands only.
    void apply(const QuizTexts &texts);
    void applyQuestion(int index, const QString &text); // index from 0, as the tables
    void applyHint(int index, const QString &text);
    void applyRoute(int index, const QList<int> &route);

signals:
    void questionChanged(int task);
    void hintChanged(int task, int line);
    void routeChanged(int task);
    void allChanged();

private:
    QuizTexts m_texts;
    QUndoStack m_stack;
};
