#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace orvogen::sdf {
class Connector;
class Port;
} // namespace orvogen::sdf

namespace orvogen::sdf::gen::session {

// Which port buffer carries the tokens of each edge of a dataflow graph, and
// which port belongs to each connector. Keyed by the edge identifier's
// number; entries that belong to no edge carry the null identifier (0), and
// several of those may exist. Entries of one key keep their insertion order.
// Used by one thread at a time; no lock.
class PortMappingSession {
public:
    struct Entry {
        std::shared_ptr<Connector> connector;
        std::shared_ptr<Port> port;
    };
    using Entries = std::multimap<unsigned, Entry>;
    using const_iterator = Entries::const_iterator;

    static std::shared_ptr<PortMappingSession> create();

    // Adds the entry for the null identifier or an identifier not mapped yet;
    // otherwise changes nothing.
    void addPort(unsigned edge, const std::shared_ptr<Connector>& connector,
                 const std::shared_ptr<Port>& port);
    // The port of the edge's first entry; empty when there is none. Valid
    // until the mapping changes.
    const std::shared_ptr<Port>& getPort(unsigned edge) const;
    // The port of the first entry, in key and insertion order, whose connector
    // is this very object; empty when there is none.
    std::shared_ptr<Port> findPort(const std::shared_ptr<Connector>& connector) const;
    // Removes the edge's first entry, if there is one.
    void removePort(unsigned edge);

    // In ascending edge order.
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

private:
    using iterator = Entries::iterator;

    Entries m_entries;
    // The entries of each connector in insertion order, so that a lookup by
    // connector costs no walk over the whole mapping: code generation asks it
    // for every connector of every firing.
    std::unordered_map<const Connector*, std::vector<iterator>> m_byConnector;
};

} // namespace orvogen::sdf::gen::session
