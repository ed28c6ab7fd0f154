/*
 * Keeps variables by name and settles what happens when a name comes twice. addInterface decides
 * each case, addInterfaces applies it entry by entry, and interfaceSessionOf makes the session of
 * a subprogram when it is first asked for.
 */
#include "orvogen/gen/session/InterfaceSession.h"

#include "orvogen/Exceptions.h"
#include "orvogen/model/Variable.h"

namespace orvogen::gen::session {

void InterfaceSession::addInterface(const std::string& name,
                                    const std::shared_ptr<orvogen::model::Variable>& variable, bool unique) {
    const auto [entry, added] = m_interfaces.emplace(name, variable);
    if (added)
        return;
    if (unique)
        throw orvogen::InterfaceNotUniqueException(name);
    const std::shared_ptr<orvogen::model::Type>& held = entry->second->getType();
    const std::shared_ptr<orvogen::model::Type>& offered = variable->getType();
    // Types are compared by id, not by address, so two type objects with the same id count as
    // equal.
    if (held->getId(false) != offered->getId(false))
        throw orvogen::InterfaceTypeMismatchException(name, held, offered);
}

void InterfaceSession::addInterfaces(const InterfaceSession& other, bool unique) {
    for (const auto& [name, variable] : other.m_interfaces)
        addInterface(name, variable, unique);
}

std::shared_ptr<orvogen::model::Variable> InterfaceSession::findInterface(const std::string& name) const {
    const auto entry = m_interfaces.find(name);
    return entry != m_interfaces.end() ? entry->second : nullptr;
}

std::shared_ptr<InterfaceSession> interfaceSessionOf(InterfaceSessionMap& sessions,
                                                     const orvogen::sdf::Model* subprogram) {
    // The index operator puts an empty pointer in the map for a new subprogram; the reference lets
    // the next lines fill that same entry.
    std::shared_ptr<InterfaceSession>& session = sessions[subprogram];
    if (!session)
        session = InterfaceSession::create();
    return session;
}

} // namespace orvogen::gen::session
