#include "editor/editorwindow.h"

#include "editor/placefinder.h"
#include "editor/routemapview.h"
#include "editor/textrefusal.h"

#include "text/cp1251.h"
#include "design/layoutscale.h"
#include "widgets/messagedialog.h"
#include "text/mnemonics.h"
#include "quiz/quizrules.h"
#include "mappoints/routedrawing.h"
#include "quizcheck/quizcheck.h"
#include "design/windowdesign.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

// A line of quiz text. Undo and redo belong to the quiz's history, not to the field's own.
class TextField : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    TextRefusal refusal;

protected:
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

constexpr int checkDelayMs = 250;
constexpr int recoveryIntervalMs = 60 * 1000;

enum ProblemRole { TaskRole = Qt::UserRole, PlaceRole, IndexRole };
enum Place { QuestionPlace, HintPlace, RoutePlace, QuizPlace };

QString quote(const QString &text)
{
    return QStringLiteral("“%1”").arg(text);
}

void setNote(QLabel *label, const QString &text, bool warning)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
    label->setStyleSheet(warning ? QStringLiteral("color: #b00000;") : QString());
}

// What a single "&" does to a text, or nothing when it has none.
QString ampersandNote(const QString &text)
{
    const MnemonicText parsed = parseMnemonics(text);
    if (parsed.markers.isEmpty())
        return {};
    return EditorWindow::tr("A single “&” is not shown and underlines the next character: the pupil sees %1. "
                            "Write “&&” for one “&”.")
        .arg(quote(parsed.shown));
}

// A refusal's message stays beside the field's other notes while its task is on show.
QString withRefusal(const QLabel *note, const QString &others)
{
    const QString refusal = note->property("refusal").toString();
    return refusal.isEmpty() || others.isEmpty() ? refusal + others : refusal + u' ' + others;
}

QString programBeside(const QString &name)
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    return QFileInfo(beside).isExecutable() ? beside : QString();
}

} // namespace

EditorWindow::EditorWindow(const EditorMap &map, const QString &recoveryFolder, QWidget *parent)
    : QMainWindow(parent), m_editorMap(map), m_graph(map.points), m_recovery(recoveryFolder)
{
    setObjectName(QStringLiteral("EditorWindow"));
    m_map = new RouteMapView(map.picture, m_graph);
    m_tasks = new QListWidget;
    m_tasks->setAccessibleName(tr("Tasks"));
    for (int k = 1; k <= taskCount; ++k)
        m_tasks->addItem(QString());
    m_tasks->setMinimumWidth(160);

    m_notice = new QLabel;
    m_notice->setWordWrap(true);
    m_notice->setFrameShape(QFrame::StyledPanel);
    m_notice->setStyleSheet(QStringLiteral("background: #fff6c8; padding: 4px;"));
    m_notice->setAccessibleName(tr("Notice about the files"));
    m_notice->hide();

    m_problems = new QListWidget;
    m_problems->setAccessibleName(tr("Problems"));
    m_problems->setWordWrap(true);

    auto *centre = new QSplitter(Qt::Horizontal);
    centre->addWidget(m_tasks);
    centre->addWidget(m_map);
    centre->addWidget(buildTaskPanel());
    centre->setStretchFactor(1, 3);
    auto *problemsBox = new QGroupBox(tr("Problems the checker finds"));
    auto *problemsLayout = new QVBoxLayout(problemsBox);
    problemsLayout->addWidget(m_problems);
    auto *vertical = new QSplitter(Qt::Vertical);
    vertical->addWidget(centre);
    vertical->addWidget(problemsBox);
    vertical->setStretchFactor(0, 5);
    vertical->setStretchFactor(1, 1);
    vertical->setSizes({640, 120});
    auto *main = new QWidget;
    auto *mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(4, 4, 4, 4);
    mainLayout->addWidget(m_notice);
    mainLayout->addWidget(vertical, 1);
    setCentralWidget(main);

    buildActions();

    connect(m_tasks, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            setTask(row + 1);
    });
    connect(m_map, &RouteMapView::pointClicked, this, &EditorWindow::pointClicked);
    connect(m_problems, &QListWidget::itemActivated, this, &EditorWindow::problemActivated);
    connect(m_problems, &QListWidget::itemClicked, this, &EditorWindow::problemActivated);
    connect(&m_doc, &QuizDocument::questionChanged, this, [this](int task) {
        updateTaskItem(task);
        if (task == m_task)
            showQuestion();
        scheduleCheck();
    });
    connect(&m_doc, &QuizDocument::hintChanged, this, [this](int task, int line) {
        if (task == m_task)
            showHint(line);
        scheduleCheck();
    });
    connect(&m_doc, &QuizDocument::routeChanged, this, [this](int task) {
        updateTaskItem(task);
        if (task == m_task)
            showRoute();
        scheduleCheck();
    });
    connect(&m_doc, &QuizDocument::allChanged, this, [this] {
        for (int k = 1; k <= taskCount; ++k)
            updateTaskItem(k);
        showTask();
        scheduleCheck();
    });
    connect(m_doc.undoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::updateTitle);
    connect(m_doc.undoStack(), &QUndoStack::indexChanged, this, [this] { m_recoveryDue = true; });

    m_checkTimer.setSingleShot(true);
    m_checkTimer.setInterval(checkDelayMs);
    connect(&m_checkTimer, &QTimer::timeout, this, &EditorWindow::checkNow);
    m_recoveryTimer.setInterval(recoveryIntervalMs);
    connect(&m_recoveryTimer, &QTimer::timeout, this, [this] {
        if (m_recoveryDue)
            writeRecoveryNow();
    });
    m_recoveryTimer.start();

    askFolder = [this] {
        return QFileDialog::getExistingDirectory(this, tr("Folder for the quiz (its files go into mapo inside it)"));
    };
    // Most of the screen: the map is what the teacher works on.
    const QRect screen = this->screen()->availableGeometry();
    resize(std::min(1600, screen.width() * 9 / 10), std::min(1000, screen.height() * 9 / 10));
}

