/*
 * The quiz editor's main window. It keeps one quiz document and a street graph built from the
 * map's points, and shows them through several parts: a task list, the route map, the task and
 * route panels, and a list of the checker's findings. The constructor builds these parts and wires
 * them together with signals. Opening or starting a quiz ends in readingDone, and saving goes
 * through saveInto; both reset the shared state (folder, recent list, recovery flag, notice,
 * title). A one-minute timer writes a recovery copy after any undo-stack move, and offerRecovery,
 * queued by runEditor once the window is shown, offers to restore it. Printing, PDF export and
 * running the quiz are passed to outside functions along with the texts and the map.
 */
#include "editor/editorwindow.h"

#include "editor/printdialog.h"
#include "editor/findingsmodel.h"
#include "editor/mapwalk.h"
#include "editor/notelabel.h"
#include "editor/placefinder.h"
#include "editor/recentquizzes.h"
#include "editor/routemapview.h"
#include "editor/routemodel.h"
#include "editor/routepanel.h"
#include "editor/tasklistmodel.h"
#include "editor/taskpanel.h"
#include "editor/textrefusal.h"

#include "widgets/windowsystem.h"
#include "quiz/quizrules.h"
#include "text/cp1251.h"
#include "widgets/messagedialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// One minute between recovery checks. A copy is written only when the undo stack has moved since
// the last successful write.
constexpr int recoveryIntervalMs = 60 * 1000;
// Status messages stay 5 s. Refusals from the task panel stay twice as long, 10 s.
constexpr int statusMs = 5000;

// An empty result tells runQuiz to look elsewhere. A file that exists but is not executable counts
// as absent.
QString programBeside(const QString &name)
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    return QFileInfo(beside).isExecutable() ? beside : QString();
}

// The texts saving would refuse, each with its place and the characters Windows-1251 lacks.
QString lackingCharacters(const QuizTexts &t)
{
    // An empty result means every question and hint line can be encoded. saveInto refuses to write
    // otherwise and shows this text.
    QStringList found;
    for (int k = 0; k < taskCount; ++k)
        if (const QStringList l = charactersLacking(t.questions[k]); !l.isEmpty())
            found << EditorWindow::tr("task %1: %2").arg(k + 1).arg(TextRefusal::nameLacking(l));
    for (int m = 0; m < hintLineCount; ++m)
        if (const QStringList l = charactersLacking(t.hints[m]); !l.isEmpty())
            found << EditorWindow::tr("hint line %1 of task %2: %3").arg(m % hintLinesPerTask + 1).arg(m / hintLinesPerTask + 1).arg(TextRefusal::nameLacking(l));
    return found.join(QStringLiteral("; "));
}

// The layout makes CONTENT a child of the box. The box itself has no parent until the caller puts
// it into a layout or splitter.
QGroupBox *boxed(const QString &title, QWidget *content)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

} // namespace

