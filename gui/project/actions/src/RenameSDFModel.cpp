/*
 * Renames a subprogram and gives it its former name on undo.
 */
#include "tolvane/project/actions/RenameSDFModel.h"

#include "orvogen/sdf/Model.h"

namespace tolvane::project::actions {

RenameSDFModel::RenameSDFModel(std::shared_ptr<orvogen::sdf::Model> subprogram, const QString& name)
    : Action(RenameKind, false), m_subprogram(std::move(subprogram)), m_newName(name) {
    setText(tr("Rename subprogram \"%1\" to \"%2\".").arg(m_subprogram->getName().toQString(), name));
}

void RenameSDFModel::redo() {
    // The name must be read before it is replaced. Reading it on each redo makes undo return to
    // the name held just before the latest one.
    m_oldName = m_subprogram->getName().toQString();
    m_subprogram->setName(util::XmlString(m_newName));
}

void RenameSDFModel::undo() {
    m_subprogram->setName(util::XmlString(m_oldName));
}

} // namespace tolvane::project::actions
