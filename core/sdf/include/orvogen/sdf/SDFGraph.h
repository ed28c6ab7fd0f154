#pragma once

#include "orvogen/observer/DataRole.h"
#include "orvogen/sdf/SDFGraphTypes.h"
#include "orvoutil/gen/Generatable.h"
#include "util/PlaceIndex.h"
#include "util/SharedForThisEnabled.h"
#include "util/UniqueId.h"
#include "util/XmlString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace orvogen::model {
class Type;
}

namespace orvogen::sdf {

class Actor;
class ActorDevice;
class ActorType;
class ActorVariantDescriptor;
class Connector;
class Model;

// The dataflow graph of one subprogram: the actors are its vertices, each edge
// runs from an output connector of one actor to an input connector of another
// and carries a production rate, a consumption rate and a delay. The graph
// joins connectors only when their types fit, choosing template
// specializations where that makes them fit, keeps the actors' names unique
// and announces every structural change. Every change runs under the
// subprogram's exclusive lock; observers are called inside it.
class SDFGraph : public orvoutil::gen::Generatable,
                 public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>,
                 public util::SharedForThisEnabled<SDFGraph> {
public:
    using Graph = SDFAdjacencyList;
    using Vertex = SDFVertex;
    using Edge = SDFEdge;
    using EdgeId = util::UniqueId<orvogen::SDFedge>;

    // The value of the edge notifications.
    struct EdgeInfo {
        std::shared_ptr<Connector> outConnector;
        std::shared_ptr<Connector> inConnector;
        EdgeId id;
    };

    static std::shared_ptr<SDFGraph> create(Model* model);
    SDFGraph(const SDFGraph&) = delete;
    SDFGraph& operator=(const SDFGraph&) = delete;
    ~SDFGraph() override;

    Model* getModel() const { return m_model; }
    const Graph& getGraph() const { return m_graph; }
    bool isEmpty() const { return boost::num_vertices(m_graph) == 0; }
    // Hands the graph to the generator's visitSDFGraph; throws
    // orvogen::sdf::gen::NoSDFVisitor for a generator that is no SDFVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;

    // Makes a new actor of the block type and variant and adds it; empty when
    // the actor cannot be made, and the graph is unchanged then.
    std::shared_ptr<Actor> addVertex(const util::UniqueId<ActorType>& type, const util::XmlString& name,
                                     ActorDevice* device,
                                     const util::UniqueId<ActorVariantDescriptor>& variant);
    // Adds an existing actor as a new vertex and announces GraphElementAdded
    // on the actor, then on the graph. Leaving the graph as it was, throws
    // orvogen::ActorResourcesUnavailable when the device has too little left
    // for the actor's variant, and orvogen::NameIsNotUniqueException when
    // another actor holds its name.
    void addActor(const std::shared_ptr<Actor>& actor);
    // Removes the actor's edges (announcing each), then the actor, and
    // announces GraphElementRemoved on the actor, then on the graph.
    void removeActor(const std::shared_ptr<Actor>& actor);
    // Throws orvogen::ActorNotRegistered for an actor not in the graph.
    Vertex getVertex(const std::shared_ptr<Actor>& actor) const;
    const std::shared_ptr<Actor>& getActor(Vertex vertex) const { return m_graph[vertex].actor; }
    // Empty when no actor is entered under the name.
    std::shared_ptr<Actor> getActorByName(const util::XmlString& name) const;
    // Whether the actor may bear the name: no other actor holds it, or the
    // actor's block type has names that are never entered.
    bool isUniqueActorName(const util::XmlString& name, const std::shared_ptr<Actor>& actor) const;

    // Joins `out` of `src` to `in` of `dst`. Throws
    // orvogen::SDFConnectorTypesDoNotMatch when a connector is not its actor's
    // or the types do not fit, orvogen::SDFZeroRate for a rate of 0,
    // orvogen::SDFCouldNotInsertedEdge when `id` names a live edge,
    // orvogen::ActorNotRegistered for an actor not in the graph and
    // orvogen::SDFInConnectorAlreadyConnected when the input has an edge. A
    // refused edge leaves the graph and the connectors' types as they were.
    void addEdge(const std::shared_ptr<Actor>& src, const std::shared_ptr<Actor>& dst,
                 const std::shared_ptr<Connector>& out, const std::shared_ptr<Connector>& in,
                 unsigned production, unsigned consumption, unsigned delay, const EdgeId& id);
    // The same under a new identifier, which it returns.
    EdgeId addEdge(const std::shared_ptr<Actor>& src, const std::shared_ptr<Actor>& dst,
                   const std::shared_ptr<Connector>& out, const std::shared_ptr<Connector>& in,
                   unsigned production, unsigned consumption, unsigned delay);
    // Rates 1, delay 0.
    void addEdge(const std::shared_ptr<Actor>& src, const std::shared_ptr<Actor>& dst,
                 const std::shared_ptr<Connector>& out, const std::shared_ptr<Connector>& in,
                 const EdgeId& id);
    EdgeId addEdge(const std::shared_ptr<Actor>& src, const std::shared_ptr<Actor>& dst,
                   const std::shared_ptr<Connector>& out, const std::shared_ptr<Connector>& in);
    // Disconnects both connectors, removes the edge and announces
    // GraphElementRemoved; throws orvogen::EdgeNotRegistered for an
    // identifier without a live edge.
    void removeEdge(const EdgeId& id);
    // Throws orvogen::EdgeNotRegistered for an identifier without a live edge.
    Edge getEdge(const EdgeId& id) const;

    const EdgeId& getEdgeId(Edge edge) const { return m_graph[edge].id; }
    const std::shared_ptr<Connector>& getEdgeOutConnector(Edge edge) const {
        return m_graph[edge].outConnector;
    }
    const std::shared_ptr<Connector>& getEdgeInConnector(Edge edge) const {
        return m_graph[edge].inConnector;
    }
    unsigned getProduction(Edge edge) const { return m_graph[edge].production; }
    unsigned getConsumption(Edge edge) const { return m_graph[edge].consumption; }
    unsigned getDelay(Edge edge) const { return m_graph[edge].delay; }
    // The rates announce nothing; a rate of 0 is refused with
    // orvogen::SDFZeroRate, the edge keeping its rate.
    void setProduction(Edge edge, unsigned production);
    void setConsumption(Edge edge, unsigned consumption);
    // Announces EdgeDelayChanged with the edge's identifier.
    void setDelay(Edge edge, unsigned delay);

    // Whether a value of `out` may flow into `in`, directly or once a type
    // template of either has chosen a common specialization.
    bool isCompatible(const std::shared_ptr<Actor>& src, const std::shared_ptr<Actor>& dst,
                      const std::shared_ptr<Connector>& out, const std::shared_ptr<Connector>& in) const;
    // The same, and the input is free.
    bool isConnectable(const std::shared_ptr<Actor>& src, const std::shared_ptr<Actor>& dst,
                       const std::shared_ptr<Connector>& out, const std::shared_ptr<Connector>& in) const;

    // The initial tokens (0 or 1) an edge from `src` to `dst` needs: 1 when
    // some elementary cycle through both actors can run without any token,
    // or the edge is a self-loop. The connectors play no part. Throws
    // orvogen::ActorNotRegistered for an actor not in the graph.
    unsigned determineDelay(const std::shared_ptr<Actor>& src, const std::shared_ptr<Actor>& dst,
                            const std::shared_ptr<Connector>& out,
                            const std::shared_ptr<Connector>& in) const;
    // Appends, in edge-list order, every edge with a delay that lies on no
    // cycle; `result` is not cleared first.
    void unneededDelay(std::vector<Edge>& result) const;

private:
    friend class Actor;

    explicit SDFGraph(Model* model);

    // Enters the actor under its name, unless the name is empty, the block
    // type's names are never entered or the variant fixes the actor's name,
    // then announces ActorRenamed with `announced`, the actor as a value.
    // Throws orvogen::NameIsNotUniqueException when another actor holds the
    // name.
    void registerActorByName(const std::shared_ptr<Actor>& actor,
                             const zeb::core::variant::Variant& announced);
    // Forgets the actor's entry under its name, when it has one.
    void deregisterActorByName(const Actor& actor);
    // Gives the actor the new name, entered as registerActorByName enters it,
    // and announces ActorRenamed. A refused name changes nothing.
    void renameActor(Actor& actor, const util::XmlString& name);
    void removeEdge(const EdgeId& id, bool notify);

    bool entersName(const util::XmlString& name, const Actor& actor) const;
    // The place in m_named of the actor that holds the name, or none.
    std::size_t placeOfName(const util::XmlString& name, std::size_t hash) const;
    // Enters the actor under the name, `hash` being the name's; throws as
    // registerActorByName does, changing nothing.
    void enterName(const util::XmlString& name, std::size_t hash, const std::shared_ptr<Actor>& actor);
    // Forgets the actor's entry under the name of that hash, if it has one.
    void forgetName(std::size_t hash, const Actor& actor) noexcept;

    Graph m_graph;
    // The actors entered under their names, each with its name's hash, found
    // through the place index by name and never walked in name order; an
    // entry forgotten takes the last one into its place. Each actor's own
    // name is the key, so an entry costs no copy of it and no node.
    struct NamedActor {
        std::size_t hash;
        std::shared_ptr<Actor> actor;
    };
    std::vector<NamedActor> m_named;
    util::PlaceIndex m_byName{0};
    // Where each live edge is and when it was added: the edge list keeps that
    // order, and an actor's removal announces its edges in it. Found by
    // identifier through the place index, as the names are; a removed entry
    // takes the last one into its place.
    struct EdgeEntry {
        EdgeId id;
        Edge edge;
        std::uint64_t serial;
    };
    // The place in m_edges of the live edge, or none.
    std::size_t placeOfEdge(const EdgeId& id) const;

    std::vector<EdgeEntry> m_edges;
    util::PlaceIndex m_byEdgeId{0};
    std::uint64_t m_nextEdgeSerial = 0;
    Model* m_model;
};

} // namespace orvogen::sdf
