/*
 * Finds the buffer size of each edge by playing the schedule through once and counting tokens,
 * then enters ports of those sizes into the mapping session. visitModel drives the run: it starts
 * the counts at the delays, sends this generator through the schedule tree, where fire moves the
 * tokens, and makes ports only after each edge is back at its delay. The service level can add
 * ports for unconnected connectors or map service inputs. The graph pointer is held only while
 * visitModel runs, and the other steps rely on it.
 */
#include "orvogen/sdf/gen/PortAllocationGenerator.h"

#include "orvogen/Exceptions.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Connector.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/SDFScheduleNode.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"

#include <algorithm>

namespace orvogen::sdf::gen {

namespace {

constexpr const char* serviceInterfaceType = "HNT Service Interface";
constexpr const char* serviceInput = "default_value";
constexpr unsigned serviceLevelService = 1;
constexpr unsigned serviceLevelDebug = 2;

// The session takes a real edge id once but adds an entry on each call with the null id, so many
// connectors can be listed under it.
const unsigned noEdge = util::UniqueId<orvogen::SDFedge>::nullId.value();

// A port of count 1 holding the connector's value, for a connector without edge.
void addUnconnected(session::PortMappingSession& session, const std::shared_ptr<Connector>& connector) {
    if (connector->getNumConnectedEdges() != 0)
        return;
    const std::shared_ptr<Port> port = Port::create(connector->getType(), 1);
    port->setValue(connector->read());
    session.addPort(noEdge, connector, port);
}

} // namespace

PortAllocationGenerator::PortAllocationGenerator(const std::shared_ptr<session::PortMappingSession>& session,
                                                 unsigned serviceLevel)
    : m_session(session), m_serviceLevel(serviceLevel) {}

void PortAllocationGenerator::visitActor(std::shared_ptr<Actor>) {}

void PortAllocationGenerator::visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization>) {}

void PortAllocationGenerator::visitSDFGraph(std::shared_ptr<SDFGraph>) {}

void PortAllocationGenerator::visitModel(std::shared_ptr<Model> model) {
    const std::shared_ptr<SDFScheduleNode> schedule = model->getSchedule();
    m_graph = model->getSDFGraph();
    if (!m_graph || !schedule) {
        m_graph.reset();
        return;
    }
    const SDFGraph::Graph& graph = m_graph->getGraph();
    m_bufferSizes.clear();
    m_tokens.clear();
    // Delay tokens lie on the edge before the first firing, so they count as present and as the
    // least size of its buffer.
    for (const SDFGraph::Edge edge : boost::make_iterator_range(boost::edges(graph))) {
        const unsigned id = m_graph->getEdgeId(edge).value();
        m_tokens[id] = m_graph->getDelay(edge);
        m_bufferSizes[id] = m_graph->getDelay(edge);
    }
    try {
        schedule->acceptGenerator(*this);
        // One pass of the schedule must leave each edge as it found it, or repeated passes would
        // pile up or run out of tokens. With production 2 and consumption 3, three firings of the
        // source and two of the target put in 6 and take out 6.
        for (const SDFGraph::Edge edge : boost::make_iterator_range(boost::edges(graph)))
            if (m_tokens[m_graph->getEdgeId(edge).value()] != m_graph->getDelay(edge))
                throw orvogen::SDFInconsistentGraph();
        allocateEdgePorts();
        if (m_serviceLevel == serviceLevelDebug)
            allocateDebugPorts();
        if (m_serviceLevel == serviceLevelService)
            mapServiceInputs();
    } catch (...) {
        m_graph.reset();
        throw;
    }
    m_graph.reset();
}

// A local count rather than the node's run counter: schedule trees share nodes
// and may be walked by another thread's generator meanwhile.
void PortAllocationGenerator::visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) {
    const std::shared_ptr<Actor> actor = node->getActor();
    // Counts multiply down the tree: a node of count 2 over a leaf of count 3 fires that actor 6
    // times.
    for (std::uint64_t repetition = 0; repetition < node->getCount(); ++repetition) {
        if (actor) {
            fire(actor);
            continue;
        }
        for (const std::shared_ptr<SDFScheduleNode>& child : node->getChildren())
            child->acceptGenerator(*this);
    }
}

