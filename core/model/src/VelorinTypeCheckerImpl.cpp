/*
 * Answers whether one type may be converted to another, from rules given in XML. The constructor
 * turns each rule into an edge between two type ids, and close then replaces the graph by its
 * transitive closure and rebuilds the index from id to vertex. After that, isConvertible only
 * needs the direct edges of one vertex.
 */
#include "orvogen/model/VelorinTypeCheckerImpl.h"

#include <boost/graph/transitive_closure.hpp>
#include <boost/range/iterator_range.hpp>
#include <vector>

#include "orvogen/model/XmlReading.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvoutil/Log.h"

namespace orvogen::model {

VelorinTypeCheckerImpl::VelorinTypeCheckerImpl(const xercesc::DOMElement* conversions) {
    const TypeRegistry& table = TypeRegistry::singleton();
    for (const xercesc::DOMElement* conversion : xml::childElements(conversions)) {
        if (xml::nameOf(conversion) != "types:conv")
            continue;
        const util::XmlString fromName = xml::attribute(conversion, "types:from");
        const util::XmlString toName = xml::attribute(conversion, "types:to");
        const std::shared_ptr<Type> from = table.getType(fromName);
        // A rule with an unknown type is logged and skipped, and the rules after it still count.
        // Both names are resolved before a vertex is made, so a skipped rule leaves no trace in
        // the graph.
        if (!from) {
            orvoutil::Log::singleton() << orvoutil::Log::Error << "fromType \"" << fromName.toStdString()
                                       << "\" is unkown. Skipping type conversion specification." << '\n';
            continue;
        }
        const std::shared_ptr<Type> to = table.getType(toName);
        if (!to) {
            orvoutil::Log::singleton() << orvoutil::Log::Error << "toType \"" << toName.toStdString()
                                       << "\" is unknown. Skipping type conversion specification." << '\n';
            continue;
        }
        const Vertex source = vertexOf(from->getId(false));
        const Vertex target = vertexOf(to->getId(false));
        boost::add_edge(source, target, m_graph);
    }
    // Has to follow the last add_edge, since an edge added later would not be combined with the
    // others.
    close();
}

VelorinTypeCheckerImpl::~VelorinTypeCheckerImpl() = default;

// Keeps one vertex per id, so that rules sharing a type meet there and can form a chain.
VelorinTypeCheckerImpl::Vertex VelorinTypeCheckerImpl::vertexOf(const util::UniqueId<Type>& id) {
    const auto found = m_vertexIndex.find(id);
    if (found != m_vertexIndex.end())
        return found->second;
    const Vertex vertex = boost::add_vertex(m_graph);
    m_graph[vertex].id = id;
    m_vertexIndex.emplace(id, vertex);
    return vertex;
}

// Replaces the rules by their transitive closure, so that a query is one
// look-up and a scan of one vertex's edges.
void VelorinTypeCheckerImpl::close() {
    Graph closure;
    std::vector<Vertex> toClosure(boost::num_vertices(m_graph));
    boost::transitive_closure(
        m_graph, closure,
        boost::make_iterator_property_map(toClosure.begin(), boost::get(boost::vertex_index, m_graph)),
        boost::get(boost::vertex_index, m_graph));
    // The closure receives vertices and edges but not the ids stored on them, so these are copied
    // through the mapping in toClosure. The rules A to B and B to C now also yield an edge from A
    // to C.
    for (Vertex vertex = 0; vertex < boost::num_vertices(m_graph); ++vertex)
        closure[toClosure[vertex]] = m_graph[vertex];
    m_graph.swap(closure);
    // The old entries hold vertices of the replaced graph.
    m_vertexIndex.clear();
    for (Vertex vertex = 0; vertex < boost::num_vertices(m_graph); ++vertex)
        m_vertexIndex.emplace(m_graph[vertex].id, vertex);
}

bool VelorinTypeCheckerImpl::isConvertible(const std::shared_ptr<Type>& from,
                                           const std::shared_ptr<Type>& to) const {
    const util::UniqueId<Type>& fromId = from->getId(false);
    const util::UniqueId<Type>& toId = to->getId(false);
    // A type converts to itself even if no rule mentions it. Neither pointer may be null.
    if (fromId == toId)
        return true;
    const auto found = m_vertexIndex.find(fromId);
    if (found == m_vertexIndex.end())
        return false;
    for (const auto& edge : boost::make_iterator_range(boost::out_edges(found->second, m_graph))) {
        if (m_graph[boost::target(edge, m_graph)].id == toId)
            return true;
    }
    return false;
}

} // namespace orvogen::model