// The parts are made first and wired afterwards. The menus come before the tool bar, which finds
// its actions by the object names the menus give them.
EditorWindow::EditorWindow(const EditorMap &map, const QString &recoveryFolder, QWidget *parent)
    : QMainWindow(parent), m_editorMap(map), m_graph(map.points), m_doc(this), m_recovery(recoveryFolder)
{
    setObjectName(QStringLiteral("EditorWindow"));
    m_doc.setObjectName(QStringLiteral("quizDocument"));
    // The view gets the picture's size at once. The picture itself may come later, through another
    // call to showMapPicture.
    m_map = new RouteMapView(map.size, m_graph);
    showMapPicture();
    m_taskModel = new TaskListModel(m_doc, this);
    m_tasks = new QListView;
    m_tasks->setObjectName(QStringLiteral("taskList"));
    m_tasks->setModel(m_taskModel);
    m_tasks->setAccessibleName(tr("Tasks"));
    m_tasks->setMinimumWidth(160);
    m_taskPanel = new TaskPanel(m_doc);
    m_routePanel = new RoutePanel(m_doc, m_graph);
    m_findings = new FindingsModel(m_doc, m_graph, this);
    m_findingsView = new QListView;
    m_findingsView->setObjectName(QStringLiteral("findings"));
    m_findingsView->setModel(m_findings);
    m_findingsView->setAccessibleName(tr("Problems"));
    m_findingsView->setWordWrap(true);
    m_notice = new NoteLabel;
    m_notice->setObjectName(QStringLiteral("readingNotice"));
    m_notice->setAccessibleName(tr("Notice about the files"));

    auto *main = new QWidget;
    auto *mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(4, 4, 4, 4);
    mainLayout->addWidget(m_notice);
    // Stretch 1: the centre takes all spare height, and the notice keeps only its own.
    mainLayout->addWidget(buildCentre(), 1);
    setCentralWidget(main);
    // Keep the order: buildToolBar looks up "save", "undo", "redo", "fit" and "run", which these
    // menu builders name.
    buildFileMenu();
    buildEditMenu();
    buildTaskMenu();
    buildViewMenu();
    buildToolBar();

    // Rows count from 0 and tasks from 1, so row 0 is task 1.
    connect(m_tasks->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            setTask(current.row() + 1);
    });
    connect(m_map, &RouteMapView::pointClicked, m_routePanel, &RoutePanel::pointClicked);
    // Walking the streets with the keyboard adds points through the same panel slot that clicks on
    // the map reach.
    connect(new MapWalk(m_map, map.points), &MapWalk::addPoint, m_routePanel, &RoutePanel::appendPoint);
    connect(m_routePanel->model(), &RouteModel::routeShown, m_map, &RouteMapView::setRoute);
    connect(m_routePanel, &RoutePanel::pointChosen, m_map, &RouteMapView::showPoint);
    statusBar(); // there from the start: a first message does not push the window's parts up
    connect(m_routePanel, &RoutePanel::status, this, [this](const QString &message) { statusBar()->showMessage(message, statusMs); });
    connect(m_taskPanel, &TaskPanel::refused, this, [this](const QString &message) { statusBar()->showMessage(message, 2 * statusMs); });
    connect(m_taskPanel, &TaskPanel::previewRequested, this, &EditorWindow::previewHint);
    connect(m_findingsView, &QListView::activated, this, [this](const QModelIndex &i) { showPlace(m_findings->place(i)); });
    connect(m_findingsView, &QListView::clicked, this, [this](const QModelIndex &i) { showPlace(m_findings->place(i)); });
    // cleanChanged drives the "[*]" mark in the title.
    connect(m_doc.undoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::updateTitle);
    // Every push, undo or redo marks a recovery write as due. The timer acts on this flag.
    connect(m_doc.undoStack(), &QUndoStack::indexChanged, this, [this] { m_recoveryDue = true; });

    m_recoveryTimer.setInterval(recoveryIntervalMs);
    connect(&m_recoveryTimer, &QTimer::timeout, this, [this] {
        if (m_recoveryDue)
            writeRecoveryNow();
    });
    m_recoveryTimer.start();

    // The folder question used by save and by "Save in another folder". It is a member function
    // object, so assigning another function changes where both get their folder.
    askFolder = [this] {
        return QFileDialog::getExistingDirectory(this, tr("Folder for the quiz (its files go into mapo inside it)"),
                                                 RecentQuizzes().startFolder());
    };
    // Most of the screen: the map is what the teacher works on.
    const QRect screen = this->screen()->availableGeometry();
    // For example, a 1920×1040 available area gives 1728 capped to 1600 wide, and 936 high.
    resize(std::min(1600, screen.width() * 9 / 10), std::min(1000, screen.height() * 9 / 10));
}

// A null picture is skipped, so the view keeps what it already shows. runEditor calls this again
// once the picture is decoded.
void EditorWindow::showMapPicture()
{
    if (!m_editorMap.picture.isNull())
        m_map->setPicture(m_editorMap.picture);
}

