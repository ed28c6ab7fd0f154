// The global actions: which command each one runs, and their enabled and
// checked states in step with the active project.

#include "tolvane/Actions.h"
#include "tolvane/gui/MainWindow.h"
#include "tolvane/profile/ProfileRegistry.h"
#include "tolvane/project/settings/Skill.h"

#include <QIcon>
#include <algorithm>

namespace tolvane::gui {

namespace {

using Skill = project::settings::Skill;

// The one level the difficulty actions show for the project's three: no
// restriction where any has none, else the highest.
int combinedSkillLevel(const Skill& skill) {
    const int levels[] = {skill.deviceSkillLevel(), skill.unitSkillLevel(),
                          skill.typeSystemFeatureSkillLevel()};
    if (std::any_of(std::begin(levels), std::end(levels), [](int level) { return level < 0; }))
        return Skill::SKILL_ANY;
    return *std::max_element(std::begin(levels), std::end(levels));
}

// The project's run actions, whose states the global ones show.
QList<QAction*> runActions(const project::Project& project) {
    return {project.startAction(), project.startAllAction(), project.suspendAction(),
            project.terminateAction()};
}

} // namespace

void MainWindow::connectActions() {
    auto& a = Actions::singleton();
    connect(&a.newProjectAction, &QAction::triggered, this,
            qOverload<>(&MainWindow::on_newProjectAction_triggered));
    connect(&a.newSdfAction, &QAction::triggered, this, &MainWindow::on_newSdfAction_triggered);
    connect(&a.quitAction, &QAction::triggered, this, &MainWindow::on_quitAction_triggered);
    connect(&a.openAction, &QAction::triggered, this, &MainWindow::on_openAction_triggered);
    connect(&a.closeTabAction, &QAction::triggered, this, &MainWindow::on_closeTabAction_triggered);
    connect(&a.settingsAction, &QAction::triggered, this, &MainWindow::on_settingsAction_triggered);
    connect(&a.saveAction, &QAction::triggered, this, &MainWindow::on_saveAction_triggered);
    connect(&a.saveAsAction, &QAction::triggered, this, &MainWindow::on_saveAsAction_triggered);
    connect(&a.generateAction, &QAction::triggered, this, &MainWindow::on_generateAction_triggered);
    connect(&a.aboutDialog, &QAction::triggered, this, &MainWindow::on_aboutDialog_triggered);
    connect(&a.copyGlobalAction, &QAction::triggered, this, &MainWindow::on_copyGlobalAction_triggered);
    connect(&a.selectAllGlobalAction, &QAction::triggered, this,
            &MainWindow::on_selectAllGlobalAction_triggered);
    connect(&a.clearSelectionGlobalAction, &QAction::triggered, this,
            &MainWindow::on_clearSelectionGlobalAction_triggered);
    connect(&a.importSdfAction, &QAction::triggered, this, &MainWindow::on_importSdfAction_triggered);
    connect(&a.exportProgramAction, &QAction::triggered, this, &MainWindow::on_exportProgramAction_triggered);
    connect(&a.exportProjectAction, &QAction::triggered, this, &MainWindow::on_exportProjectAction_triggered);
    connect(&a.modeSimulationAction, &QAction::triggered, this,
            &MainWindow::on_modeSimulationAction_triggered);
    connect(&a.modeInterpretationAction, &QAction::triggered, this,
            &MainWindow::on_modeInterpretationAction_triggered);
    connect(&a.modeCodeGenerationAction, &QAction::triggered, this,
            &MainWindow::on_modeCodeGenerationAction_triggered);
    connect(&a.startGlobalAction, &QAction::triggered, this, &MainWindow::on_startGlobalAction_triggered);
    connect(&a.startAllAction, &QAction::triggered, this, &MainWindow::on_startAllAction_triggered);
    connect(&a.startCurrentAction, &QAction::triggered, this, &MainWindow::on_startCurrentAction_triggered);
    connect(&a.suspendGlobalAction, &QAction::triggered, this, &MainWindow::on_suspendGlobalAction_triggered);
    connect(&a.terminateGlobalAction, &QAction::triggered, this,
            &MainWindow::on_terminateGlobalAction_triggered);
    connect(&a.followActiveProgram, &QAction::triggered, this, &MainWindow::on_followActiveProgram_triggered);
    connect(&a.difficultyEasyAction, &QAction::triggered, this,
            &MainWindow::on_difficultyEasyAction_triggered);
    connect(&a.difficultyMediumAction, &QAction::triggered, this,
            &MainWindow::on_difficultyMediumAction_triggered);
    connect(&a.difficultyAdvancedAction, &QAction::triggered, this,
            &MainWindow::on_difficultyAdvancedAction_triggered);
    connect(&a.showTemplateSelectorAction, &QAction::triggered, this,
            &MainWindow::on_showTemplateSelectorAction_triggered);
    connect(&a.zoomInAction, &QAction::triggered, this, &MainWindow::on_zoomInAction_triggered);
    connect(&a.zoomOutAction, &QAction::triggered, this, &MainWindow::on_zoomOutAction_triggered);
    connect(&a.magnifier, &QAction::toggled, this, &MainWindow::on_magnifier_toggled);
    connect(&a.options, &QAction::triggered, this, &MainWindow::on_options_triggered);
}

void MainWindow::on_activeProjectChanged(project::Project* project) {
    if (m_activeProject) {
        disconnect(m_activeProject, &project::Project::executionModeChanged, this,
                   &MainWindow::on_executionModeChanged);
        disconnect(m_activeProject, &project::Project::modeChanged, this, &MainWindow::on_modeChanged);
        for (QAction* action : runActions(*m_activeProject))
            disconnect(action, &QAction::changed, this, &MainWindow::on_projectAction_changed);
    }
    m_activeProject = project;
    if (project) {
        connect(project, &project::Project::executionModeChanged, this, &MainWindow::on_executionModeChanged);
        connect(project, &project::Project::modeChanged, this, &MainWindow::on_modeChanged);
        for (QAction* action : runActions(*project))
            connect(action, &QAction::changed, this, &MainWindow::on_projectAction_changed);
    }
    updateStartMenu();
    updateModeActions();
    updateRunActions();
    updateProjectActions();
    updateWindowTitle();
}

void MainWindow::on_executionModeChanged() {
    updateStartMenu();
}

void MainWindow::on_modeChanged(project::Project::Mode_t) {
    updateModeActions();
}

void MainWindow::on_projectAction_changed() {
    updateRunActions();
}

void MainWindow::updateStartMenu() {
    auto& a = Actions::singleton();
    a.startGlobalAction.setMenu(static_cast<QMenu*>(nullptr));
    m_startEntries.clear();
    m_startPopupMenu.clear();
    const project::Project* project = m_activeProject;
    const int mode = project ? project->getExecutionMode() : -1;
    if (mode == plugin::gui::SimulationMode) {
        m_startEntries = {&a.startAllAction, &a.startCurrentAction};
        m_startPopupMenu.addActions(m_startEntries);
    } else if (mode == plugin::gui::CodeGenerationMode) {
        m_profileActions.clear();
        const auto& profiles = profile::ProfileRegistry::singleton();
        for (auto entry = profiles.getByXmlIdBegin(); entry != profiles.getByXmlIdEnd(); ++entry) {
            auto action = std::make_unique<QAction>(
                QIcon(QStringLiteral(":/tolvane_lib/icons/generate16.png")),
                profile::ProfileRegistry::profileXmlIdFromIterator(entry).toQString());
            action->setData(QVariant::fromValue(profile::ProfileRegistry::profileFromIterator(entry)));
            connect(action.get(), &QAction::triggered, this, &MainWindow::on_profileAction_triggered);
            m_startPopupMenu.addAction(action.get());
            m_startEntries << action.get();
            m_profileActions.push_back(std::move(action));
        }
        if (m_profileActions.size() >= 2) {
            m_startPopupMenu.addSeparator();
            m_startPopupMenu.addAction(&a.generateAction);
        }
    }
    a.modeSimulationAction.setChecked(mode == plugin::gui::SimulationMode);
    a.modeInterpretationAction.setChecked(mode == plugin::gui::InterpretationMode);
    a.modeCodeGenerationAction.setChecked(mode == plugin::gui::CodeGenerationMode);
    a.startGlobalAction.setMenu(&m_startPopupMenu);
    if (!m_startEntries.isEmpty())
        m_startPopupMenu.setDefaultAction(m_startEntries.first());
}

// The mode can change only while the project is edited.
void MainWindow::updateModeActions() {
    auto& a = Actions::singleton();
    const bool editing = m_activeProject && m_activeProject->getMode() == project::Project::EditingMode;
    for (QAction* action :
         {&a.modeSimulationAction, &a.modeInterpretationAction, &a.modeCodeGenerationAction})
        action->setEnabled(editing);
}

void MainWindow::updateRunActions() {
    auto& a = Actions::singleton();
    const project::Project* project = m_activeProject;
    const auto enabled = [project](QAction* (project::Project::*action)() const) {
        return project && (project->*action)()->isEnabled();
    };
    a.startGlobalAction.setEnabled(enabled(&project::Project::startAction) ||
                                   enabled(&project::Project::startAllAction));
    a.startAllAction.setEnabled(enabled(&project::Project::startAllAction));
    a.startCurrentAction.setEnabled(enabled(&project::Project::startAction));
    a.suspendGlobalAction.setEnabled(enabled(&project::Project::suspendAction));
    a.terminateGlobalAction.setEnabled(enabled(&project::Project::terminateAction));
}

void MainWindow::updateProjectActions() {
    auto& a = Actions::singleton();
    const project::Project* project = m_activeProject;
    const bool open = project != nullptr;
    for (QAction* action :
         {&a.magnifier, &a.followActiveProgram, &a.difficultyEasyAction, &a.difficultyMediumAction,
          &a.difficultyAdvancedAction, &a.newSdfAction, &a.cutAction, &a.copyGlobalAction, &a.pasteAction,
          &a.removeAction, &a.showData, &a.showToolTips})
        action->setEnabled(open);
    if (!open) {
        a.showData.setChecked(false);
        a.showToolTips.setChecked(false);
    }

    a.followActiveProgram.setChecked(open && project->followActiveProgram());
    const Skill* skill = open ? project->skill() : nullptr;
    const int level = skill ? combinedSkillLevel(*skill) : 0;
    a.difficultyEasyAction.setChecked(skill && level >= 0 && level < Skill::SIMPLE_SKILL_MEDIUM);
    a.difficultyMediumAction.setChecked(skill && level >= Skill::SIMPLE_SKILL_MEDIUM &&
                                        level < Skill::SIMPLE_SKILL_ADVANCED);
    a.difficultyAdvancedAction.setChecked(skill && (level >= Skill::SIMPLE_SKILL_ADVANCED || level < 0));
}

} // namespace tolvane::gui
