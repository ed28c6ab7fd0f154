/*
 * Adds charts to the project and records, per program, the set of chart steps that belong to it.
 * Entries in that record appear on first use and are dropped once removal leaves their set empty.
 */
#include "orvogen/model/Project.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCSimple.h"

namespace orvogen::model {

using orvogen::observer::DataRole;

void Project::addSFCModel(const std::shared_ptr<orvogen::sfc::Model>& model) {
    // Runs before the notice, so observers meet a chart whose program reference is set. It is also
    // repeated for a chart already held.
    setProgramRef(model);
    if (addOnce(m_sfcModels, model))
        notify(DataRole::ProgramAdded, model.get(), zeb::core::variant::Variant());
}

void Project::addSFCSimple(const std::shared_ptr<Program>& program,
                           const std::shared_ptr<orvogen::sfc::SFCSimple>& step) {
    if (step)
        m_sfcSimples[program].insert(step);
}

void Project::removeSFCSimple(const std::shared_ptr<Program>& program,
                              const std::shared_ptr<orvogen::sfc::SFCSimple>& step) {
    const auto entry = m_sfcSimples.find(program);
    if (entry == m_sfcSimples.end())
        return;
    if (step)
        entry->second.erase(step);
    // Also reached with a null step, which then just clears away an empty entry.
    if (entry->second.empty())
        m_sfcSimples.erase(entry);
}

const Project::SFCSimpleSet& Project::getSFCSimples(const std::shared_ptr<Program>& program) {
    // An unknown program gets an empty set entered here, so the returned reference is valid. It
    // lasts until the entry is erased.
    return m_sfcSimples[program];
}

} // namespace orvogen::model
