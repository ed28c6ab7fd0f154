#pragma once

#include <QAction>
#include <QActionGroup>
#include <QObject>

namespace tolvane::project {
class Project;
}

namespace tolvane {

// The application's global actions, one set for the process: menus, tool
// bar, views and editors all show these objects, so their enabled, checked
// and shortcut states are shared. It only makes, translates and binds them;
// what an action does belongs to whoever connects to it. GUI thread only.
class Actions : public QObject {
    Q_OBJECT

public:
    // Made by the first call, destroyed when the process ends.
    static Actions& singleton();

    // Nothing to start or stop: the instance outlives both.
    void init() {}
    void done() {}

    // The five edit shortcuts: an in-scene text editor takes them away while
    // it has the focus so that Ctrl+C, Delete and the like reach its text.
    void bindEditActions();
    void unbindEditActions();

    void setPasteEnabled(bool enabled);
    // For a flag that says the clipboard is empty.
    void setPasteDisabled(bool disabled) { setPasteEnabled(!disabled); }

    QAction newProjectAction{this};
    QAction openAction{this};
    QAction saveAction{this};
    QAction saveAsAction{this};
    QAction settingsAction{this};
    QAction closeTabAction{this};
    QAction quitAction{this};
    QAction importSdfAction{this};
    QAction exportProjectAction{this};
    QAction exportProgramAction{this};
    QAction newSdfAction{this};
    QAction cutAction{this};
    // The local copy, select-all and clear-selection actions have their
    // global partners' texts and shortcuts; the current tab connects to them.
    QAction copyAction{this};
    QAction copyGlobalAction{this};
    QAction pasteAction{this};
    QAction pasteHereAction{this};
    QAction removeAction{this};
    QAction removeBranchAction{this};
    QAction selectAllAction{this};
    QAction selectAllGlobalAction{this};
    QAction clearSelectionAction{this};
    QAction clearSelectionGlobalAction{this};
    QAction modeSimulationAction{this};
    QAction modeInterpretationAction{this};
    QAction modeCodeGenerationAction{this};
    QAction closeAllDocumentsAction{this};
    QAction closeAllDialogsAction{this};
    QAction dynamicHelpAction{this};
    QAction helpContentsAction{this};
    QAction showTemplateSelectorAction{this};
    QAction aboutDialog{this};
    QAction onInternetAction{this};
    QAction magnifier{this};
    QAction disableMagnifier{this};
    QAction zoomInAction{this};
    QAction zoomOutAction{this};
    QAction fit{this};
    QAction messagesWindowAction{this};
    QAction showData{this};
    QAction showToolTips{this};
    QAction deviceManagerAction{this};
    QAction undoStackWindow{this};
    QAction followActiveProgram{this};
    QAction difficultyEasyAction{this};
    QAction difficultyMediumAction{this};
    QAction difficultyAdvancedAction{this};
    QAction options{this};
    QAction generateAction{this};
    QAction startAllAction{this};
    QAction startCurrentAction{this};
    QAction startGlobalAction{this};
    QAction suspendGlobalAction{this};
    QAction terminateGlobalAction{this};
    QAction update{this};
    QAction undoAction{this};
    QAction redoAction{this};
    QAction showShadow{this};

    QActionGroup modeGroup{this};
    QActionGroup difficultyGroup{this};

public slots:
    // The project manager connects its activeProjectChanged here: the
    // selection actions need a project to act on.
    void on_activeProjectChanged(tolvane::project::Project* project);

private slots:
    void translate();
    void on_showData_triggered(bool checked);
    void on_showToolTips_triggered(bool checked);
    void on_disableMagnifier_triggered();

private:
    Actions();
    ~Actions() override;

    void setIcons();
};

} // namespace tolvane
