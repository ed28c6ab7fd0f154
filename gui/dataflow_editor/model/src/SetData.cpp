#include "tolvane/sdf/model/actions/SetData.h"

#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/ModelItem.h"

namespace tolvane::sdf::model::actions {

namespace {

// Unknown: no value, or a null text (a dialog object name never set), which
// may be set by the time of the next redo.
bool isUnknown(const QVariant& value) {
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull());
}

} // namespace

SetData::SetData(Model* controller, std::shared_ptr<ModelItem> item, QVariant newValue, DataRole role,
                 const QString& text)
    : SetData(controller, std::move(item), std::move(newValue), role, SetDataKind, false) {
    setText(text);
}

SetData::SetData(Model* controller, std::shared_ptr<ModelItem> item, QVariant newValue, QVariant oldValue,
                 DataRole role, const QString& text)
    : SetData(controller, std::move(item), std::move(newValue), role, text) {
    m_oldValue = std::move(oldValue);
}

SetData::SetData(Model* controller, std::shared_ptr<ModelItem> item, QVariant newValue, DataRole role,
                 int kind, bool flag)
    : Action(controller, std::move(item), kind, flag), m_newValue(std::move(newValue)), m_role(role) {}

void SetData::redo() {
    if (isUnknown(m_oldValue))
        m_oldValue = controller()->data(item()->index(), m_role);
    controller()->setData(item()->index(), m_newValue, m_role);
}

void SetData::undo() {
    controller()->setData(item()->index(), m_oldValue, m_role);
}

} // namespace tolvane::sdf::model::actions