void PortAllocationGenerator::fire(const std::shared_ptr<Actor>& actor) {
    const SDFGraph::Graph& graph = m_graph->getGraph();
    const SDFGraph::Vertex vertex = m_graph->getVertex(actor);
    // Inputs are taken before outputs are put in, so a self-loop with rates 1 and 1 needs a delay
    // of at least 1.
    for (const SDFGraph::Edge edge : boost::make_iterator_range(boost::in_edges(vertex, graph))) {
        unsigned& tokens = m_tokens[m_graph->getEdgeId(edge).value()];
        // Checked before the subtraction, which would wrap around in unsigned arithmetic.
        if (m_graph->getConsumption(edge) > tokens)
            throw orvogen::PortBufferUnderrun();
        tokens -= m_graph->getConsumption(edge);
    }
    for (const SDFGraph::Edge edge : boost::make_iterator_range(boost::out_edges(vertex, graph))) {
        const unsigned id = m_graph->getEdgeId(edge).value();
        // The buffer holds every token present at once, delayed ones included.
        m_tokens[id] += m_graph->getProduction(edge);
        // With delay 1 and production 2, two firings of the source before the target runs give 1,
        // 3 and 5 tokens, hence a size of 5.
        m_bufferSizes[id] = std::max(m_bufferSizes[id], m_tokens[id]);
    }
}

void PortAllocationGenerator::allocateEdgePorts() {
    const SDFGraph::Graph& graph = m_graph->getGraph();
    for (const SDFGraph::Vertex vertex : boost::make_iterator_range(boost::vertices(graph))) {
        for (const SDFGraph::Edge edge : boost::make_iterator_range(boost::out_edges(vertex, graph))) {
            const std::shared_ptr<Connector>& connector = m_graph->getEdgeOutConnector(edge);
            const unsigned id = m_graph->getEdgeId(edge).value();
            // Edges from the same output connector share one port, each with an entry under its
            // own id.
            std::shared_ptr<Port> port = m_session->findPort(connector);
            if (!port)
                port = Port::create(connector->getType(), m_bufferSizes[id]);
            m_session->addPort(id, connector, port);
        }
    }
}

void PortAllocationGenerator::allocateDebugPorts() {
    const SDFGraph::Graph& graph = m_graph->getGraph();
    for (const SDFGraph::Vertex vertex : boost::make_iterator_range(boost::vertices(graph))) {
        const Actor& actor = *m_graph->getActor(vertex);
        for (auto entry = actor.getInConnectorsBegin(); entry != actor.getInConnectorsEnd(); ++entry)
            addUnconnected(*m_session, Actor::connectorFromIterator(entry));
        for (auto entry = actor.getOutConnectorsBegin(); entry != actor.getOutConnectorsEnd(); ++entry)
            addUnconnected(*m_session, Actor::connectorFromIterator(entry));
    }
}

void PortAllocationGenerator::mapServiceInputs() {
    const SDFGraph::Graph& graph = m_graph->getGraph();
    for (const SDFGraph::Vertex vertex : boost::make_iterator_range(boost::vertices(graph))) {
        const Actor& actor = *m_graph->getActor(vertex);
        const std::shared_ptr<ActorTypeSpecialization>& specialization = actor.getActorTypeSpecialization();
        if (!specialization || !specialization->getActorType() ||
            specialization->getActorType()->getXmlId() != util::XmlString(serviceInterfaceType))
            continue;
        const std::shared_ptr<Connector> input = actor.getInConnector(serviceInput);
        // An input mapped earlier is left out, because the session would add a second entry under
        // the null id.
        if (!input || input->getNumConnectedEdges() == 0 || m_session->findPort(input))
            continue;
        // The input shares the port of the output that feeds it, which allocateEdgePorts has
        // entered before. It goes under the null id since the edge id is already held by the
        // output.
        const SDFGraph::Edge edge = m_graph->getEdge(*input->getConnectedEdgesBegin());
        m_session->addPort(noEdge, input, m_session->findPort(m_graph->getEdgeOutConnector(edge)));
    }
}

} // namespace orvogen::sdf::gen