EditorWindow::~EditorWindow()
{
    // The stack tells its last clean state while it is destroyed, after this window's members.
    disconnect(m_doc.undoStack(), nullptr, this, nullptr);
}

// Returns the whole central area: the task text box across the top, then a vertical splitter. The
// splitter holds the list, map and panel row above the findings.
QWidget *EditorWindow::buildCentre()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(m_taskPanel);
    layout->addWidget(boxed(tr("Route: click the points on the map"), m_routePanel), 1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(panel);
    scroll->setWidgetResizable(true);
    // 380 px at 96 dpi, 760 px at 192 dpi.
    scroll->setMinimumWidth(380 * logicalDpiY() / 96); // as many characters a line at any dpi
    // Only its fields take the focus: the area itself would be a stop that says nothing.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setAccessibleName(tr("Task and route"));

    auto *centre = new QSplitter(Qt::Horizontal);
    centre->addWidget(m_tasks);
    centre->addWidget(m_map);
    centre->addWidget(scroll);
    // Index 1 is the map; it gets three shares of extra width against one each.
    centre->setStretchFactor(1, 3);
    auto *vertical = new QSplitter(Qt::Vertical);
    vertical->addWidget(centre);
    vertical->addWidget(boxed(tr("Problems the checker finds"), m_findingsView));
    vertical->setStretchFactor(0, 5);
    vertical->setStretchFactor(1, 1);
    // Initial heights only; the user can drag the splitter.
    vertical->setSizes({640, 120});
    // The task's sentence as wide as the window, above the map: read whole while typed.
    auto *whole = new QWidget;
    auto *wholeLayout = new QVBoxLayout(whole);
    wholeLayout->setContentsMargins(0, 0, 0, 0);
    // Adding the panel's text box here moves it out of the task panel, so the sentence spans the
    // window above the splitter.
    wholeLayout->addWidget(m_taskPanel->textBox());
    wholeLayout->addWidget(vertical, 1);
    return whole;
}

void EditorWindow::buildFileMenu()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    QMenu *newQuiz = file->addMenu(tr("&New quiz"));
    newQuiz->setObjectName(QStringLiteral("newQuizMenu"));
    // The lambdas drop the bool that newBlank and newFromBundled return.
    QAction *blank = newQuiz->addAction(tr("&Blank quiz"), this, [this] { newBlank(); });
    blank->setShortcut(QKeySequence::New);
    blank->setObjectName(QStringLiteral("newBlank"));
    newQuiz->addAction(tr("Copy of the &bundled quiz"), this, [this] { newFromBundled(); })->setObjectName(QStringLiteral("newBundled"));
    QAction *open = file->addAction(tr("&Open quiz folder…"), this, [this] {
        const QString start = m_folder.isEmpty() ? RecentQuizzes().startFolder() : m_folder;
        const QString dir = QFileDialog::getExistingDirectory(this, tr("Open quiz folder (the folder holding mapo)"), start);
        if (!dir.isEmpty())
            openFolder(dir);
    });
    open->setShortcut(QKeySequence::Open);
    QMenu *recent = file->addMenu(tr("Open recen&t quiz"));
    recent->setObjectName(QStringLiteral("recentMenu"));
    // Refilled on every opening, so folders added since then show up. It is also filled once now,
    // so the menu is not empty before its first showing.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecentMenu(recent); });
    fillRecentMenu(recent);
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
    // Quit goes through close(), so closeEvent asks about unsaved changes.
    QAction *quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
    // These object names are how buildToolBar finds the actions.
    saveAction->setObjectName(QStringLiteral("save"));
    run->setObjectName(QStringLiteral("run"));
}

