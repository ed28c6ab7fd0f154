#include "tolvane/sdf/model/actions/SetProperty.h"

#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/VariableItem.h"
#include "tolvane/sdf/model/VariableProperty.h"

#include <QCoreApplication>

namespace tolvane::sdf::model::actions {

SetProperty::SetProperty(Model* controller, const std::shared_ptr<VariableItem>& item, std::string name,
                         zeb::core::variant::Variant value)
    : Action(controller, std::static_pointer_cast<ModelItem>(item), SetPropertyKind, false),
      m_name(std::move(name)), m_newValue(std::move(value)) {
    setText(QCoreApplication::translate("tolvane::sdf::model::actions::SetProperty",
                                        "Set property \"%1\" of \"%2\" to \"%3\" in \"%4\".")
                .arg(QString::fromStdString(m_name), item->data(Name).toString(),
                     QString::fromStdString(m_newValue.toString()),
                     controller->data(ModelIndex(), Name).toString()));
}

void SetProperty::redo() {
    m_oldValue = static_cast<const VariableItem&>(*item()).property(m_name);
    controller()->setData(item()->index(), QVariant::fromValue(VariableProperty{m_name, m_newValue}),
                          Property);
}

void SetProperty::undo() {
    controller()->setData(item()->index(), QVariant::fromValue(VariableProperty{m_name, m_oldValue}),
                          Property);
}

} // namespace tolvane::sdf::model::actions
