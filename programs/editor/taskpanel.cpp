/*
 * Edits a task's question and its hint lines in line fields, each with notes on what the pupil
 * will see. Typing goes through refuse, which may put the field back, and only an accepted edit is
 * written to the document. The document's change signals then call showQuestion or showHint, which
 * refresh field and notes from the document rather than from the field. Each Row ties a field to
 * its notes, its TextRefusal state and the last refusal message, and these messages are cleared
 * when another task is shown. The notes beside a field also become its accessible description.
 */
#include "editor/taskpanel.h"

#include "editor/notelabel.h"
#include "editor/quizdocument.h"

#include "design/layoutscale.h"
#include "design/windowdesign.h"
#include "text/mnemonics.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// A line of quiz text. Undo and redo belong to the quiz's history, not to the field's own.
class TextField : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    // Undo and Redo are ignored as shortcut overrides, and returning false lets the key reach the
    // window's shortcuts instead of the line edit's own undo; any other event goes to QLineEdit.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
                event->ignore();
                return false;
            }
        }
        return QLineEdit::event(event);
    }
};

namespace {

QString quote(const QString &text)
{
    return QStringLiteral("“%1”").arg(text);
}

// What a single "&" does to a text, or nothing when it has none.
QString ampersandNote(const QString &text)
{
    const MnemonicText parsed = parseMnemonics(text);
    // A text with no mnemonic markers gets no note.
    if (parsed.markers.isEmpty())
        return {};
    return TaskPanel::tr("A single “&” is not shown and underlines the next character: the pupil sees %1. "
                         "Write “&&” for one “&”.")
        .arg(quote(parsed.shown));
}

QString withRefusal(const QString &refusal, const QString &others)
{
    // Joins with a space only when both parts are present, so an empty part leaves no stray space.
    return refusal.isEmpty() || others.isEmpty() ? refusal + others : refusal + u' ' + others;
}

} // namespace

TaskPanel::TaskPanel(QuizDocument &document, QWidget *parent) : QWidget(parent), m_doc(document)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_textBox = buildTextBox();
    layout->addWidget(m_textBox);
    // Twice the layout's spacing sets the hint box apart from the text box.
    layout->addSpacing(layout->spacing() * 2);
    layout->addWidget(buildHintBox());

    connect(&m_doc, &QuizDocument::questionChanged, this, [this](int task) {
        // Changes to other tasks are ignored.
        if (task == m_task)
            showQuestion();
    });
    connect(&m_doc, &QuizDocument::hintChanged, this, [this](int task, int line) {
        if (task == m_task)
            showHint(line);
    });
    // setTask with the same task number redraws every field and keeps the refusal messages.
    connect(&m_doc, &QuizDocument::allChanged, this, [this] { setTask(m_task); });
}

QWidget *TaskPanel::buildTextBox()
{
    // A label rather than a titled box: a box and a field of the same name are read twice.
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    m_question.field = new TextField;
    m_question.field->setObjectName(QStringLiteral("taskText"));
    m_question.field->setAccessibleName(tr("Task text"));
    auto *title = new QLabel(tr("Task te&xt"));
    title->setBuddy(m_question.field);
    title->setAccessibleName(m_question.field->accessibleName());
    layout->addWidget(title);
    m_fit = new NoteLabel;
    m_fit->setObjectName(QStringLiteral("taskTextFit"));
    m_question.note = new NoteLabel;
    m_question.note->setObjectName(QStringLiteral("taskTextNote"));
    layout->addWidget(m_question.field);
    layout->addWidget(m_fit);
    layout->addWidget(m_question.note);
    m_fit->setReservedLines(1);
    m_question.note->setReservedLines(2);
    connect(m_question.field, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The document's question is the text as it stood before this edit, which the refusal
        // check compares against.
        if (!refuse(m_question, text, m_doc.texts().questions[m_task - 1]))
            m_doc.setQuestion(m_task, text);
    });
    return box;
}

QWidget *TaskPanel::buildHintBox()
{
    // A heading rather than a titled box, which would label every field a second time.
    auto *box = new QWidget;
    auto *layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(tr("Hint (four lines)"));
    layout->addWidget(title, 0, 0, 1, 3);
    for (int line = 1; line <= hintLinesPerTask; ++line) {
        Row &row = m_hints[std::size_t(line - 1)];
        row.field = new TextField;
        row.field->setObjectName(QStringLiteral("hintLine%1").arg(line));
        row.field->setAccessibleName(tr("Hint line %1").arg(line));
        row.count = new QLabel;
        // Wide enough for a count like "000 / 00", so the column keeps its width as the count
        // grows.
        row.count->setMinimumWidth(row.count->fontMetrics().horizontalAdvance(QStringLiteral("000 / 00")));
        row.note = new NoteLabel;
        row.note->setObjectName(QStringLiteral("hintNote%1").arg(line));
        row.note->setReservedLines(2);
        // The & makes the line's digit the label's mnemonic, which moves focus to its buddy field.
        auto *label = new QLabel(tr("&%1").arg(line));
        label->setBuddy(row.field);
        // The reader names a field by its label: the label says what the field's name says.
        label->setAccessibleName(row.field->accessibleName());
        layout->addWidget(label, 2 * line - 1, 0);
        layout->addWidget(row.field, 2 * line - 1, 1);
        layout->addWidget(row.count, 2 * line - 1, 2);
        layout->addWidget(row.note, 2 * line, 1, 1, 2);
        // row is captured by reference; it is an element of the member array m_hints, so it lives
        // as long as the panel.
        connect(row.field, &QLineEdit::textEdited, this, [this, line, &row](const QString &text) {
            if (!refuse(row, text, m_doc.texts().hint(m_task, line)))
                m_doc.setHint(m_task, line, text);
        });
    }
    auto *preview = new QPushButton(tr("Show the hint as the pupil sees it"));
    preview->setObjectName(QStringLiteral("hintPreview"));
    connect(preview, &QPushButton::clicked, this, &TaskPanel::previewRequested);
    // The preview button goes in the row below the last hint note.
    layout->addWidget(preview, 2 * hintLinesPerTask + 1, 1, 1, 2);
    return box;
}

