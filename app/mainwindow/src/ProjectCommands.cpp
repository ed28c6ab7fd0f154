// The commands on the open project: its settings and subprograms, the
// execution mode, starting and stopping a run, the skill levels and the view.

#include "tolvane/Actions.h"
#include "tolvane/gui/MainWindow.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/View.h"
#include "tolvane/project/settings/SettingsDialog.h"
#include "tolvane/project/settings/Skill.h"

#include <algorithm>

namespace tolvane::gui {

void MainWindow::on_closeTabAction_triggered() {
    if (project::View* view = projectView())
        view->closeCurrentTab();
}

void MainWindow::on_settingsAction_triggered() {
    if (!m_activeProject)
        return;
    project::settings::SettingsDialog dialog(*m_activeProject, this);
    dialog.exec();
}

void MainWindow::on_newSdfAction_triggered() {
    if (m_activeProject && m_activeProject->view())
        m_activeProject->view()->newSdf();
}

void MainWindow::setExecutionMode(plugin::gui::ExecutionMode_t mode) {
    if (m_activeProject)
        m_activeProject->setExecutionMode(mode);
}

void MainWindow::on_modeSimulationAction_triggered() {
    setExecutionMode(plugin::gui::SimulationMode);
}

void MainWindow::on_modeInterpretationAction_triggered() {
    setExecutionMode(plugin::gui::InterpretationMode);
}

void MainWindow::on_modeCodeGenerationAction_triggered() {
    setExecutionMode(plugin::gui::CodeGenerationMode);
}

void MainWindow::on_startAllAction_triggered() {
    if (!m_activeProject)
        return;
    m_activeProject->startAllAction()->trigger();
    updateModeActions();
}

void MainWindow::on_startCurrentAction_triggered() {
    if (!m_activeProject)
        return;
    m_activeProject->startAction()->trigger();
    updateModeActions();
}

void MainWindow::on_terminateGlobalAction_triggered() {
    if (!m_activeProject)
        return;
    m_activeProject->terminateAction()->trigger();
    updateModeActions();
}

void MainWindow::on_suspendGlobalAction_triggered() {
    if (!m_activeProject)
        return;
    for (QAction* action : actions())
        action->setEnabled(false);
    m_activeProject->suspendAction()->trigger();
}

// A suspended run goes on the way it was started; otherwise the first entry
// of the start pop-up that may run now.
void MainWindow::on_startGlobalAction_triggered() {
    if (!m_activeProject)
        return;
    if (m_activeProject->executionState() == orvogen::sim::ExecutionState::Suspended) {
        (m_activeProject->isStartAll() ? m_activeProject->startAllAction() : m_activeProject->startAction())
            ->trigger();
        for (QAction* action : actions())
            action->setEnabled(true);
        return;
    }
    const auto entry = std::find_if(m_startEntries.cbegin(), m_startEntries.cend(),
                                    [](const QAction* action) { return action->isEnabled(); });
    if (entry == m_startEntries.cend())
        return;
    (*entry)->trigger();
    updateModeActions();
}

void MainWindow::on_followActiveProgram_triggered() {
    if (m_activeProject)
        m_activeProject->setFollowActiveProgram(Actions::singleton().followActiveProgram.isChecked());
}

void MainWindow::setSkillLevel(int level) {
    project::settings::Skill* skill = m_activeProject ? m_activeProject->skill() : nullptr;
    if (!skill)
        return;
    skill->setDeviceSkillLevel(level);
    skill->setUnitSkillLevel(level);
    skill->setTypeSystemFeatureSkillLevel(level);
}

void MainWindow::on_difficultyEasyAction_triggered() {
    setSkillLevel(project::settings::Skill::SIMPLE_SKILL_EASY);
}

void MainWindow::on_difficultyMediumAction_triggered() {
    setSkillLevel(project::settings::Skill::SIMPLE_SKILL_MEDIUM);
}

void MainWindow::on_difficultyAdvancedAction_triggered() {
    setSkillLevel(project::settings::Skill::SKILL_ANY);
}

void MainWindow::on_zoomInAction_triggered() {
    if (m_activeProject && m_activeProject->view())
        m_activeProject->view()->zoomIn();
}

void MainWindow::on_zoomOutAction_triggered() {
    if (m_activeProject && m_activeProject->view())
        m_activeProject->view()->zoomOut();
}

void MainWindow::on_magnifier_toggled(bool enabled) {
    if (m_activeProject && m_activeProject->view())
        m_activeProject->view()->setMagnifierEnabled(enabled);
}

} // namespace tolvane::gui
