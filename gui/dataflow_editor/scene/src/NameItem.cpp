/*
 * Lets the user rename a block in place: the editor starts with the block's name, accepts only
 * text the model finds unique, and commits it as an undoable command.
 */
#include "tolvane/sdf/schematic/NameItem.h"

#include "orvoutil/Log.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/actions/SetData.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/Model.h"

namespace tolvane::sdf::schematic {

namespace roles = tolvane::sdf::model;

NameItem::NameItem(Model* schematic, ActorItem* block)
    : LineEdit(block, block->modelData(roles::Name).toString()), m_schematic(schematic), m_block(block) {}

bool NameItem::isAcceptable() {
    return m_schematic->model()->isUniqueActorName(text(), m_block->index());
}

void NameItem::notAcceptable() {
    orvoutil::Log::singleton() << "Function block name \"" << text().toStdString() << "\" is not unique."
                               << '\n';
}

void NameItem::commit() {
    tolvane::sdf::model::Model& controller = *m_schematic->model();
    // The old name is read before the push, while the model still holds it. Passing both names in
    // one arg() call keeps a "%2" inside the old name from being replaced.
    const QString oldName = m_block->modelData(roles::Name).toString();
    controller.push(new tolvane::sdf::model::actions::SetData(
        &controller, controller.modelItem(m_block->index()), text(), roles::Name,
        tr("Rename function block \"%1\" to \"%2\"").arg(oldName, text())));
}

} // namespace tolvane::sdf::schematic
