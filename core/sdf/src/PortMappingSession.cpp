#include "orvogen/sdf/gen/session/PortMappingSession.h"

#include "orvogen/sdf/SDFGraphTypes.h"

namespace orvogen::sdf::gen::session {

std::shared_ptr<PortMappingSession> PortMappingSession::create() {
    return std::make_shared<PortMappingSession>();
}

void PortMappingSession::addPort(unsigned edge, const std::shared_ptr<Connector>& connector,
                                 const std::shared_ptr<Port>& port) {
    if (edge == util::UniqueId<orvogen::SDFedge>::nullId.value() || !m_entries.contains(edge))
        m_entries.emplace(edge, Entry{connector, port});
}

// lower_bound, not find: of several entries of one key, find may give any.
const std::shared_ptr<Port>& PortMappingSession::getPort(unsigned edge) const {
    static const std::shared_ptr<Port> none;
    const auto entry = m_entries.lower_bound(edge);
    return entry != m_entries.end() && entry->first == edge ? entry->second.port : none;
}

std::shared_ptr<Port> PortMappingSession::findPort(const std::shared_ptr<Connector>& connector) const {
    for (const auto& [edge, entry] : m_entries)
        if (entry.connector == connector)
            return entry.port;
    return nullptr;
}

void PortMappingSession::removePort(unsigned edge) {
    const auto entry = m_entries.lower_bound(edge);
    if (entry != m_entries.end() && entry->first == edge)
        m_entries.erase(entry);
}

} // namespace orvogen::sdf::gen::session
