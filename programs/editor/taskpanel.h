#pragma once

#include "editor/textrefusal.h"

#include "quiz/quizdimensions.h"

#include <QWidget>

#include <array>

class NoteLabel;
class QLabel;
class QLineEdit;
class QuizDocument;
class TextField;

// The task's text and its four hint lines, each with what the pupil will see of it: whether the
// text fits the pupil's task line, how long a hint line is, a single "&", a refused character.
// Edits go to the document, one undoable step for each run of typing.
class TaskPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TaskPanel(QuizDocument &document, QWidget *parent = nullptr);

    void setTask(int task);
    // The task's text with its notes, for the window to lay out as wide as the map: the
    // whole sentence in view.
    QWidget *textBox() const { return m_textBox; }
    void focusText();
    void focusHint(int line);

signals:
    // A refused character, for the status line.
    void refused(const QString &message);
    void previewRequested();

private:
    struct Row
    {
        TextField *field = nullptr;
        QLabel *count = nullptr; // hint lines only
        NoteLabel *note = nullptr;
        TextRefusal refusal;
        QString refused; // the last refusal's message, told beside the other notes while the task is on show
    };

    QWidget *buildTextBox();
    QWidget *buildHintBox();
    void showQuestion();
    void showHint(int line);
    bool refuse(Row &row, const QString &text, const QString &before);
    static void showText(TextField *field, const QString &text);
    static void describe(const Row &row, QStringList parts);

    QuizDocument &m_doc;
    int m_task = 1;
    Row m_question;
    NoteLabel *m_fit = nullptr;
    QWidget *m_textBox = nullptr;
    std::array<Row, hintLinesPerTask> m_hints;
};
