#pragma once

#include "tolvane/sdf/model/ModelIndex.h"

#include <QTabWidget>
#include <memory>

namespace tolvane::sdf::model {
class Model;
}

namespace tolvane::sdf::unitdialog {

// The tables of a block's inputs, outputs and internal state, one tab each
// for the kinds the block has.
class StateWidget : public QTabWidget {
    Q_OBJECT

public:
    StateWidget(std::shared_ptr<model::Model> controller, const model::ModelIndex& block, QWidget* parent);

public slots:
    void translate();

private:
    // The tab of the variables, -1 when there are none.
    int addTable(const model::ModelIndex& block, model::DataRole variables);

    const std::shared_ptr<model::Model> m_controller;
    int m_inputsTab;
    int m_outputsTab;
    int m_stateTab;
};

} // namespace tolvane::sdf::unitdialog
