#pragma once

#include "tolvane/gui/MainWindowPrompts.h"
#include "tolvane/project/Project.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QAction;

namespace tolvane::profile {
class Profile;
}
namespace tolvane::project {
class View;
}
namespace zeb::qt::log {
class Window;
}

namespace tolvane::gui {

class ErrorBoxes;
class UndoStackWindow;

// The program's one top-level window: the view of the active project in the
// middle, the menus, the tool bar, the message and undo-list docks. It binds
// the global actions to its commands, keeps their enabled and checked states
// in step with the active project, remembers its geometry and asks before a
// modified project is lost. GUI thread only.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(MainWindowPrompts prompts = MainWindowPrompts::standard());
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Replaces the project with the one in the file, without asking to save.
    // Opened before the event loop runs, the demonstration chooser stays away.
    void openFile(const QString& path);
    // Offers to save the project first.
    void openFileIfSaved(const QString& path);
    // Starts with a new project and the window layout saved last time.
    void startWithNewProject();
    // Asks whether to save a modified project; false when the user cancels or
    // the save fails, so that whatever would lose the project stops.
    bool maybeSave();
    // Opens the code-generation dialog, with the profile (may be null) applied.
    void runCodeGeneration(const std::shared_ptr<profile::Profile>& profile);

signals:
    // Restores the docks and tool bars once the new project's view has been
    // laid out; queued.
    void signalRestoreState(const QByteArray& state, bool resetModifiedFlag);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    // File commands
    void on_newProjectAction_triggered(bool restoreLayout);
    void on_newProjectAction_triggered();
    void on_quitAction_triggered();
    void on_openAction_triggered();
    void on_closeTabAction_triggered();
    void on_settingsAction_triggered();
    void on_newSdfAction_triggered();
    void on_importSdfAction_triggered();
    void on_exportProgramAction_triggered();
    void on_exportProjectAction_triggered();
    bool on_saveAction_triggered();
    bool on_saveAsAction_triggered();
    void on_recentFilesTriggered(const QString& fileName);
    // Dialogs and edit commands
    void on_aboutDialog_triggered();
    void on_generateAction_triggered();
    void on_copyGlobalAction_triggered();
    void on_selectAllGlobalAction_triggered();
    void on_clearSelectionGlobalAction_triggered();
    void on_options_triggered();
    // Project commands
    void on_modeSimulationAction_triggered();
    void on_modeInterpretationAction_triggered();
    void on_modeCodeGenerationAction_triggered();
    void on_startGlobalAction_triggered();
    void on_startAllAction_triggered();
    void on_startCurrentAction_triggered();
    void on_suspendGlobalAction_triggered();
    void on_terminateGlobalAction_triggered();
    void on_followActiveProgram_triggered();
    void on_difficultyEasyAction_triggered();
    void on_difficultyMediumAction_triggered();
    void on_difficultyAdvancedAction_triggered();
    void on_showTemplateSelectorAction_triggered();
    // The active project
    void on_activeProjectChanged(tolvane::project::Project* project);
    void on_projectDisplayNameChanged(const QString& name, tolvane::project::Project* project);
    void on_project_wasModified(tolvane::project::Project* project);
    void on_executionModeChanged();
    void on_modeChanged(tolvane::project::Project::Mode_t mode);
    void on_profileAction_triggered();
    void on_projectAction_changed();
    void on_zoomInAction_triggered();
    void on_zoomOutAction_triggered();
    void on_magnifier_toggled(bool enabled);
    void on_signalRestoreState(const QByteArray& state, bool resetModifiedFlag);

private:
    // Construction
    void applyDefaultGeometry();
    void createDocks();
    void connectActions();
    void restoreWindowGeometry();
    void saveWindowSettings();

    // The global actions in step with the active project
    void updateWindowTitle();
    void updateStartMenu();
    void updateModeActions();
    void updateRunActions();
    void updateProjectActions();

    // The central view of the active project, null when there is none.
    project::View* projectView() const;
    // Shows the view in the middle in place of the previous one, which goes
    // with its dialogs and its project.
    void replaceProjectView(project::View* view);
    // A new project in place of the active one, without asking.
    void replaceWithNewProject();
    // The one box of a failure: the text, then the error lines the failure
    // logged, whose first the message window shows when it opens.
    void showFailure(QMessageBox::Icon icon, const QString& title, const QString& text,
                     const QStringList& errors);
    // Where the file dialogs start: the directory of the last project opened
    // or saved.
    static QString loadDirectory();
    // The file an export writes, asked with the filters; empty when there is
    // nothing to export or the user cancels.
    QString askExportFile(const QString& filters, QString* selectedFilter);
    void setSkillLevel(int level);
    void setExecutionMode(plugin::gui::ExecutionMode_t mode);
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    MainWindowPrompts m_prompts;
    QMenu m_startPopupMenu;
    // What the start pop-up offers; the first is what "&Start" runs.
    QList<QAction*> m_startEntries;
    std::vector<std::unique_ptr<QAction>> m_profileActions;
    ErrorBoxes* m_errorBoxes = nullptr;
    // The demonstration chooser is still to come once the event loop runs.
    bool m_demonstrationsAtStart = false;
    zeb::qt::log::Window* m_logWindow = nullptr;
    QPointer<project::Project> m_activeProject;
    UndoStackWindow* m_undoStackWindow = nullptr;
};

} // namespace tolvane::gui
