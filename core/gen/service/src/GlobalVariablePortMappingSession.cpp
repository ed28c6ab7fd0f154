/*
 * Looks a port up with find instead of the index operator, which would insert an empty entry for
 * an unknown name.
 */
#include "orvogen/gen/session/GlobalVariablePortMappingSession.h"

#include "orvogen/model/GlobalVariablePort.h"

namespace orvogen::gen::session {

std::shared_ptr<orvogen::model::GlobalVariablePort>
GlobalVariablePortMappingSession::getMapping(const std::string& name) const {
    const auto entry = m_mappings.find(name);
    return entry != m_mappings.end() ? entry->second : nullptr;
}

} // namespace orvogen::gen::session
