#include "tolvane/sdf/unitdialog/StateWidgetTableValueItem.h"

#include "tolvane/sdf/model/Model.h"
#include "zeb/core/variant/Variant.h"

namespace tolvane::sdf::unitdialog {

StateWidgetTableValueItem::StateWidgetTableValueItem(std::shared_ptr<model::Model> controller,
                                                     model::ModelIndex index)
    : StateWidgetTableItem(std::move(controller), index, model::ValueRefresh) {
    updateFlags();
}

void StateWidgetTableValueItem::updateFlags() {
    const bool fedByLine = read(model::Type).toInt() == model::ConnectorItemType &&
                           read(model::LineCount).toInt() != 0 && read(model::Direction).toInt() == 0;
    setEditable(!fedByLine);
}

void StateWidgetTableValueItem::on_dataChanged(model::ModelIndex index, model::DataRole role) {
    if (index != m_index)
        return;
    switch (role) {
    case model::ValueRefresh:
    case model::HistoryUpdated:
        setText(QString::fromStdString(
            read(model::ValueRefresh).value<zeb::core::variant::Variant>().toString()));
        return;
    case model::LineAttached:
    case model::LineDetached:
        updateFlags();
        return;
    default:
        return;
    }
}

} // namespace tolvane::sdf::unitdialog
