/*
 * Chooses specializations of type templates while two connectors are being joined and keeps a log
 * of the previous choices. Each successful choice adds one entry, and undo walks the log backwards
 * to restore what was there before.
 */
#include "EdgeTypeSelection.h"

#include "orvogen/Exceptions.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/Actor.h"

namespace orvogen::sdf {

using orvogen::model::TypeTemplate;

bool EdgeTypeSelection::select(const Actor& actor, const std::shared_ptr<orvogen::model::Type>& type,
                               const util::UniqueId<orvogen::model::Type>& id) {
    if (!actor.isGlobalVariable()) {
        const auto typeTemplate = asTypeTemplate(type);
        if (!typeTemplate)
            return false;
        choose(typeTemplate, id);
        return true;
    }
    // The block mirrors its variable, so the variable's type is the one to choose.
    const auto variable = m_project.globalVariableByName(actor.getName().toStdString());
    if (!variable || !variable->canSelectType())
        return false;
    const auto typeTemplate = asTypeTemplate(variable->getType());
    if (!typeTemplate)
        return false;
    // Read here as well as in choose, because a choice that throws leaves no entry in the log and
    // has to be taken back on the spot.
    const util::UniqueId<orvogen::model::Type> previous = typeTemplate->getCurrentSpecializationId();
    try {
        choose(typeTemplate, id);
    } catch (const InterfaceTypeMismatchException&) {
        typeTemplate->setCurrentSpecializationId(previous);
        return false;
    }
    return true;
}

void EdgeTypeSelection::choose(const std::shared_ptr<TypeTemplate>& typeTemplate,
                               const util::UniqueId<orvogen::model::Type>& id) {
    const util::UniqueId<orvogen::model::Type> previous = typeTemplate->getCurrentSpecializationId();
    typeTemplate->setCurrentSpecializationId(id);
    // Logged only after the choice succeeded, so undo never touches a template whose choice was
    // refused.
    m_previous.emplace_back(typeTemplate, previous);
}

void EdgeTypeSelection::undo() {
    // The order matters when one template was chosen twice. Going from A to B to C logs A, then B;
    // backwards it gets B and then A, while forwards it would end at B.
    for (auto entry = m_previous.rbegin(); entry != m_previous.rend(); ++entry) {
        // A template that had no choice yet cannot be given "none" back.
        if (entry->second.isValid())
            entry->first->setCurrentSpecializationId(entry->second);
    }
    m_previous.clear();
}

} // namespace orvogen::sdf