EditorWindow::~EditorWindow()
{
    // The stack tells its last clean state while it is destroyed, after this window's members.
    disconnect(m_doc.undoStack(), nullptr, this, nullptr);
}

QLineEdit *EditorWindow::questionField() const
{
    return m_question;
}

QLineEdit *EditorWindow::hintField(int line) const
{
    return m_hints[std::size_t(line - 1)];
}

QWidget *EditorWindow::buildTaskPanel()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);

    auto *textBox = new QGroupBox(tr("Task text"));
    auto *textLayout = new QVBoxLayout(textBox);
    m_question = new TextField;
    m_question->setAccessibleName(tr("Task text"));
    m_questionWidth = new QLabel;
    m_questionWidth->setWordWrap(true);
    m_questionNote = new QLabel;
    m_questionNote->setWordWrap(true);
    m_questionNote->hide();
    textLayout->addWidget(m_question);
    textLayout->addWidget(m_questionWidth);
    textLayout->addWidget(m_questionNote);
    connect(m_question, &QLineEdit::textEdited, this, &EditorWindow::questionEdited);
    layout->addWidget(textBox);

    auto *hintBox = new QGroupBox(tr("Hint (four lines)"));
    auto *hintLayout = new QGridLayout(hintBox);
    for (int line = 1; line <= hintLinesPerTask; ++line) {
        const std::size_t i = std::size_t(line - 1);
        m_hints[i] = new TextField;
        m_hints[i]->setAccessibleName(tr("Hint line %1").arg(line));
        m_hintCounts[i] = new QLabel;
        m_hintCounts[i]->setMinimumWidth(m_hintCounts[i]->fontMetrics().horizontalAdvance(QStringLiteral("000 / 00")));
        m_hintNotes[i] = new QLabel;
        m_hintNotes[i]->setWordWrap(true);
        m_hintNotes[i]->hide();
        auto *label = new QLabel(tr("&%1").arg(line));
        label->setBuddy(m_hints[i]);
        hintLayout->addWidget(label, 2 * line - 2, 0);
        hintLayout->addWidget(m_hints[i], 2 * line - 2, 1);
        hintLayout->addWidget(m_hintCounts[i], 2 * line - 2, 2);
        hintLayout->addWidget(m_hintNotes[i], 2 * line - 1, 1, 1, 2);
        connect(m_hints[i], &QLineEdit::textEdited, this, [this, line](const QString &text) { hintEdited(line, text); });
    }
    auto *preview = new QPushButton(tr("Show the hint as the pupil sees it"));
    preview->setObjectName(QStringLiteral("hintPreview"));
    connect(preview, &QPushButton::clicked, this, &EditorWindow::previewHint);
    hintLayout->addWidget(preview, 2 * hintLinesPerTask, 1, 1, 2);
    layout->addWidget(hintBox);

    auto *routeBox = new QGroupBox(tr("Route: click the points on the map"));
    auto *routeLayout = new QVBoxLayout(routeBox);
    m_routeList = new QListWidget;
    m_routeList->setAccessibleName(tr("Route"));
    m_routeList->setWordWrap(true);
    m_routeList->setToolTip(tr("Delete removes a point, Ctrl+Up and Ctrl+Down move it, F2 changes its number, "
                               "Insert adds a point after it"));
    m_routeList->installEventFilter(this);
    connect(m_routeList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < m_doc.texts().routes[m_task - 1].size())
            m_map->showPoint(m_doc.texts().routes[m_task - 1][row]);
    });
    connect(m_routeList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { editRouteStep(m_routeList->row(item), false); });
    m_routeNote = new QLabel;
    m_routeNote->setWordWrap(true);
    routeLayout->addWidget(m_routeList);
    routeLayout->addWidget(m_routeNote);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &text, auto slot) {
        auto *b = new QPushButton(text);
        b->setAccessibleName(text);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(tr("Remove"), [this] { removeRouteStep(m_routeList->currentRow()); });
    button(tr("Up"), [this] { moveRouteStep(m_routeList->currentRow(), -1); });
    button(tr("Down"), [this] { moveRouteStep(m_routeList->currentRow(), 1); });
    button(tr("Clear"), [this] { setRoute({}, tr("Clear the route of task %1").arg(m_task)); });
    routeLayout->addLayout(buttons);
    layout->addWidget(routeBox, 1);

    auto *scroll = new QScrollArea;
    scroll->setWidget(panel);
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(380);
    return scroll;
}

