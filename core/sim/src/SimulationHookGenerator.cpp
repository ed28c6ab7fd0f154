#include "orvogen/sdf/sim/SimulationHookGenerator.h"

#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/sim/session/ActorExecutionSession.h"
#include "orvogen/sdf/sim/session/ExecutionSession.h"

#include <utility>
#include <vector>

namespace orvogen::sdf::sim {

SimulationHookGenerator::SimulationHookGenerator(const std::shared_ptr<session::ExecutionSession>& session,
                                                 Hook hook)
    : m_session(session), m_hook(hook) {}

void SimulationHookGenerator::visitModel(std::shared_ptr<Model> model) {
    model->getSDFGraph()->acceptGenerator(*this);
}

void SimulationHookGenerator::visitSDFGraph(std::shared_ptr<SDFGraph> graph) {
    orvogen::model::Program::ScopedLock lock;
    graph->getModel()->getSharedLock(lock, 1);
    m_session->applyGraphChanges();
    std::vector<std::shared_ptr<Actor>> actors;
    for (const SDFGraph::Vertex vertex : boost::make_iterator_range(boost::vertices(graph->getGraph())))
        actors.push_back(graph->getActor(vertex));
    for (const std::shared_ptr<Actor>& actor : actors)
        actor->acceptGenerator(*this);
    m_session->setRunning(runningAfter());
}

void SimulationHookGenerator::visitActor(std::shared_ptr<Actor> actor) {
    orvogen::model::Program::ScopedLock lock;
    actor->getSharedLock(lock, 1);
    if (const auto session = m_session->getActorSession(actor))
        ((*session).*m_hook)();
}

void SimulationHookGenerator::visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization>) {}

void SimulationHookGenerator::visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) {}

SimulationStartGenerator::SimulationStartGenerator(const std::shared_ptr<session::ExecutionSession>& session)
    : SimulationHookGenerator(session, &session::ActorExecutionSession::start) {}

SimulationStopGenerator::SimulationStopGenerator(const std::shared_ptr<session::ExecutionSession>& session)
    : SimulationHookGenerator(session, &session::ActorExecutionSession::stop) {}

void SimulationStopGenerator::visitActor(std::shared_ptr<Actor> actor) {
    try {
        SimulationHookGenerator::visitActor(actor);
    } catch (...) {
        if (!m_failure)
            m_failure = std::current_exception();
    }
}

void SimulationStopGenerator::visitSDFGraph(std::shared_ptr<SDFGraph> graph) {
    SimulationHookGenerator::visitSDFGraph(graph);
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

} // namespace orvogen::sdf::sim
