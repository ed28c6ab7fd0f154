#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/Generator.h"

#include <map>
#include <memory>

namespace orvogen::sdf::gen::session {
class PortMappingSession;
}

namespace orvogen::sdf::gen {

// Decides for one dataflow subprogram which port buffer carries the tokens of
// each edge and how many it holds: it runs one period of the schedule on token
// counters, rejects schedules that read missing tokens or do not return every
// edge to its delay, then gives every output connector that feeds an edge one
// port, shared by all its edges, of the most tokens the edge holds at once
// during the period (at least its delay). Service level 2 ("debug") also gives every unconnected
// connector a port holding its value; level 1 ("service") maps the input
// "default_value" of a service interface block to the port that feeds it.
class PortAllocationGenerator : public orvoutil::gen::Generator, public SDFVisitor {
public:
    // Service levels: 0 none, 1 service, 2 debug.
    PortAllocationGenerator(const std::shared_ptr<session::PortMappingSession>& session,
                            unsigned serviceLevel);

    void visitActor(std::shared_ptr<Actor> actor) override;
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) override;
    // The whole allocation; a subprogram without graph or schedule gets no
    // ports. Throws orvogen::PortBufferUnderrun or orvogen::SDFInconsistentGraph,
    // leaving the session unchanged.
    void visitModel(std::shared_ptr<Model> model) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;
    // One run of the node on the token counts: an actor node fires its actor
    // `count` times, a loop node runs its children `count` times.
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) override;

private:
    void fire(const std::shared_ptr<Actor>& actor);
    void allocateEdgePorts();
    void allocateDebugPorts();
    void mapServiceInputs();

    std::shared_ptr<session::PortMappingSession> m_session;
    unsigned m_serviceLevel;
    std::shared_ptr<SDFGraph> m_graph;
    // By edge identifier number.
    std::map<unsigned, unsigned> m_bufferSizes;
    std::map<unsigned, unsigned> m_tokens;
};

} // namespace orvogen::sdf::gen
