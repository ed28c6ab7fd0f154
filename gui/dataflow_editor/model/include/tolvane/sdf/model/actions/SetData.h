#pragma once

#include "tolvane/sdf/model/ModelIndex.h"
#include "tolvane/sdf/model/actions/Action.h"

#include <QVariant>

namespace tolvane::sdf::model::actions {

// Changes one role of one item and restores the previous value on undo. An
// old value not given is read from the controller at redo while it is
// unknown (null).
class SetData : public Action {
public:
    SetData(Model* controller, std::shared_ptr<ModelItem> item, QVariant newValue, DataRole role,
            const QString& text);
    SetData(Model* controller, std::shared_ptr<ModelItem> item, QVariant newValue, QVariant oldValue,
            DataRole role, const QString& text);

    void redo() override;
    void undo() override;

protected:
    // For derived commands, which set their own kind, flag and text.
    SetData(Model* controller, std::shared_ptr<ModelItem> item, QVariant newValue, DataRole role, int kind,
            bool flag);

    QVariant m_newValue;
    QVariant m_oldValue;
    const DataRole m_role;
};

} // namespace tolvane::sdf::model::actions
