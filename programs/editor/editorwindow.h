#pragma once

#include "editor/editormap.h"
#include "editor/quizdocument.h"
#include "editor/recovery.h"
#include "mappoints/streetgraph.h"

#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPrinter;
class RouteMapView;
class TextField;

// The quiz editor's main window: the task list, the town map with the route of the task being
// edited, the task's texts with their limits, the route as a list, and the checker's findings.
class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Empty until a quiz is opened or a new one started.
    EditorWindow(const EditorMap &map, const QString &recoveryFolder, QWidget *parent = nullptr);
    ~EditorWindow() override;

    // Opens a quiz folder (the folder holding mapo, or mapo itself); on failure tells why in a
    // message box and changes nothing. Asks first about unsaved changes.
    bool openFolder(const QString &folder);
    // A new quiz from a copy of the bundled one, not yet in a folder.
    bool newFromBundled();
    bool save();
    // Offers the newest recovery copy (of `folder` when given), restoring it on yes.
    void offerRecovery(const QString &folder = {});

    QuizDocument &document() { return m_doc; }
    QString folder() const { return m_folder; }
    int task() const { return m_task; }
    void setTask(int task);
    RouteMapView *mapView() const { return m_map; }
    QLineEdit *questionField() const;
    QLineEdit *hintField(int line) const;
    QLabel *questionNote() const { return m_questionNote; }
    QLabel *hintNote(int line) const { return m_hintNotes[std::size_t(line - 1)]; }
    QLabel *readingNotice() const { return m_notice; }
    QListWidget *routeList() const { return m_routeList; }
    QListWidget *problemList() const { return m_problems; }
    RecoveryStore &recovery() { return m_recovery; }
    // Runs what the timers run, for a caller that cannot wait.
    void checkNow();
    void writeRecoveryNow();
    // Prints the worksheets and the answer key, one task a sheet; false when the printer or
    // file could not be written to.
    bool printQuiz(QPrinter &printer);
    // The folder a new quiz is saved into, asked of the teacher; a test answers it.
    std::function<QString()> askFolder;

signals:
    void problemsChecked();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActions();
    QWidget *buildTaskPanel();
    void showTask();
    void showQuestion();
    void showHint(int line);
    void showRoute();
    void updateTaskItem(int task);
    void updateTitle();

    void questionEdited(const QString &text);
    void hintEdited(int line, const QString &text);
    bool refuseLacking(TextField *field, const QString &text, const QString &before, QLabel *note);
    void pointClicked(int number);
    void setRoute(const QList<int> &route, const QString &what);
    void removeRouteStep(int index);
    void moveRouteStep(int index, int by);
    void editRouteStep(int index, bool insert);
    void problemActivated(QListWidgetItem *item);
    void previewHint();
    void scheduleCheck();
    void runQuiz();
    void printDialog();
    void exportPdf();
    void readingDone(const QuizReading &reading, const QString &folder);
    bool askToSave();
    bool saveInto(const QString &folder);
    QString lackingProblems() const;

    const EditorMap &m_editorMap;
    StreetGraph m_graph;
    QuizDocument m_doc;
    RecoveryStore m_recovery;
    QString m_folder; // the folder that holds mapo; empty for a quiz not yet saved
    int m_task = 1;

    QListWidget *m_tasks = nullptr;
    RouteMapView *m_map = nullptr;
    TextField *m_question = nullptr;
    QLabel *m_questionWidth = nullptr;
    QLabel *m_questionNote = nullptr;
    std::array<TextField *, 4> m_hints{};
    std::array<QLabel *, 4> m_hintCounts{};
    std::array<QLabel *, 4> m_hintNotes{};
    QListWidget *m_routeList = nullptr;
    QLabel *m_routeNote = nullptr;
    QListWidget *m_problems = nullptr;
    QLabel *m_notice = nullptr;

    QTimer m_checkTimer;
    QTimer m_recoveryTimer;
    bool m_recoveryDue = false;
    std::unique_ptr<QTemporaryDir> m_checkDir;
};
