#include "tolvane/sfc/model/actions/SetData.h"

#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/ModelItem.h"

namespace tolvane::sfc::model::actions {

SetData::SetData(Model& model, const ModelItemPtr& item, const QVariant& value, DataRole role,
                 const QString& text)
    : Action(model, SetDataKind), m_item(item), m_newValue(value), m_role(role) {
    setText(text);
}

SetData::SetData(Model& model, const ModelItemPtr& item, const QVariant& value, DataRole role, int kind,
                 bool flag)
    : Action(model, kind, flag), m_item(item), m_newValue(value), m_role(role) {}

// The old value is read at every redo, so that an undo restores what the
// redo found, whatever later commands did in between.
void SetData::redo() {
    m_oldValue = model().data(m_item->index(), m_role);
    model().setData(m_item->index(), m_newValue, m_role);
}

void SetData::undo() {
    model().setData(m_item->index(), m_oldValue, m_role);
}

} // namespace tolvane::sfc::model::actions