// Entries are numbered from 1 as mnemonics, e.g. "&1 quiz (C:\quiz)". Each action's data holds its
// folder.
void EditorWindow::fillRecentMenu(QMenu *menu)
{
    menu->clear();
    const QStringList folders = RecentQuizzes().folders();
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString &folder = folders[i];
        const QString name = tr("&%1 %2 (%3)").arg(i + 1).arg(QFileInfo(folder).fileName(), QDir::toNativeSeparators(folder));
        menu->addAction(name, this, [this, folder] { openFolder(folder); })->setData(folder);
    }
    // A disabled placeholder keeps the submenu from opening empty.
    if (folders.isEmpty())
        menu->addAction(tr("No quiz opened yet"))->setEnabled(false);
}

void EditorWindow::buildEditMenu()
{
    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    QAction *undo = m_doc.undoStack()->createUndoAction(this, tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_doc.undoStack()->createRedoAction(this, tr("&Redo"));
    // Ctrl+Shift+Z as well as the platform's own redo key.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    undo->setObjectName(QStringLiteral("undo"));
    redo->setObjectName(QStringLiteral("redo"));
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    // The route list's own keys, also from anywhere in the window.
    RoutePanel *route = m_routePanel;
    // Each entry calls the route panel directly. The lambdas hold the panel's pointer, not this
    // window.
    const struct
    {
        QString text;
        QKeySequence key;
        std::function<void()> run;
    } actions[] = {
        {tr("Remove the &last point of the route"), QKeySequence(Qt::CTRL | Qt::Key_Backspace), [route] { route->removeLast(); }},
        {tr("Remove the selected route &point"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [route] { route->removeCurrent(); }},
        {tr("Move the route point &up"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), [route] { route->moveCurrent(-1); }},
        {tr("Move the route point &down"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), [route] { route->moveCurrent(1); }},
        {tr("&Change the number of the route point…"), QKeySequence(Qt::CTRL | Qt::Key_F2), [route] { route->changeCurrent(); }},
        {tr("&Add a route point by its number…"), QKeySequence(Qt::CTRL | Qt::Key_Insert), [route] { route->insertAfterCurrent(); }},
        {tr("C&lear the route"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), [route] { route->clear(); }},
    };
    for (const auto &a : actions)
        edit->addAction(a.text, this, a.run)->setShortcut(a.key);
}

void EditorWindow::buildTaskMenu()
{
    QMenu *task = menuBar()->addMenu(tr("&Task"));
    // Clamped to 1..taskCount, so "Previous" on task 1 stays on task 1.
    QAction *previous = task->addAction(tr("&Previous task"), this, [this] { setTask(std::max(1, m_task - 1)); });
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    QAction *next = task->addAction(tr("&Next task"), this, [this] { setTask(std::min(taskCount, m_task + 1)); });
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    QAction *text = task->addAction(tr("Edit the task &text"), m_taskPanel, &TaskPanel::focusText);
    text->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    QAction *route = task->addAction(tr("Edit the &route list"), this, [this] { m_routePanel->focusStep(-1); });
    route->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    QAction *problems = task->addAction(tr("Go to the p&roblems"), this, [this] { m_findingsView->setFocus(); });
    problems->setShortcut(Qt::Key_F6); // Ctrl+E ends the line in a text field
    QAction *hint = task->addAction(tr("Show the &hint as the pupil sees it"), this, &EditorWindow::previewHint);
    hint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
}

void EditorWindow::buildViewMenu()
{
    QMenu *view = menuBar()->addMenu(tr("&View"));
    QAction *fit = view->addAction(tr("&Fit the window"), m_map, &RouteMapView::fitToWindow);
    fit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // Ctrl+5, Ctrl+1 and Ctrl+2 set 50 %, 100 % and 200 %. The percent is divided by 100, so 50
    // becomes 0.5.
    const std::pair<int, Qt::Key> steps[] = {{50, Qt::Key_5}, {100, Qt::Key_1}, {200, Qt::Key_2}};
    for (const auto &[percent, key] : steps) {
        QAction *a = view->addAction(tr("%1 %").arg(percent), this, [this, percent = percent] { m_map->setZoom(percent / 100.0); });
        a->setShortcut(QKeySequence(Qt::CTRL | key));
    }
    // Each step multiplies by 1.25: two steps from 1.0 give 1.5625. Zoom out divides by the same
    // factor.
    QAction *in = view->addAction(tr("Zoom &in"), this, [this] { m_map->setZoom(m_map->zoom() * 1.25); });
    in->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction *out = view->addAction(tr("Zoom &out"), this, [this] { m_map->setZoom(m_map->zoom() / 1.25); });
    out->setShortcut(QKeySequence::ZoomOut);
    QAction *mapFocus = view->addAction(tr("&Map (arrow keys walk the streets, Enter adds the point)"), this, [this] { m_map->setFocus(); });
    mapFocus->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    view->addSeparator();
    // The finder searches the graph's map and moves the map view. Its dock is parented to the
    // window.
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
    // Named for the tool bar.
    fit->setObjectName(QStringLiteral("fit"));
}

// Empty names become separators; the others must match object names given in the menus.
void EditorWindow::buildToolBar()
{
    QToolBar *bar = addToolBar(tr("Main"));
    bar->setObjectName(QStringLiteral("MainToolBar"));
    for (const char *name : {"save", "undo", "redo", "", "fit", "", "run"})
        if (*name)
            bar->addAction(findChild<QAction *>(QLatin1String(name)));
        else
            bar->addSeparator();
}

void EditorWindow::updateTitle()
{
    // Example: folder /home/q/Lake gives "Lake (/home/q/Lake)". Without a folder the title reads
    // "new quiz".
    const QString where = m_folder.isEmpty()
        ? tr("new quiz")
        : tr("%1 (%2)").arg(QFileInfo(m_folder).fileName(), QDir::toNativeSeparators(m_folder));
    // The application's display name, "Talvira quiz editor", follows.
    setWindowTitle(where + QStringLiteral("[*]"));
    // Qt shows the "[*]" placeholder as a mark only while the window is flagged modified.
    setWindowModified(m_doc.isModified());
}

void EditorWindow::setTask(int task)
{
    // Out-of-range numbers, such as 0 from an invalid place, are ignored.
    if (task < 1 || task > taskCount)
        return;
    // The map is recentred when the task changes, or when the map's route no longer matches the
    // document's route for this task.
    const bool other = task != m_task || !sameRoute(m_map->route(), m_doc.texts().routes[task - 1]);
    // Set before the list's current row is changed: the currentChanged handler calls setTask
    // again, and then finds the row already current.
    m_task = task;
    if (m_tasks->currentIndex().row() != task - 1)
        m_tasks->setCurrentIndex(m_taskModel->index(task - 1));
    m_taskPanel->setTask(task);
    m_routePanel->setTask(task);
    if (other)
        m_map->centreOnRoute();
}

void EditorWindow::showPlace(const QuizPlace &place)
{
    // A place outside 1..taskCount is ignored.
    if (place.task < 1 || place.task > taskCount)
        return;
    setTask(place.task);
    switch (place.part) {
    case QuizPlace::TaskText:
        m_taskPanel->focusText();
        break;
    case QuizPlace::HintLine:
        m_taskPanel->focusHint(place.index);
        break;
    case QuizPlace::Route:
        // Route places count from 1 and steps from 0: index 3 focuses step 2, and index 0 still
        // gives step 0.
        m_routePanel->focusStep(std::max(place.index - 1, 0));
        break;
    case QuizPlace::WholeQuiz:
        break;
    }
}

void EditorWindow::previewHint()
{
    // The hint is built for a fresh pupil state in Windows-1251 bytes, then decoded back for the
    // dialog.
    MessageDialog::showInformation(this, fromCp1251(hintText(pupilState(m_doc.texts()), m_task)));
}

// The common end of opening, new blank and new-from-bundled. An empty FOLDER means the quiz has no
// folder yet, so the next save asks for one.
void EditorWindow::readingDone(const QuizReading &reading, const QString &folder)
{
    m_folder = folder;
    if (!folder.isEmpty())
        RecentQuizzes().add(folder);
    m_doc.reset(reading.texts);
    // Cleared after the reset, so the quiz just read is not due for a recovery write.
    m_recoveryDue = false;
    // An empty note clears the notice. Otherwise it lists what reading had to change.
    m_notice->setNote(reading.changes.isEmpty()
                          ? QString()
                          : tr("Read with changes: %1. The files will be written in Windows-1251 with CR LF line ends.")
                                .arg(reading.changes.join(QStringLiteral("; "))),
                      NoteLabel::Warning);
    setTask(1);
    m_map->centreOnRoute();
    updateTitle();
}

// Reading comes before asking to save, so a folder that cannot be read never costs the current
// changes. The stored folder is the quiz folder quizFolderOf gives, not a mapo folder passed in.
bool EditorWindow::openFolder(const QString &folder)
{
    const QuizReading reading = readQuizFolder(folder);
    if (!reading.error.isEmpty()) {
        QMessageBox::warning(this, tr("Cannot open the quiz"), tr("The quiz cannot be opened: %1.").arg(reading.error));
        return false;
    }
    if (!askToSave())
        return false;
    readingDone(reading, *quizFolderOf(folder));
    return true;
}

bool EditorWindow::newFromBundled()
{
    if (!askToSave())
        return false;
    QuizReading reading = readQuizBytes(bundledQuizFiles());
    // The bundled files are the program's own, so reading changes are not shown as a notice.
    reading.changes.clear();
    readingDone(reading, QString());
    return true;
}

bool EditorWindow::newBlank()
{
    if (!askToSave())
        return false;
    readingDone(QuizReading(), QString());
    return true;
}

// The extra read lets an unreadable last folder return false without a warning box. runEditor then
// falls back to the bundled quiz.
bool EditorWindow::openLastQuiz()
{
    const QString last = RecentQuizzes().last();
    return !last.isEmpty() && readQuizFolder(last).error.isEmpty() && openFolder(last);
}

// True means the caller may go on. Discard also drops the recovery copy, and Cancel or closing the
// box returns false.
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
    // A quiz without a folder asks for one; a cancelled dialog returns false.
    if (m_folder.isEmpty()) {
        const QString dir = askFolder();
        return !dir.isEmpty() && saveInto(dir);
    }
    return saveInto(m_folder);
}

// The steps run in a fixed order: refuse unencodable text, find or name the mapo folder, confirm
// replacing another quiz, write, then update the window's state. Any refusal leaves the document
// and folder unchanged.
bool EditorWindow::saveInto(const QString &folder)
{
    if (const QString lacking = lackingCharacters(m_doc.texts()); !lacking.isEmpty()) {
        QMessageBox::warning(this, tr("Cannot save"),
                             tr("Windows-1251 cannot hold these characters; change them first: %1.").arg(lacking));
        return false;
    }
    const std::optional<QString> existing = mapoFolder(folder);
    // An existing mapo folder inside FOLDER is reused; otherwise <folder>/mapo is the target.
    const QString mapo = existing ? *existing : QDir(folder).filePath(QStringLiteral("mapo"));
    // The quiz folder is taken as the absolute folder around mapo: /home/q/mapo gives /home/q.
    const QString root = QFileInfo(QFileInfo(mapo).absolutePath()).absoluteFilePath();
    // The question is asked only when FOLDER is another quiz's folder and its existing files read
    // without error. An existing mapo that cannot be read is written over without asking.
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
    // The copy is removed under the old folder (empty for a new quiz) and again under the new one,
    // so no stale copy is offered for either.
    m_recovery.remove(m_folder);
    m_folder = root;
    RecentQuizzes().add(root);
    m_doc.markSaved();
    m_recovery.remove(m_folder);
    m_recoveryDue = false;
    m_notice->setNote({}, NoteLabel::Warning);
    updateTitle();
    statusBar()->showMessage(tr("Saved in %1").arg(QDir::toNativeSeparators(mapo)), statusMs);
    return true;
}

// A document back at its clean state needs no copy, so any copy is removed. A failed write leaves
// the flag set, so the next tick tries again.
void EditorWindow::writeRecoveryNow()
{
    if (!m_doc.isModified())
        m_recovery.remove(m_folder);
    else if (m_recovery.write(m_folder, m_doc.texts()))
        m_recoveryDue = false;
}

void EditorWindow::offerRecovery(const QString &folder)
{
    // Copies are kept by quiz folder; given its mapo folder, the quiz folder around it.
    const QString quiz = folder.isEmpty() ? QString() : quizFolderOf(folder).value_or(folder);
    const QList<RecoveryStore::Copy> copies = m_recovery.copies();
    const auto copy = std::find_if(copies.begin(), copies.end(), [&](const RecoveryStore::Copy &c) {
        // QFileInfo equality compares the files, not the strings, so different spellings of one
        // folder match.
        return quiz.isEmpty() || QFileInfo(c.folder) == QFileInfo(quiz);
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
        // Declining deletes the copy's file, so it is not offered again.
        QFile::remove(copy->file);
        return;
    }
    const RecoveryStore::Copy restored = *copy;
    // A copy of a new quiz starts from the bundled quiz; a folder's copy opens that folder unless
    // it is already open. If the user cancels or opening fails, nothing is restored.
    if (restored.folder.isEmpty() ? !newFromBundled() : (QFileInfo(restored.folder) != QFileInfo(m_folder) && !openFolder(restored.folder)))
        return;
    // Applied as one undo step, so the restore itself can be undone.
    m_doc.replaceAll(restored.texts, tr("Restore the unsaved changes"));
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    // Cancel, or a save that fails, keeps the window open.
    if (!askToSave()) {
        event->ignore();
        return;
    }
    // A clean close leaves no copy to offer at the next start.
    m_recovery.remove(m_folder);
    event->accept();
}

void EditorWindow::runQuiz()
{
    // The quiz program reads the saved files from the folder, so unsaved changes or a missing
    // folder are saved first. A refused save stops the run.
    if ((m_doc.isModified() || m_folder.isEmpty()) && !save())
        return;
    // The program is searched beside the editor first, then at the build's own path if one is
    // defined, then on PATH.
    QString program = programBeside(QStringLiteral("talvira"));
#ifdef TALVIRA_BUILT_PROGRAM
    if (program.isEmpty() && QFileInfo(QStringLiteral(TALVIRA_BUILT_PROGRAM)).isExecutable())
        program = QStringLiteral(TALVIRA_BUILT_PROGRAM);
#endif
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("talvira"));
    if (program.isEmpty() || !startProgramDetached(program, m_folder)) {
        QMessageBox::warning(this, tr("Cannot run the quiz"), tr("The quiz program talvira was not found or did not start."));
        return;
    }
    statusBar()->showMessage(tr("The quiz runs in %1").arg(QDir::toNativeSeparators(m_folder)), statusMs);
}

void EditorWindow::printDialog()
{
    printClassSet(this, m_doc.texts(), m_editorMap, m_folder);
}

void EditorWindow::exportPdf()
{
    // The status line names every file written. An empty list, e.g. after a cancelled dialog,
    // shows nothing.
    if (const QStringList files = exportClassSet(this, m_doc.texts(), m_editorMap, m_folder); !files.isEmpty())
        statusBar()->showMessage(tr("Written: %1").arg(QDir::toNativeSeparators(files.join(QStringLiteral(", ")))), statusMs);
}

bool EditorWindow::printQuiz(QPrinter &printer)
{
    // Prints with the default layout. True when printQuizSet returned a value.
    return printQuizSet(printer, m_doc.texts(), m_editorMap, PrintLayout{}).has_value();
}
