#pragma once

#include "tolvane/sfc/model/DataRole.h"
#include "tolvane/sfc/model/actions/Action.h"

#include <QCoreApplication>

namespace tolvane::sfc::model::actions {

// Inserts a new step with its transition before or after the selected item.
class InsertStepTransition : public Action {
    Q_DECLARE_TR_FUNCTIONS(tolvane::sfc::model::actions::InsertStepTransition)

public:
    InsertStepTransition(Model& model, const QList<ModelIndex>& selection, bool after);

    static bool isApplicable(const std::shared_ptr<Model>& model, const QList<ModelIndex>& selection,
                             bool after);

    void undo() override;
    void redo() override;

private:
    const ModelItemPtr m_anchorItem;
    const bool m_after;
    SFCItemPtr m_newStep;
    SFCItemPtr m_newTransition;
};

} // namespace tolvane::sfc::model::actions
