#include "orvogen/sdf/gen/session/PortMappingSession.h"

#include "orvogen/sdf/SDFGraphTypes.h"

#include <algorithm>

namespace orvogen::sdf::gen::session {

std::shared_ptr<PortMappingSession> PortMappingSession::create() {
    return std::make_shared<PortMappingSession>();
}

void PortMappingSession::addPort(unsigned edge, const std::shared_ptr<Connector>& connector,
                                 const std::shared_ptr<Port>& port) {
    if (edge == util::UniqueId<orvogen::SDFedge>::nullId.value() || !m_entries.contains(edge))
        m_byConnector[connector.get()].push_back(m_entries.emplace(edge, Entry{connector, port}));
}

// lower_bound, not find: of several entries of one key, find may give any.
const std::shared_ptr<Port>& PortMappingSession::getPort(unsigned edge) const {
    static const std::shared_ptr<Port> none;
    const auto entry = m_entries.lower_bound(edge);
    return entry != m_entries.end() && entry->first == edge ? entry->second.port : none;
}

// Entries of one key are kept in insertion order by the mapping and by the
// index alike, so the first of the lowest key is the first in mapping order.
std::shared_ptr<Port> PortMappingSession::findPort(const std::shared_ptr<Connector>& connector) const {
    const auto entries = m_byConnector.find(connector.get());
    if (entries == m_byConnector.end())
        return nullptr;
    const auto first =
        std::min_element(entries->second.begin(), entries->second.end(),
                         [](iterator left, iterator right) { return left->first < right->first; });
    return (*first)->second.port;
}

void PortMappingSession::removePort(unsigned edge) {
    const auto entry = m_entries.lower_bound(edge);
    if (entry == m_entries.end() || entry->first != edge)
        return;
    const auto indexed = m_byConnector.find(entry->second.connector.get());
    std::erase(indexed->second, entry);
    if (indexed->second.empty())
        m_byConnector.erase(indexed);
    m_entries.erase(entry);
}

} // namespace orvogen::sdf::gen::session