void TaskPanel::setTask(int task)
{
    // A refusal message belongs to the task it happened in; showing the same task again keeps it.
    if (task != m_task) {
        m_question.refused.clear();
        for (Row &row : m_hints)
            row.refused.clear();
    }
    m_task = task;
    showQuestion();
    for (int line = 1; line <= hintLinesPerTask; ++line)
        showHint(line);
}

void TaskPanel::focusText()
{
    m_question.field->setFocus();
}

void TaskPanel::focusHint(int line)
{
    m_hints[std::size_t(std::clamp(line, 1, hintLinesPerTask) - 1)].field->setFocus();
}

void TaskPanel::showText(TextField *field, const QString &text)
{
    // An unchanged text is not set again, so the caret stays where the user left it.
    if (field->text() == text)
        return;
    const int cursor = field->cursorPosition();
    field->setText(text);
    // The caret keeps its place, pulled back to the end when the new text is shorter.
    field->setCursorPosition(std::min<int>(cursor, int(text.size())));
}

void TaskPanel::showQuestion()
{
    const QString text = m_doc.texts().questions[m_task - 1];
    showText(m_question.field, text);
    // The checker's measure: the pupil's own task label on the screens a quiz must fit.
    if (text.isEmpty())
        m_fit->setNote(tr("The task has no text: the pupil sees an empty task line."), NoteLabel::Warning);
    else if (const std::optional<TextOverflow> cut = overflowOnCommonScreens(WindowDesign::control("Label3"), text))
        m_fit->setNote(tr("Too wide at %1 dpi: %2 px where the task line shows %3 px, so the pupil does not see its end.")
                           .arg(cut->dpi)
                           .arg(qRound(cut->width))
                           .arg(cut->room),
                       NoteLabel::Warning);
    else
        m_fit->setNote(tr("Fits the pupil's task line at 96, 120 and 144 dpi."), NoteLabel::Remark);
    // The refusal message comes first and the & note after it, both as a warning.
    m_question.note->setNote(withRefusal(m_question.refused, ampersandNote(text)), NoteLabel::Warning);
    // The description starts with the fit note, and the question's own note follows it.
    describe(m_question, {m_fit->text()});
}

// What shows beside a field is also its accessible description, which a reader speaks after
// the field's name.
void TaskPanel::describe(const Row &row, QStringList parts)
{
    // An empty note adds nothing to the description.
    if (!row.note->text().isEmpty())
        parts << row.note->text();
    row.field->setAccessibleDescription(parts.join(u' '));
}

void TaskPanel::showHint(int line)
{
    Row &row = m_hints[std::size_t(line - 1)];
    const QString text = m_doc.texts().hint(m_task, line);
    showText(row.field, text);
    // hintLineCapacity is the most characters the pupil sees of a line; with 40, a 45-character
    // line shows "45 / 40" in bold and its note quotes the last 5 characters.
    const bool tooLong = text.size() > qsizetype(hintLineCapacity);
    row.count->setText(QStringLiteral("%1 / %2").arg(text.size()).arg(hintLineCapacity));
    row.count->setAccessibleName(tr("%1 of %2").arg(text.size()).arg(hintLineCapacity));
    QFont font = row.count->font();
    font.setBold(tooLong);
    row.count->setFont(font);
    QStringList notes;
    if (tooLong)
        notes << tr("Too long: the program keeps the first %1 characters, the pupil never sees “%2”.")
                     .arg(hintLineCapacity)
                     .arg(text.mid(qsizetype(hintLineCapacity)));
    if (const QString amp = ampersandNote(text); !amp.isEmpty())
        notes << amp;
    row.note->setNote(withRefusal(row.refused, notes.join(u' ')), NoteLabel::Warning);
    describe(row, {row.count->accessibleName()});
}

// A character Windows-1251 lacks is not typed: the field goes back to what it held, and the
// note says why and what to write instead.
bool TaskPanel::refuse(Row &row, const QString &text, const QString &before)
{
    // row.refusal keeps its own state between edits; it is given the text before (from the
    // document), the text after and the caret.
    const std::optional<TextRefusal::Refused> refused = row.refusal.check(before, text, row.field->cursorPosition());
    if (!refused)
        return false;
    // The field is put back to the text and caret given by refused, so the refused character never
    // reaches the document.
    row.field->setText(refused->text);
    row.field->setCursorPosition(refused->cursor);
    // A dropped space has no message: the field is reset silently and the earlier refusal note
    // stays.
    if (!refused->message.isEmpty()) {
        row.refused = refused->message;
        row.note->setNote(refused->message, NoteLabel::Warning);
        // The description starts as showQuestion or showHint would start it: with the fit note for
        // the question and with the count for a hint line.
        describe(row, {&row == &m_question ? m_fit->text() : row.count->accessibleName()});
        emit this->refused(refused->message);
    }
    // True tells the caller not to write the edit.
    return true;
}
