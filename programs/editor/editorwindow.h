#pragma once

#include "editor/editormap.h"
#include "editor/quizdocument.h"
#include "editor/recovery.h"
#include "mappoints/streetgraph.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>

class FindingsModel;
class NoteLabel;
class QListView;
class QMenu;
class QPrinter;
class RouteMapView;
class RoutePanel;
class TaskListModel;
class TaskPanel;
struct QuizPlace;

// The quiz editor's main window: the task list, the town map with the route of the task being
// edited, the task's texts with their limits, the route as a list, and the checker's findings.
// It builds and connects these parts and does what the File menu does.
class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Empty until a quiz is opened or a new one started.
    EditorWindow(const EditorMap &map, const QString &recoveryFolder, QWidget *parent = nullptr);
    ~EditorWindow() override;

    // Draws the map's picture: the map given at construction may come without it, while it is
    // still being decoded, and have it from then on.
    void showMapPicture();

    // Opens a quiz folder (the folder holding mapo, or mapo itself); on failure tells why in a
    // message box and changes nothing. Asks first about unsaved changes.
    bool openFolder(const QString &folder);
    // A new quiz from a copy of the bundled one, not yet in a folder.
    bool newFromBundled();
    // A new quiz with every text and route empty, not yet in a folder.
    bool newBlank();
    // Opens the quiz last opened or saved, when its folder still holds one.
    bool openLastQuiz();
    bool save();
    // Offers the newest recovery copy (of `folder` when given), restoring it on yes.
    void offerRecovery(const QString &folder = {});
    // Writes the recovery copy now rather than at the next minute, as before a risky step.
    void writeRecoveryNow();
    // Prints the worksheets and the answer key, one task a sheet; false when the printer or
    // file could not be written to.
    bool printQuiz(QPrinter &printer);
    // The folder a new quiz is saved into, asked of the teacher; a test answers it.
    std::function<QString()> askFolder;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildCentre();
    void buildFileMenu();
    void fillRecentMenu(QMenu *menu);
    void buildEditMenu();
    void buildTaskMenu();
    void buildViewMenu();
    void buildToolBar();
    void setTask(int task);
    void showPlace(const QuizPlace &place);
    void updateTitle();
    void previewHint();
    void runQuiz();
    void printDialog();
    void exportPdf();
    void readingDone(const QuizReading &reading, const QString &folder);
    bool askToSave();
    bool saveInto(const QString &folder);

    const EditorMap &m_editorMap;
    StreetGraph m_graph;
    QuizDocument m_doc;
    RecoveryStore m_recovery;
    QString m_folder; // the folder that holds mapo; empty for a quiz not yet saved
    int m_task = 1;

    TaskListModel *m_taskModel = nullptr;
    QListView *m_tasks = nullptr;
    RouteMapView *m_map = nullptr;
    TaskPanel *m_taskPanel = nullptr;
    RoutePanel *m_routePanel = nullptr;
    FindingsModel *m_findings = nullptr;
    QListView *m_findingsView = nullptr;
    NoteLabel *m_notice = nullptr;

    QTimer m_recoveryTimer;
    bool m_recoveryDue = false;
};
