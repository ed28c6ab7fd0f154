#pragma once

#include <boost/graph/adjacency_list.hpp>
#include <map>
#include <xercesc/dom/DOMElement.hpp>

#include "orvogen/model/TypeCheckerImpl.h"
#include "util/UniqueId.h"

namespace orvogen::model {

// The conversion rules of the type table ("types:convs"), closed transitively
// once when built: a value may flow from A to B when A and B are the same type
// or a chain of rules leads from A to B.
class VelorinTypeCheckerImpl : public TypeCheckerImpl {
public:
    // Reads every "types:conv" child; a rule naming a type that the type table
    // lacks is logged and skipped.
    explicit VelorinTypeCheckerImpl(const xercesc::DOMElement* conversions);
    ~VelorinTypeCheckerImpl() override;

    bool isConvertible(const std::shared_ptr<Type>& from, const std::shared_ptr<Type>& to) const override;

private:
    struct TypeVertex {
        util::UniqueId<Type> id = util::UniqueId<Type>::nullId;
    };
    using Graph = boost::adjacency_list<boost::listS, boost::vecS, boost::directedS, TypeVertex>;
    using Vertex = Graph::vertex_descriptor;

    Vertex vertexOf(const util::UniqueId<Type>& id);
    void close();

    Graph m_graph;
    std::map<util::UniqueId<Type>, Vertex> m_vertexIndex;
};

} // namespace orvogen::model
