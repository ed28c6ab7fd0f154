/*
 * Shows a variable's value, marks one that was not written, and locks the cell while a line
 * supplies the value. Changes of other variables are ignored, so a line counts here when it is
 * attached to this very connector.
 */
#include "tolvane/sdf/unitdialog/StateWidgetTableValueItem.h"

#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/VariableItem.h"
#include "zeb/core/variant/Variant.h"

#include <QBrush>

namespace tolvane::sdf::unitdialog {

StateWidgetTableValueItem::StateWidgetTableValueItem(std::shared_ptr<model::Model> controller,
                                                     model::ModelIndex index)
    : StateWidgetTableItem(std::move(controller), index, model::ValueRefresh) {
    updateFlags();
}

void StateWidgetTableValueItem::updateFlags() {
    // All three conditions must hold: a connector with Direction 0 and two lines is locked, the
    // same one with no line is editable, and a state variable is editable whatever its lines.
    const bool fedByLine = read(model::Type).toInt() == model::ConnectorItemType &&
                           read(model::LineCount).toInt() != 0 && read(model::Direction).toInt() == 0;
    setEditable(!fedByLine);
}

// The board's value stays shown, marked, with the value it did not take.
void StateWidgetTableValueItem::showNotWritten() {
    // An empty text means nothing was refused; the default brush and empty tooltip then remove an
    // earlier mark.
    const QString refused = read(model::NotWritten).toString();
    setForeground(refused.isEmpty() ? QBrush() : QBrush(model::VariableItem::notWrittenColour()));
    setToolTip(refused.isEmpty() ? QString() : model::VariableItem::notWrittenToolTip(refused));
}

void StateWidgetTableValueItem::on_dataChanged(model::ModelIndex index, model::DataRole role) {
    if (index != m_index)
        return;
    switch (role) {
    case model::ValueRefresh:
    case model::HistoryUpdated:
        // Both roles read ValueRefresh, and the text is made from the variant held inside the
        // QVariant.
        setText(QString::fromStdString(
            read(model::ValueRefresh).value<zeb::core::variant::Variant>().toString()));
        showNotWritten();
        return;
    case model::NotWritten:
        showNotWritten();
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