void EditorWindow::buildActions()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    QAction *newQuiz = file->addAction(tr("&New quiz from the bundled one"), this, [this] { newFromBundled(); });
    newQuiz->setShortcut(QKeySequence::New);
    QAction *open = file->addAction(tr("&Open quiz folder…"), this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, tr("Open quiz folder (the folder holding mapo)"), m_folder);
        if (!dir.isEmpty())
            openFolder(dir);
    });
    open->setShortcut(QKeySequence::Open);
    QAction *saveAction = file->addAction(tr("&Save"), this, [this] { save(); });
    saveAction->setShortcut(QKeySequence::Save);
    QAction *saveAs = file->addAction(tr("Save &in another folder…"), this, [this] {
        const QString dir = askFolder();
        if (!dir.isEmpty())
            saveInto(dir);
    });
    saveAs->setShortcut(QKeySequence::SaveAs);
    file->addSeparator();
    QAction *run = file->addAction(tr("&Run the quiz"), this, &EditorWindow::runQuiz);
    run->setShortcut(Qt::Key_F5);
    file->addSeparator();
    QAction *print = file->addAction(tr("&Print worksheets and answer key…"), this, &EditorWindow::printDialog);
    print->setShortcut(QKeySequence::Print);
    QAction *pdf = file->addAction(tr("&Export worksheets and answer key as PDF…"), this, &EditorWindow::exportPdf);
    pdf->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    file->addSeparator();
    QAction *quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    QAction *undo = m_doc.undoStack()->createUndoAction(this, tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_doc.undoStack()->createRedoAction(this, tr("&Redo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    QAction *removeLast = edit->addAction(tr("Remove the &last point of the route"), this, [this] {
        removeRouteStep(int(m_doc.texts().routes[m_task - 1].size()) - 1);
    });
    removeLast->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace));
    // The route list's own keys, also from anywhere in the window.
    const auto routeAction = [&](const QString &text, QKeySequence key, auto slot) {
        QAction *a = edit->addAction(text, this, slot);
        a->setShortcut(key);
    };
    routeAction(tr("Remove the selected route &point"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                [this] { removeRouteStep(m_routeList->currentRow()); });
    routeAction(tr("Move the route point &up"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up),
                [this] { moveRouteStep(m_routeList->currentRow(), -1); });
    routeAction(tr("Move the route point &down"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down),
                [this] { moveRouteStep(m_routeList->currentRow(), 1); });
    routeAction(tr("&Change the number of the route point…"), QKeySequence(Qt::CTRL | Qt::Key_F2),
                [this] { editRouteStep(m_routeList->currentRow(), false); });
    routeAction(tr("&Add a route point by its number…"), QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] {
        editRouteStep(m_routeList->currentRow() < 0 ? m_routeList->count() - 1 : m_routeList->currentRow(), true);
    });
    routeAction(tr("C&lear the route"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete),
                [this] { setRoute({}, tr("Clear the route of task %1").arg(m_task)); });

    QMenu *task = menuBar()->addMenu(tr("&Task"));
    QAction *previous = task->addAction(tr("&Previous task"), this, [this] { setTask(std::max(1, m_task - 1)); });
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    QAction *next = task->addAction(tr("&Next task"), this, [this] { setTask(std::min(taskCount, m_task + 1)); });
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    QAction *text = task->addAction(tr("Edit the task &text"), this, [this] { m_question->setFocus(); });
    text->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    QAction *route = task->addAction(tr("Edit the &route list"), this, [this] { m_routeList->setFocus(); });
    route->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    QAction *problems = task->addAction(tr("Go to the p&roblems"), this, [this] { m_problems->setFocus(); });
    problems->setShortcut(Qt::Key_F6); // Ctrl+E ends the line in a text field
    QAction *hint = task->addAction(tr("Show the &hint as the pupil sees it"), this, &EditorWindow::previewHint);
    hint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));

    QMenu *view = menuBar()->addMenu(tr("&View"));
    QAction *fit = view->addAction(tr("&Fit the window"), m_map, &RouteMapView::fitToWindow);
    fit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    const std::pair<int, Qt::Key> steps[] = {{50, Qt::Key_5}, {100, Qt::Key_1}, {200, Qt::Key_2}};
    for (const auto &[percent, key] : steps) {
        QAction *a = view->addAction(tr("%1 %").arg(percent), this, [this, percent = percent] { m_map->setZoom(percent / 100.0); });
        a->setShortcut(QKeySequence(Qt::CTRL | key));
    }
    QAction *in = view->addAction(tr("Zoom &in"), this, [this] { m_map->setZoom(m_map->zoom() * 1.25); });
    in->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction *out = view->addAction(tr("Zoom &out"), this, [this] { m_map->setZoom(m_map->zoom() / 1.25); });
    out->setShortcut(QKeySequence::ZoomOut);
    QAction *mapFocus = view->addAction(tr("&Map (arrow keys pan)"), this, [this] { m_map->setFocus(); });
    mapFocus->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    view->addSeparator();
    auto *finder = new PlaceFinder(m_graph.map(), m_map);
    auto *finderDock = new QDockWidget(tr("Find a place"), this);
    finderDock->setObjectName(QStringLiteral("PlaceFinderDock"));
    finderDock->setWidget(finder);
    addDockWidget(Qt::LeftDockWidgetArea, finderDock);
    finderDock->hide(); // the map's room until she looks for a place
    QAction *find = view->addAction(tr("&Find a place…"), this, [finder, finderDock] {
        finderDock->show();
        finder->startSearch();
    });
    find->setShortcut(QKeySequence::Find);

    QToolBar *bar = addToolBar(tr("Main"));
    bar->setObjectName(QStringLiteral("MainToolBar"));
    bar->addAction(saveAction);
    bar->addAction(undo);
    bar->addAction(redo);
    bar->addSeparator();
    bar->addAction(fit);
    bar->addSeparator();
    bar->addAction(run);
}

