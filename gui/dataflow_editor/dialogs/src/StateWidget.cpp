/*
 * Shows a block's variables on up to three tabs, one table each for inputs, outputs and internal
 * state. The constructor adds the tables without texts and remembers their positions, and
 * translate() then writes the texts, at once and again after each change of language.
 */
#include "tolvane/sdf/unitdialog/StateWidget.h"

#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/unitdialog/StateWidgetTable.h"
#include "zeb/qt/translation/Manager.h"

namespace tolvane::sdf::unitdialog {

StateWidget::StateWidget(std::shared_ptr<model::Model> controller, const model::ModelIndex& block,
                         QWidget* parent)
    : QTabWidget(parent), m_controller(std::move(controller)) {
    setTabPosition(South);
    setTabShape(Triangular);
    m_inputsTab = addTable(block, model::InputConnectors);
    m_outputsTab = addTable(block, model::OutputConnectors);
    m_stateTab = addTable(block, model::StateVariables);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &StateWidget::translate);
    translate();
}

// Returns the new tab's position, or -1 when the block has no such variables. A block without
// outputs but with state gets 0, -1 and 1, and translate() skips the -1.
int StateWidget::addTable(const model::ModelIndex& block, model::DataRole variables) {
    const auto rows = m_controller->data(block, variables).value<model::ModelIndexList>();
    if (rows.isEmpty())
        return -1;
    return addTab(new StateWidgetTable(m_controller, rows, this), QString());
}

void StateWidget::translate() {
    const std::pair<int, QString> tabs[] = {
        {m_inputsTab, tr("Inputs")}, {m_outputsTab, tr("Outputs")}, {m_stateTab, tr("Internal state")}};
    for (const auto& [tab, text] : tabs)
        if (tab >= 0)
            setTabText(tab, text);
}

} // namespace tolvane::sdf::unitdialog
