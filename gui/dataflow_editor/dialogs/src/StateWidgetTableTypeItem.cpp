/*
 * Shows a variable's type and lets it be edited while the controller reports it as selectable.
 * Text and flags are renewed when the type changes or a line is attached or detached at the block,
 * and the flags also when the project's mode changes. That last connection is made in the
 * constructor, so it holds while the table is hidden too.
 */
#include "tolvane/sdf/unitdialog/StateWidgetTableTypeItem.h"

#include "tolvane/sdf/model/Model.h"

namespace tolvane::sdf::unitdialog {

StateWidgetTableTypeItem::StateWidgetTableTypeItem(std::shared_ptr<model::Model> controller,
                                                   model::ModelIndex index)
    : StateWidgetTableItem(std::move(controller), index, model::TypeName) {
    connect(m_controller->project(), &tolvane::project::Project::modeChanged, this,
            &StateWidgetTableTypeItem::on_project_modeChanged);
}

void StateWidgetTableTypeItem::updateFlags() {
    setEditable(read(model::TypeSelectable).toBool());
}

// A generic type may be fixed by what the block's other connectors are
// connected to, so every line change at the block can change the choice.
bool StateWidgetTableTypeItem::concernsOwnBlock(const model::ModelIndex& connector) const {
    // Without the validity check, a connector that has no block would match a cell that has none
    // either, as both would yield a default index.
    const QVariant block = m_controller->data(connector, model::Block);
    return block.isValid() &&
           block.value<model::ModelIndex>() == read(model::Block).value<model::ModelIndex>();
}

void StateWidgetTableTypeItem::on_dataChanged(model::ModelIndex index, model::DataRole role) {
    const bool ownType = index == m_index && role == model::TypeName;
    const bool lineChange = role == model::LineAttached || role == model::LineDetached;
    if (!ownType && !(lineChange && concernsOwnBlock(index)))
        return;
    setText(read(model::TypeName).toString());
    updateFlags();
}

void StateWidgetTableTypeItem::on_project_modeChanged(tolvane::project::Project::Mode_t) {
    updateFlags();
}

} // namespace tolvane::sdf::unitdialog