void EditorWindow::updateTitle()
{
    const QString where = m_folder.isEmpty() ? tr("new quiz") : QDir::toNativeSeparators(m_folder);
    // The application's display name, "Talvira quiz editor", follows.
    setWindowTitle(where + QStringLiteral("[*]"));
    setWindowModified(m_doc.isModified());
}

void EditorWindow::setTask(int task)
{
    if (task < 1 || task > taskCount)
        return;
    const bool other = task != m_task || !sameRoute(m_map->route(), m_doc.texts().routes[task - 1]);
    if (task != m_task)
        for (QLabel *note : {m_questionNote, m_hintNotes[0], m_hintNotes[1], m_hintNotes[2], m_hintNotes[3]})
            note->setProperty("refusal", QString());
    m_task = task;
    if (m_tasks->currentRow() != task - 1)
        m_tasks->setCurrentRow(task - 1);
    showTask();
    if (other)
        m_map->centreOnRoute();
}

void EditorWindow::showTask()
{
    showQuestion();
    for (int line = 1; line <= hintLinesPerTask; ++line)
        showHint(line);
    showRoute();
}

void EditorWindow::updateTaskItem(int task)
{
    const QString text = m_doc.texts().questions[task - 1];
    const qsizetype points = m_doc.texts().routes[task - 1].size();
    m_tasks->item(task - 1)->setText(tr("%1. %2 (%n point(s))", nullptr, int(points))
                                         .arg(task)
                                         .arg(text.isEmpty() ? tr("(no text)") : text.left(40)));
}

void EditorWindow::showQuestion()
{
    const QString text = m_doc.texts().questions[m_task - 1];
    if (m_question->text() != text) {
        const int cursor = m_question->cursorPosition();
        m_question->setText(text);
        m_question->setCursorPosition(std::min<int>(cursor, int(text.size())));
    }
    // The checker's measure: the pupil's own task label on the screens a quiz must fit.
    if (text.isEmpty())
        setNote(m_questionWidth, tr("The task has no text: the pupil sees an empty task line."), true);
    else if (const std::optional<TextOverflow> cut = overflowOnCommonScreens(WindowDesign::control("Label3"), text))
        setNote(m_questionWidth,
                tr("Too wide at %1 dpi: %2 px where the task line shows %3 px, so the pupil does not see its end.")
                    .arg(cut->dpi)
                    .arg(qRound(cut->width))
                    .arg(cut->room),
                true);
    else
        setNote(m_questionWidth, tr("Fits the pupil's task line at 96, 120 and 144 dpi."), false);
    setNote(m_questionNote, withRefusal(m_questionNote, ampersandNote(text)), true);
}

