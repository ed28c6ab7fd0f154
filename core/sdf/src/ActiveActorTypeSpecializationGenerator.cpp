/*
 * Walks the vertices of a model's dataflow graph and hands the actor at each one to the
 * specialization session given at construction. The visits for actors, specializations, graphs and
 * schedule nodes do nothing, so the generator has an effect only when it is run on a model.
 */
#include "orvogen/sdf/ActiveActorTypeSpecializationGenerator.h"

#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"

#include <boost/range/iterator_range.hpp>

namespace orvogen::sdf {

ActiveActorTypeSpecializationGenerator::ActiveActorTypeSpecializationGenerator(
    std::shared_ptr<gen::session::ActorTypeSpecializationSession> session)
    : m_session(std::move(session)) {}

void ActiveActorTypeSpecializationGenerator::visitActor(std::shared_ptr<Actor>) {}

void ActiveActorTypeSpecializationGenerator::visitActorTypeSpecialization(
    std::shared_ptr<ActorTypeSpecialization>) {}

void ActiveActorTypeSpecializationGenerator::visitModel(std::shared_ptr<Model> model) {
    const SDFGraph& graph = *model->getSDFGraph();
    // The session receives the actors in the order of the graph's vertex list.
    for (const SDFGraph::Vertex vertex : boost::make_iterator_range(boost::vertices(graph.getGraph())))
        m_session->addActor(graph.getActor(vertex));
}

void ActiveActorTypeSpecializationGenerator::visitSDFGraph(std::shared_ptr<SDFGraph>) {}

void ActiveActorTypeSpecializationGenerator::visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) {}

} // namespace orvogen::sdf
