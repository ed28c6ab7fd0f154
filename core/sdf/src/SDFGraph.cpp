#include "orvogen/sdf/SDFGraph.h"

#include "EdgeTypeSelection.h"
#include "SDFSchedulerSupport.h"
#include "UnitKinds.h"
#include "orvogen/Exceptions.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorDevice.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFSchedulerExceptions.h"
#include "orvogen/sdf/gen/SDFVisitor.h"

#include <algorithm>
#include <atomic>
#include <type_traits>

namespace orvogen::sdf {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

namespace {

// Later actors get larger indices in every graph of the process.
std::atomic<std::uint32_t> nextVertexIndex{0};

// A rate of 0 would make the balance equations divide by zero, so it is
// refused where it is set.
void requireRates(const Model& program, const Actor& src, const Actor& dst, unsigned production,
                  unsigned consumption) {
    if (production == 0 || consumption == 0)
        throw SDFZeroRate("\"" + src.getName().toStdString() + "\"",
                          "\"" + dst.getName().toStdString() + "\" in " + scheduling::programLabel(&program),
                          production == 0);
}

// Lets a type template of the two compatible connectors take the other's
// type, or both take their one common type; false when a global variable
// refuses the choice.
bool selectCommonType(EdgeTypeSelection& selection, const std::shared_ptr<Actor>& src,
                      const std::shared_ptr<Actor>& dst, const std::shared_ptr<Connector>& out,
                      const std::shared_ptr<Connector>& in) {
    const std::shared_ptr<orvogen::model::Type> outType = out->getType();
    const std::shared_ptr<orvogen::model::Type> inType = in->getType();
    const util::UniqueId<orvogen::model::Type> outId = outType->getId(false);
    const util::UniqueId<orvogen::model::Type> inId = inType->getId(false);
    const bool outSelects = out->canSelectType();
    const bool inSelects = in->canSelectType();
    if (outId == inId || (!outSelects && !inSelects))
        return true;
    const orvogen::model::Type::SpecializationSet common = inType->specializationIntersection(outType);
    if (common.contains(outId) && inSelects)
        return selection.select(*dst, inType, outId);
    if (common.contains(inId) && outSelects)
        return selection.select(*src, outType, inId);
    if (inSelects && outSelects && common.size() == 1) {
        selection.select(*dst, inType, *common.begin());
        selection.select(*src, outType, *common.begin());
    }
    return true;
}

// The name table and the edge table are lists found through a place index.
// Appending records the entry's place under its hash; a failure leaves both
// as they were.
template <class Entry>
void appendIndexed(std::vector<Entry>& list, util::PlaceIndex& index, std::size_t hash, Entry entry) {
    const std::size_t place = list.size();
    index.insert(hash, place, [](std::size_t) { return false; });
    try {
        list.push_back(std::move(entry));
    } catch (...) {
        index.erase(hash, place);
        throw;
    }
}

// Takes the entry at `place` out of the list and the index; the last entry
// moves into its place. `hashOf` gives an entry's hash.
template <class Entry, class HashOf>
void eraseIndexed(std::vector<Entry>& list, util::PlaceIndex& index, std::size_t place,
                  HashOf hashOf) noexcept {
    index.erase(hashOf(list[place]), place);
    const std::size_t last = list.size() - 1;
    if (place != last) {
        index.move(hashOf(list[last]), last, place);
        list[place] = std::move(list[last]);
    }
    list.pop_back();
}

} // namespace

std::shared_ptr<SDFGraph> SDFGraph::create(Model* model) {
    return std::shared_ptr<SDFGraph>(new SDFGraph(model));
}

SDFGraph::SDFGraph(Model* model) : m_model(model) {}

// The actors keep their vertex as a plain pointer, which a list-based graph's
// vertex is.
static_assert(std::is_same_v<SDFGraph::Vertex, void*>);

SDFGraph::~SDFGraph() {
    // The edges let their connectors go first, so that a connector goes with
    // its actor, while it is still the actor's child (Actor::~Actor).
    for (const Edge edge : boost::make_iterator_range(boost::edges(m_graph))) {
        SDFedgeBundle& bundle = m_graph[edge];
        bundle.inConnector.reset();
        bundle.outConnector.reset();
    }
    // An actor that others still hold leaves the graph with it.
    for (const Vertex vertex : boost::make_iterator_range(boost::vertices(m_graph))) {
        const std::shared_ptr<Actor>& actor = m_graph[vertex].actor;
        if (actor.use_count() > 1)
            actor->m_vertex = nullptr;
    }
}

void SDFGraph::acceptGenerator(orvoutil::gen::Generator& generator) {
    auto* visitor = dynamic_cast<gen::SDFVisitor*>(&generator);
    if (!visitor)
        throw gen::NoSDFVisitor();
    visitor->visitSDFGraph(getPtr());
}

std::shared_ptr<Actor> SDFGraph::addVertex(const util::UniqueId<ActorType>& type, const util::XmlString& name,
                                           ActorDevice* device,
                                           const util::UniqueId<ActorVariantDescriptor>& variant) {
    orvogen::model::Program::ScopedLock lock;
    m_model->getExclusiveLock(lock);
    const std::shared_ptr<Actor> actor = Actor::create(getPtr(), type, name, device, variant);
    if (actor) {
        actor->addParentProgram(m_model);
        addActor(actor);
    }
    return actor;
}

void SDFGraph::addActor(const std::shared_ptr<Actor>& actor) {
    orvogen::model::Program::ScopedLock lock;
    m_model->getExclusiveLock(lock);
    // Entering, the actor claims its variant's resources; one that comes back
    // (a redone edit) may find them taken by blocks placed meanwhile.
    const auto variant = m_model->getProject()->actorVariantRegistry()->getType(actor->getVariantId());
    if (variant && !variant->resourcesSuffice())
        throw ActorResourcesUnavailable(actor->getName(), m_model->getName(), variant->getName(),
                                        variant->getDeviceInstance()->instanceName());
    const Vertex vertex = boost::add_vertex(m_graph);
    m_graph[vertex] = SDFvertexBundle{nextVertexIndex++, actor};
    actor->m_vertex = vertex;
    // One value tells the graph's observers of the name and the addition, and
    // the actor of its addition.
    const Variant added(actor);
    try {
        registerActorByName(actor, added);
    } catch (...) {
        // A half-inserted actor would claim no resources and answer to no name.
        actor->m_vertex = nullptr;
        boost::remove_vertex(vertex, m_graph);
        throw;
    }
    actor->notify(DataRole::GraphElementAdded, actor.get(), added);
    notify(DataRole::GraphElementAdded, this, added);
}

void SDFGraph::removeActor(const std::shared_ptr<Actor>& actor) {
    orvogen::model::Program::ScopedLock lock;
    m_model->getExclusiveLock(lock);
    const Vertex vertex = getVertex(actor);
    // Only the actor's own edges are visited, in the order they were added;
    // a self-loop is in both lists and taken from the out-edges.
    std::vector<std::pair<std::uint64_t, EdgeId>> attached;
    const auto attach = [this, &attached](Edge edge) {
        const EdgeId& id = m_graph[edge].id;
        attached.emplace_back(m_edges[placeOfEdge(id)].serial, id);
    };
    for (const Edge edge : boost::make_iterator_range(boost::out_edges(vertex, m_graph)))
        attach(edge);
    for (const Edge edge : boost::make_iterator_range(boost::in_edges(vertex, m_graph))) {
        if (boost::source(edge, m_graph) != vertex)
            attach(edge);
    }
    std::sort(attached.begin(), attached.end());
    for (const auto& [serial, id] : attached)
        removeEdge(id, true);
    actor->m_vertex = nullptr;
    deregisterActorByName(*actor);
    boost::remove_vertex(vertex, m_graph);
    const Variant removed(actor);
    actor->notify(DataRole::GraphElementRemoved, actor.get(), removed);
    notify(DataRole::GraphElementRemoved, this, removed);
}

SDFGraph::Vertex SDFGraph::getVertex(const std::shared_ptr<Actor>& actor) const {
    if (!actor || actor->m_graph != this || !actor->m_vertex)
        throw ActorNotRegistered(actor);
    return actor->m_vertex;
}

std::shared_ptr<Actor> SDFGraph::getActorByName(const util::XmlString& name) const {
    const std::size_t place = placeOfName(name, std::hash<util::XmlString>{}(name));
    return place != util::PlaceIndex::none ? m_named[place].actor : nullptr;
}

bool SDFGraph::isUniqueActorName(const util::XmlString& name, const std::shared_ptr<Actor>& actor) const {
    if (unit_kinds::hasSharedName(unit_kinds::kindOf(*actor)))
        return true;
    const std::size_t place = placeOfName(name, std::hash<util::XmlString>{}(name));
    return place == util::PlaceIndex::none || m_named[place].actor == actor;
}

void SDFGraph::registerActorByName(const std::shared_ptr<Actor>& actor, const Variant& announced) {
    const util::XmlString& name = actor->getName();
    if (entersName(name, *actor))
        enterName(name, std::hash<util::XmlString>{}(name), actor);
    notify(DataRole::ActorRenamed, this, announced);
}

void SDFGraph::deregisterActorByName(const Actor& actor) {
    forgetName(std::hash<util::XmlString>{}(actor.getName()), actor);
}

void SDFGraph::renameActor(Actor& actor, const util::XmlString& name) {
    const std::shared_ptr<Actor> self = actor.getPtr();
    util::XmlString renamed = name;
    // The new name is entered while the actor still bears the old one, so
    // that a refusal leaves both as they were.
    if (entersName(name, actor))
        enterName(name, std::hash<util::XmlString>{}(name), self);
    forgetName(std::hash<util::XmlString>{}(actor.m_name), actor);
    actor.m_name = std::move(renamed);
    notify(DataRole::ActorRenamed, this, Variant(self));
}

bool SDFGraph::entersName(const util::XmlString& name, const Actor& actor) const {
    if (name.isEmpty() || unit_kinds::hasSharedName(unit_kinds::kindOf(actor)))
        return false;
    const auto variant = m_model->getProject()->actorVariantRegistry()->getType(actor.getVariantId());
    return !variant || variant->getAttributes()->getBooleanValue(ActorVariantAttributes::ALLOWRENAME, true);
}

std::size_t SDFGraph::placeOfName(const util::XmlString& name, std::size_t hash) const {
    return m_byName.find(hash, [&](std::size_t place) {
        const NamedActor& entry = m_named[place];
        return entry.hash == hash && entry.actor->getName() == name;
    });
}

void SDFGraph::enterName(const util::XmlString& name, std::size_t hash, const std::shared_ptr<Actor>& actor) {
    const std::size_t holder = placeOfName(name, hash);
    if (holder == util::PlaceIndex::none)
        appendIndexed(m_named, m_byName, hash, NamedActor{hash, actor});
    else if (m_named[holder].actor != actor)
        throw NameIsNotUniqueException(name);
}

void SDFGraph::forgetName(std::size_t hash, const Actor& actor) noexcept {
    // Another actor's entry stays: names of actors whose variant fixes them
    // are never entered and may equal an entered name.
    const std::size_t place = m_byName.find(hash, [&](std::size_t known) {
        return m_named[known].hash == hash && m_named[known].actor.get() == &actor;
    });
    if (place == util::PlaceIndex::none)
        return;
    // Let go of only once the table is whole again.
    const std::shared_ptr<Actor> forgotten = std::move(m_named[place].actor);
    eraseIndexed(m_named, m_byName, place, [](const NamedActor& entry) { return entry.hash; });
}

bool SDFGraph::isCompatible(const std::shared_ptr<Actor>& src, const std::shared_ptr<Actor>& dst,
                            const std::shared_ptr<Connector>& out,
                            const std::shared_ptr<Connector>& in) const {
    if (!src || !dst || !out || !in)
        return false;
    const ActorTypeRegistry& units = ActorTypeRegistry::singleton();
    if (!units.getType(src->getTypeId()) || !units.getType(dst->getTypeId()))
        return false;
    if (!src->hasOutConnector(out) || !dst->hasInConnector(in))
        return false;
    const std::shared_ptr<orvogen::model::Type> outType = out->getType();
    const std::shared_ptr<orvogen::model::Type> inType = in->getType();
    if (!outType || !inType || out->getDirection() != ConnectorDirectionType::Output ||
        in->getDirection() != ConnectorDirectionType::Input)
        return false;
    if (orvogen::model::TypeRegistry::singleton().typeChecker().isConvertible(outType, inType))
        return true;
    return (out->canSelectType() || in->canSelectType()) &&
           !inType->specializationIntersection(outType).empty();
}

bool SDFGraph::isConnectable(const std::shared_ptr<Actor>& src, const std::shared_ptr<Actor>& dst,
                             const std::shared_ptr<Connector>& out,
                             const std::shared_ptr<Connector>& in) const {
    if (!in || !dst || !dst->hasInConnector(in) || in->getNumConnectedEdges() != 0)
        return false;
    return isCompatible(src, dst, out, in);
}

void SDFGraph::addEdge(const std::shared_ptr<Actor>& src, const std::shared_ptr<Actor>& dst,
                       const std::shared_ptr<Connector>& out, const std::shared_ptr<Connector>& in,
                       unsigned production, unsigned consumption, unsigned delay, const EdgeId& id) {
    requireRates(*m_model, *src, *dst, production, consumption);
    orvogen::model::Program::ScopedLock lock;
    m_model->getExclusiveLock(lock);
    if (!src->hasOutConnector(out) || !dst->hasInConnector(in))
        throw SDFConnectorTypesDoNotMatch(src, dst, out, in);
    // Replacing the entry of a live edge would leave that edge unreachable.
    if (placeOfEdge(id) != util::PlaceIndex::none)
        throw SDFCouldNotInsertedEdge();

    EdgeTypeSelection selection(*m_model->getProject());
    try {
        if (!isCompatible(src, dst, out, in) || !selectCommonType(selection, src, dst, out, in))
            throw SDFConnectorTypesDoNotMatch(src, dst, out, in);
        const Vertex target = getVertex(dst);
        const Vertex source = getVertex(src);
        const Edge edge = boost::add_edge(source, target, m_graph).first;
        SDFedgeBundle& bundle = m_graph[edge];
        bundle.production = production;
        bundle.consumption = consumption;
        bundle.delay = delay;
        bundle.id = id;
        bundle.outConnector = out;
        bundle.inConnector = in;
        // The identifier was found free above.
        appendIndexed(m_edges, m_byEdgeId, std::hash<EdgeId>{}(id), EdgeEntry{id, edge, m_nextEdgeSerial++});

        const bool outConnected = out->connect(id);
        if (!outConnected || !in->connect(id)) {
            removeEdge(id, false);
            throw SDFInConnectorAlreadyConnected(dst, in);
        }
    } catch (...) {
        selection.undo();
        throw;
    }
    notify(DataRole::GraphElementAdded, this, Variant(EdgeInfo{out, in, id}));
}

SDFGraph::EdgeId SDFGraph::addEdge(const std::shared_ptr<Actor>& src, const std::shared_ptr<Actor>& dst,
                                   const std::shared_ptr<Connector>& out,
                                   const std::shared_ptr<Connector>& in, unsigned production,
                                   unsigned consumption, unsigned delay) {
    const EdgeId id;
    addEdge(src, dst, out, in, production, consumption, delay, id);
    return id;
}

void SDFGraph::addEdge(const std::shared_ptr<Actor>& src, const std::shared_ptr<Actor>& dst,
                       const std::shared_ptr<Connector>& out, const std::shared_ptr<Connector>& in,
                       const EdgeId& id) {
    addEdge(src, dst, out, in, 1, 1, 0, id);
}

SDFGraph::EdgeId SDFGraph::addEdge(const std::shared_ptr<Actor>& src, const std::shared_ptr<Actor>& dst,
                                   const std::shared_ptr<Connector>& out,
                                   const std::shared_ptr<Connector>& in) {
    return addEdge(src, dst, out, in, 1, 1, 0);
}

void SDFGraph::removeEdge(const EdgeId& id) {
    removeEdge(id, true);
}

void SDFGraph::removeEdge(const EdgeId& id, bool notifyRemoval) {
    orvogen::model::Program::ScopedLock lock;
    m_model->getExclusiveLock(lock);
    const Edge edge = getEdge(id);
    const std::shared_ptr<Connector> out = m_graph[edge].outConnector;
    const std::shared_ptr<Connector> in = m_graph[edge].inConnector;
    out->disconnect(id);
    in->disconnect(id);
    boost::remove_edge(edge, m_graph);
    // Found again: the connectors' observers, told of the disconnection, may
    // have moved entries of the table.
    eraseIndexed(m_edges, m_byEdgeId, placeOfEdge(id),
                 [](const EdgeEntry& entry) { return std::hash<EdgeId>{}(entry.id); });
    if (notifyRemoval)
        notify(DataRole::GraphElementRemoved, this, Variant(EdgeInfo{out, in, id}));
}

SDFGraph::Edge SDFGraph::getEdge(const EdgeId& id) const {
    const std::size_t place = placeOfEdge(id);
    if (place == util::PlaceIndex::none)
        throw EdgeNotRegistered();
    return m_edges[place].edge;
}

std::size_t SDFGraph::placeOfEdge(const EdgeId& id) const {
    return m_byEdgeId.find(std::hash<EdgeId>{}(id),
                           [this, &id](std::size_t place) { return m_edges[place].id == id; });
}

void SDFGraph::setProduction(Edge edge, unsigned production) {
    requireRates(*m_model, *getActor(boost::source(edge, m_graph)), *getActor(boost::target(edge, m_graph)),
                 production, m_graph[edge].consumption);
    orvogen::model::Program::ScopedLock lock;
    m_model->getExclusiveLock(lock);
    m_graph[edge].production = production;
}

void SDFGraph::setConsumption(Edge edge, unsigned consumption) {
    requireRates(*m_model, *getActor(boost::source(edge, m_graph)), *getActor(boost::target(edge, m_graph)),
                 m_graph[edge].production, consumption);
    orvogen::model::Program::ScopedLock lock;
    m_model->getExclusiveLock(lock);
    m_graph[edge].consumption = consumption;
}

void SDFGraph::setDelay(Edge edge, unsigned delay) {
    orvogen::model::Program::ScopedLock lock;
    m_model->getExclusiveLock(lock);
    m_graph[edge].delay = delay;
    notify(DataRole::EdgeDelayChanged, this, Variant(m_graph[edge].id));
}

} // namespace orvogen::sdf