void EditorWindow::showHint(int line)
{
    const std::size_t i = std::size_t(line - 1);
    const QString text = m_doc.texts().hint(m_task, line);
    if (m_hints[i]->text() != text) {
        const int cursor = m_hints[i]->cursorPosition();
        m_hints[i]->setText(text);
        m_hints[i]->setCursorPosition(std::min<int>(cursor, int(text.size())));
    }
    const bool tooLong = text.size() > qsizetype(hintLineCapacity);
    m_hintCounts[i]->setText(QStringLiteral("%1 / %2").arg(text.size()).arg(hintLineCapacity));
    m_hintCounts[i]->setStyleSheet(tooLong ? QStringLiteral("color: #b00000; font-weight: bold;") : QString());
    QStringList notes;
    if (tooLong)
        notes << tr("Too long: the program keeps the first %1 characters, the pupil never sees “%2”.")
                     .arg(hintLineCapacity)
                     .arg(text.mid(qsizetype(hintLineCapacity)));
    if (const QString amp = ampersandNote(text); !amp.isEmpty())
        notes << amp;
    setNote(m_hintNotes[i], withRefusal(m_hintNotes[i], notes.join(u' ')), true);
}

void EditorWindow::showRoute()
{
    const QList<int> &route = m_doc.texts().routes[m_task - 1];
    m_map->setRoute(route);
    const int row = m_routeList->currentRow();
    m_routeList->clear();
    QStringList unjoined;
    for (qsizetype i = 0; i < route.size(); ++i) {
        QString text = tr("%1. %2").arg(i + 1).arg(m_graph.describe(route[i]));
        const bool onMap = m_graph.map().points.contains(route[i]);
        bool problem = !onMap;
        if (!onMap)
            text += tr(" — not on the map");
        else if (i > 0 && m_graph.map().points.contains(route[i - 1]) && !m_graph.joined(route[i - 1], route[i])) {
            text += tr(" — no street from %1").arg(route[i - 1]);
            unjoined << tr("%1 → %2").arg(route[i - 1]).arg(route[i]);
            problem = true;
        }
        auto *item = new QListWidgetItem(text, m_routeList);
        if (problem)
            item->setForeground(QColor(176, 0, 0));
    }
    if (row >= 0)
        m_routeList->setCurrentRow(std::min<int>(row, m_routeList->count() - 1));
    QString note = tr("%1 of %2 points.").arg(route.size()).arg(routeLength);
    if (!unjoined.isEmpty())
        note += u' ' + tr("No street joins these steps directly (dashed red on the map): %1.").arg(unjoined.join(QStringLiteral(", ")));
    setNote(m_routeNote, note, !unjoined.isEmpty());
}

bool EditorWindow::refuseLacking(TextField *field, const QString &text, const QString &before, QLabel *note)
{
    const std::optional<TextRefusal::Refused> refused = field->refusal.check(before, text, field->cursorPosition());
    if (!refused)
        return false;
    field->setText(refused->text);
    field->setCursorPosition(refused->cursor);
    if (!refused->message.isEmpty()) {
        note->setProperty("refusal", refused->message);
        setNote(note, refused->message, true);
        statusBar()->showMessage(refused->message, 10000);
    }
    return true;
}

void EditorWindow::questionEdited(const QString &text)
{
    if (refuseLacking(m_question, text, m_doc.texts().questions[m_task - 1], m_questionNote))
        return;
    m_doc.setQuestion(m_task, text);
}

void EditorWindow::hintEdited(int line, const QString &text)
{
    const std::size_t i = std::size_t(line - 1);
    if (refuseLacking(m_hints[i], text, m_doc.texts().hint(m_task, line), m_hintNotes[i]))
        return;
    m_doc.setHint(m_task, line, text);
}

void EditorWindow::setRoute(const QList<int> &route, const QString &what)
{
    if (route.size() > routeLength) {
        QMessageBox::warning(this, tr("Route too long"),
                             tr("A route has at most %1 points; this change would make it %2. Nothing was changed.")
                                 .arg(routeLength)
                                 .arg(route.size()));
        return;
    }
    m_doc.setRoute(m_task, route, what);
}

