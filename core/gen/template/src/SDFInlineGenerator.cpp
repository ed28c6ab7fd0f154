#include "orvogen/sdf/gen/SDFInlineGenerator.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvogen/sdf/gen/session/InlineSession.h"

#include <boost/range/iterator_range.hpp>

namespace orvogen::sdf::gen {

SDFInlineGenerator::SDFInlineGenerator(const std::shared_ptr<orvogen::gen::session::CodegenSession>& session)
    : m_session(session) {}

void SDFInlineGenerator::visitActor(std::shared_ptr<Actor> /*actor*/) {}

void SDFInlineGenerator::visitActorTypeSpecialization(
    std::shared_ptr<ActorTypeSpecialization> /*specialization*/) {}

void SDFInlineGenerator::visitModel(std::shared_ptr<Model> model) {
    model->getSDFGraph()->acceptGenerator(*this);
    const auto inlineSession = m_session->getInlineSession();
    for (const std::shared_ptr<ActorType>& actorType : m_actorTypes)
        for (auto entry = actorType->getCodeTemplatesBegin(); entry != actorType->getCodeTemplatesEnd();
             ++entry)
            inlineSession->addCodeTemplate(entry->second, entry->first, actorType);
}

void SDFInlineGenerator::visitSDFGraph(std::shared_ptr<SDFGraph> graph) {
    for (const SDFGraph::Vertex vertex : boost::make_iterator_range(boost::vertices(graph->getGraph())))
        m_actorTypes.insert(graph->getActor(vertex)->getActorTypeSpecialization()->getActorType());
}

void SDFInlineGenerator::visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> /*node*/) {}

} // namespace orvogen::sdf::gen
