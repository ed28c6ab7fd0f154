/*
 * Removes a subprogram from its own core project and adds the same object back on undo. Removing
 * it does not touch the view.
 */
#include "tolvane/project/actions/RemoveSDFModel.h"

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "tolvane/project/View.h"

namespace tolvane::project::actions {

RemoveSDFModel::RemoveSDFModel(std::shared_ptr<orvogen::sdf::Model> subprogram, bool raise, View* view)
    : Action(RemoveSDFModelKind, false), m_subprogram(std::move(subprogram)), m_raise(raise), m_view(view) {
    setText(tr("Remove subprogram \"%1\".").arg(m_subprogram->getName().toQString()));
}

void RemoveSDFModel::redo() {
    m_subprogram->getProject()->removeSDFModel(m_subprogram);
}

void RemoveSDFModel::undo() {
    m_subprogram->getProject()->addSDFModel(m_subprogram);
    // The view is raised after the subprogram is back, and just when the caller asked for it and
    // gave a view.
    if (m_raise && m_view)
        m_view->on_raiseView(m_subprogram, true);
}

} // namespace tolvane::project::actions