void EditorWindow::pointClicked(int number)
{
    QList<int> route = m_doc.texts().routes[m_task - 1];
    const qsizetype at = route.indexOf(number);
    // A click on the start of a route of three points or more closes it into a loop.
    const bool closesLoop = at == 0 && route.size() >= 3 && route.last() != number;
    if (at >= 0 && !closesLoop) {
        const auto answer = QMessageBox::question(
            this, tr("Remove the point?"),
            tr("%1 is point %2 of the route of task %3. Remove it from the route?").arg(m_graph.describe(number)).arg(at + 1).arg(m_task));
        if (answer == QMessageBox::Yes)
            removeRouteStep(int(at));
        return;
    }
    const QList<int> steps = route.isEmpty() ? QList<int>{number} : m_graph.stepsTo(route.last(), number);
    const QString what = closesLoop        ? tr("Close the loop back to point %1").arg(number)
        : steps.size() > 1 ? tr("Add %1 and the %n crossing(s) before it", nullptr, int(steps.size() - 1)).arg(number)
                           : tr("Add point %1").arg(number);
    route += steps;
    setRoute(route, what);
    if (steps.size() > 1 && route.size() <= routeLength)
        statusBar()->showMessage(tr("Added along the street: %1").arg([&] {
            QStringList s;
            for (int p : steps)
                s << QString::number(p);
            return s.join(QStringLiteral(", "));
        }()), 5000);
}

void EditorWindow::removeRouteStep(int index)
{
    QList<int> route = m_doc.texts().routes[m_task - 1];
    if (index < 0 || index >= route.size())
        return;
    const int number = route.takeAt(index);
    setRoute(route, tr("Remove point %1 from task %2").arg(number).arg(m_task));
    m_routeList->setCurrentRow(std::min(index, m_routeList->count() - 1));
}

void EditorWindow::moveRouteStep(int index, int by)
{
    QList<int> route = m_doc.texts().routes[m_task - 1];
    const int to = index + by;
    if (index < 0 || index >= route.size() || to < 0 || to >= route.size())
        return;
    route.move(index, to);
    setRoute(route, tr("Move point %1 of task %2").arg(route[to]).arg(m_task));
    m_routeList->setCurrentRow(to);
}

void EditorWindow::editRouteStep(int index, bool insert)
{
    QList<int> route = m_doc.texts().routes[m_task - 1];
    if (!insert && (index < 0 || index >= route.size()))
        return;
    if (insert && route.size() >= routeLength) {
        setRoute(route + QList<int>{0}, QString()); // refused with its message
        return;
    }
    bool ok = false;
    const int number = QInputDialog::getInt(this, insert ? tr("Add a point") : tr("Change the point"),
                                            tr("Number of the point on the map:"), insert ? 1 : route[index], 1,
                                            std::numeric_limits<int>::max(), 1, &ok);
    if (!ok)
        return;
    if (insert) {
        route.insert(index + 1, number);
        setRoute(route, tr("Add point %1").arg(number));
        m_routeList->setCurrentRow(index + 1);
    } else {
        route[index] = number;
        setRoute(route, tr("Change point %1 of task %2").arg(index + 1).arg(m_task));
        m_routeList->setCurrentRow(index);
    }
}

