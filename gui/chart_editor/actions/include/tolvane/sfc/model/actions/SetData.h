#pragma once

#include "tolvane/sfc/model/DataRole.h"
#include "tolvane/sfc/model/actions/Action.h"

#include <QString>
#include <QVariant>

namespace tolvane::sfc::model::actions {

// Changes one data role of one chart item. Undo puts back the value found
// just before the last redo.
class SetData : public Action {
public:
    SetData(Model& model, const ModelItemPtr& item, const QVariant& value, DataRole role,
            const QString& text);
    SetData(Model& model, const ModelItemPtr& item, const QVariant& value, DataRole role, int kind,
            bool flag);

    void undo() override;
    void redo() override;

private:
    const ModelItemPtr m_item;
    const QVariant m_newValue;
    QVariant m_oldValue;
    const DataRole m_role;
};

} // namespace tolvane::sfc::model::actions
