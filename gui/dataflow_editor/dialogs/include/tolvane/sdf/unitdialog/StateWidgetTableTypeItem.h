#pragma once

#include "tolvane/project/Project.h"
#include "tolvane/sdf/unitdialog/StateWidgetTableItem.h"

namespace tolvane::sdf::unitdialog {

// The type of a variable. It may be chosen only while the variable allows a
// choice, which a line attached to or detached from any connector of the
// same block, or a change of the project's mode, may change.
class StateWidgetTableTypeItem : public StateWidgetTableItem {
    Q_OBJECT

public:
    StateWidgetTableTypeItem(std::shared_ptr<model::Model> controller, model::ModelIndex index);

    void updateFlags();

public slots:
    void on_dataChanged(tolvane::sdf::model::ModelIndex index, tolvane::sdf::model::DataRole role) override;
    void on_project_modeChanged(tolvane::project::Project::Mode_t mode);

private:
    bool concernsOwnBlock(const model::ModelIndex& connector) const;
};

} // namespace tolvane::sdf::unitdialog