bool EditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_routeList && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int row = m_routeList->currentRow();
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            removeRouteStep(row);
            return true;
        }
        if (ctrl && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            moveRouteStep(row, key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        if (key->key() == Qt::Key_F2) {
            editRouteStep(row, false);
            return true;
        }
        if (key->key() == Qt::Key_Insert) {
            editRouteStep(row < 0 ? m_routeList->count() - 1 : row, true);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void EditorWindow::previewHint()
{
    MessageDialog::showInformation(this, fromCp1251(hintText(pupilState(m_doc.texts()), m_task)));
}

void EditorWindow::scheduleCheck()
{
    m_checkTimer.start();
}

QString EditorWindow::lackingProblems() const
{
    QStringList found;
    const QuizTexts &t = m_doc.texts();
    for (int k = 0; k < taskCount; ++k)
        if (const QStringList l = charactersLacking(t.questions[k]); !l.isEmpty())
            found << tr("task %1: %2").arg(k + 1).arg(TextRefusal::nameLacking(l));
    for (int m = 0; m < hintLineCount; ++m)
        if (const QStringList l = charactersLacking(t.hints[m]); !l.isEmpty())
            found << tr("hint line %1 of task %2: %3").arg(m % hintLinesPerTask + 1).arg(m / hintLinesPerTask + 1).arg(TextRefusal::nameLacking(l));
    return found.join(QStringLiteral("; "));
}

void EditorWindow::checkNow()
{
    m_checkTimer.stop();
    if (!m_checkDir || !m_checkDir->isValid())
        m_checkDir = std::make_unique<QTemporaryDir>();
    QString error;
    // The checker reads what saving would write, through its own code.
    saveQuizFiles(encodeQuiz(m_doc.texts()), m_checkDir->filePath(QStringLiteral("mapo")), &error);
    const CheckReport report = checkQuizFolder(std::filesystem::path(QFile::encodeName(m_checkDir->path()).toStdString()),
                                               &m_graph.map());
    m_problems->clear();
    if (const QString lacking = lackingProblems(); !lacking.isEmpty()) {
        auto *item = new QListWidgetItem(tr("Characters Windows-1251 cannot hold, which must go before saving: %1").arg(lacking), m_problems);
        item->setData(PlaceRole, QuizPlace);
    }
    const QuizFileBytes files = encodeQuiz(m_doc.texts());
    for (const Problem &p : report.problems) {
        int task = 0, index = 0;
        Place place = QuizPlace;
        QString where;
        if (p.file.endsWith(QLatin1String("vopr.txt")) && p.line >= 1) {
            task = p.line, place = QuestionPlace;
            where = tr("Task %1, text").arg(task);
        } else if (p.file.endsWith(QLatin1String("pods.txt")) && p.line >= 1) {
            task = (p.line - 1) / hintLinesPerTask + 1, index = (p.line - 1) % hintLinesPerTask + 1, place = HintPlace;
            where = tr("Task %1, hint line %2").arg(task).arg(index);
        } else if (p.file.endsWith(QLatin1String("ob.txt")) && p.line >= 1) {
            task = p.line, place = RoutePlace;
            // Lines of sixteen numbers: the column tells the step.
            const QByteArray line = files[2]->split('\n').value(p.line - 1);
            index = int(line.left(std::max(0, p.column - 1)).count(' ')) + 1;
            where = tr("Task %1, route point %2").arg(task).arg(index);
        }
        auto *item = new QListWidgetItem(where.isEmpty() ? p.message : tr("%1: %2").arg(where, p.message), m_problems);
        item->setData(TaskRole, task);
        item->setData(PlaceRole, place);
        item->setData(IndexRole, index);
    }
    if (m_problems->count() == 0)
        new QListWidgetItem(tr("No problems: the quiz passes the checker."), m_problems);
    emit problemsChecked();
}

void EditorWindow::problemActivated(QListWidgetItem *item)
{
    const int task = item->data(TaskRole).toInt();
    if (task < 1 || task > taskCount)
        return;
    setTask(task);
    const int index = item->data(IndexRole).toInt();
    switch (Place(item->data(PlaceRole).toInt())) {
    case QuestionPlace:
        m_question->setFocus();
        break;
    case HintPlace:
        m_hints[std::size_t(std::clamp(index, 1, hintLinesPerTask) - 1)]->setFocus();
        break;
    case RoutePlace:
        m_routeList->setFocus();
        m_routeList->setCurrentRow(std::clamp(index - 1, 0, m_routeList->count() - 1));
        break;
    case QuizPlace:
        break;
    }
}

void EditorWindow::readingDone(const QuizReading &reading, const QString &folder)
{
    m_folder = folder;
    m_doc.reset(reading.texts);
    m_recoveryDue = false;
    if (reading.changes.isEmpty())
        m_notice->hide();
    else {
        m_notice->setText(tr("Read with changes: %1. The files will be written in Windows-1251 with CR LF line ends.")
                              .arg(reading.changes.join(QStringLiteral("; "))));
        m_notice->show();
    }
    setTask(1);
    m_map->centreOnRoute();
    updateTitle();
    scheduleCheck(); // after the first frame: the map is what the teacher waits for
}

bool EditorWindow::openFolder(const QString &folder)
{
    const QuizReading reading = readQuizFolder(folder);
    if (!reading.error.isEmpty()) {
        QMessageBox::warning(this, tr("Cannot open the quiz"), tr("The quiz cannot be opened: %1.").arg(reading.error));
        return false;
    }
    if (!askToSave())
        return false;
    const QString mapo = *mapoFolder(folder);
    readingDone(reading, QFileInfo(QFileInfo(mapo).absolutePath()).absoluteFilePath());
    return true;
}

bool EditorWindow::newFromBundled()
{
    if (!askToSave())
        return false;
    QuizReading reading = readQuizBytes(bundledQuizFiles());
    reading.changes.clear();
    readingDone(reading, QString());
    return true;
}

bool EditorWindow::askToSave()
{
    if (!m_doc.isModified())
        return true;
    const auto answer = QMessageBox::question(this, tr("Unsaved changes"),
                                              tr("The quiz has changes that are not saved. Save them?"),
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return save();
    if (answer == QMessageBox::Discard) {
        m_recovery.remove(m_folder);
        return true;
    }
    return false;
}

bool EditorWindow::save()
{
    if (m_folder.isEmpty()) {
        const QString dir = askFolder();
        return !dir.isEmpty() && saveInto(dir);
    }
    return saveInto(m_folder);
}

bool EditorWindow::saveInto(const QString &folder)
{
    if (const QString lacking = lackingProblems(); !lacking.isEmpty()) {
        QMessageBox::warning(this, tr("Cannot save"),
                             tr("Windows-1251 cannot hold these characters; change them first: %1.").arg(lacking));
        return false;
    }
    const std::optional<QString> existing = mapoFolder(folder);
    const QString mapo = existing ? *existing : QDir(folder).filePath(QStringLiteral("mapo"));
    const QString root = QFileInfo(QFileInfo(mapo).absolutePath()).absoluteFilePath();
    if (root != m_folder && existing && readQuizFolder(folder).error.isEmpty()
        && QMessageBox::question(this, tr("Replace the quiz?"), tr("%1 already holds a quiz. Replace it with this one?").arg(folder))
               != QMessageBox::Yes)
        return false;
    QString error;
    const std::optional<QuizFileBytes> files = encodeQuizForSaving(m_doc.texts());
    if (!files || !saveQuizFiles(*files, mapo, &error)) {
        QMessageBox::critical(this, tr("Not saved"), tr("The quiz was not saved, the old files are as they were: %1.").arg(error));
        return false;
    }
    m_recovery.remove(m_folder);
    m_folder = root;
    m_doc.markSaved();
    m_recovery.remove(m_folder);
    m_recoveryDue = false;
    m_notice->hide();
    updateTitle();
    statusBar()->showMessage(tr("Saved in %1").arg(QDir::toNativeSeparators(mapo)), 5000);
    return true;
}

void EditorWindow::writeRecoveryNow()
{
    if (!m_doc.isModified())
        m_recovery.remove(m_folder);
    else if (m_recovery.write(m_folder, m_doc.texts()))
        m_recoveryDue = false;
}

void EditorWindow::offerRecovery(const QString &folder)
{
    const QList<RecoveryStore::Copy> copies = m_recovery.copies();
    const auto copy = std::find_if(copies.begin(), copies.end(), [&](const RecoveryStore::Copy &c) {
        return folder.isEmpty() || QFileInfo(c.folder) == QFileInfo(folder);
    });
    if (copy == copies.end())
        return;
    const QString where = copy->folder.isEmpty() ? tr("a new quiz") : QDir::toNativeSeparators(copy->folder);
    const auto answer = QMessageBox::question(
        this, tr("Recover unsaved changes?"),
        tr("The editor ended without saving %1. A copy of the changes from %2 is kept. Restore it?")
            .arg(where, QLocale().toString(copy->written.toLocalTime(), QLocale::ShortFormat)),
        QMessageBox::Yes | QMessageBox::Discard, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) {
        QFile::remove(copy->file);
        return;
    }
    const RecoveryStore::Copy restored = *copy;
    if (restored.folder.isEmpty() ? !newFromBundled() : (QFileInfo(restored.folder) != QFileInfo(m_folder) && !openFolder(restored.folder)))
        return;
    m_doc.replaceAll(restored.texts, tr("Restore the unsaved changes"));
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (!askToSave()) {
        event->ignore();
        return;
    }
    m_recovery.remove(m_folder);
    event->accept();
}

void EditorWindow::runQuiz()
{
    if ((m_doc.isModified() || m_folder.isEmpty()) && !save())
        return;
    QString program = programBeside(QStringLiteral("talvira"));
#ifdef TALVIRA_BUILT_PROGRAM
    if (program.isEmpty() && QFileInfo(QStringLiteral(TALVIRA_BUILT_PROGRAM)).isExecutable())
        program = QStringLiteral(TALVIRA_BUILT_PROGRAM);
#endif
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("talvira"));
    if (program.isEmpty() || !QProcess::startDetached(program, {}, m_folder)) {
        QMessageBox::warning(this, tr("Cannot run the quiz"), tr("The quiz program talvira was not found or did not start."));
        return;
    }
    statusBar()->showMessage(tr("The quiz runs in %1").arg(QDir::toNativeSeparators(m_folder)), 5000);
}

void EditorWindow::printDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape); // the map parts are wider than high
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print worksheets and answer key"));
    if (dialog.exec() == QDialog::Accepted && !printQuiz(printer))
        QMessageBox::warning(this, tr("Print worksheets and answer key"), tr("The printer could not be used."));
}

void EditorWindow::exportPdf()
{
    const QString file = QFileDialog::getSaveFileName(this, tr("Export as PDF"),
                                                      QDir(m_folder.isEmpty() ? QDir::homePath() : m_folder).filePath(QStringLiteral("quiz.pdf")),
                                                      tr("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    if (printQuiz(printer))
        statusBar()->showMessage(tr("Written: %1").arg(QDir::toNativeSeparators(file)), 5000);
    else
        QMessageBox::warning(this, tr("Export as PDF"), tr("%1 could not be written.").arg(QDir::toNativeSeparators(file)));
}
