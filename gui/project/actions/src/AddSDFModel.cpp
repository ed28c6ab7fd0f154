/*
 * Adds a subprogram to the core project that the subprogram itself names, and removes it again on
 * undo.
 */
#include "tolvane/project/actions/AddSDFModel.h"

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "tolvane/project/View.h"

namespace tolvane::project::actions {

AddSDFModel::AddSDFModel(std::shared_ptr<orvogen::sdf::Model> subprogram, View* view)
    : Action(AddSDFModelKind, false), m_subprogram(std::move(subprogram)), m_view(view) {
    setText(tr("Add subprogram \"%1\".").arg(m_subprogram->getName().toQString()));
}

void AddSDFModel::redo() {
    m_subprogram->getProject()->addSDFModel(m_subprogram);
    // The view is optional. It is raised after the add, on later redos as well as the first.
    if (m_view)
        m_view->on_raiseView(m_subprogram, true);
}

void AddSDFModel::undo() {
    m_subprogram->getProject()->removeSDFModel(m_subprogram);
}

} // namespace tolvane::project::actions
