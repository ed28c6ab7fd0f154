#include "orvogen/CleanupGenerator.h"

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"

#include <boost/range/iterator_range.hpp>

namespace orvogen {

void CleanupGenerator::visitActor(std::shared_ptr<orvogen::sdf::Actor> /*actor*/) {}

void CleanupGenerator::visitActorTypeSpecialization(
    std::shared_ptr<orvogen::sdf::ActorTypeSpecialization> /*specialization*/) {}

void CleanupGenerator::visitModel(std::shared_ptr<orvogen::sdf::Model> model) {
    model->getSDFGraph()->acceptGenerator(*this);
    model->clearIncludes();
}

void CleanupGenerator::visitSDFGraph(std::shared_ptr<orvogen::sdf::SDFGraph> graph) {
    for (const auto vertex : boost::make_iterator_range(boost::vertices(graph->getGraph())))
        if (const auto& specialization = graph->getActor(vertex)->getActorTypeSpecialization())
            specialization->clearIncludes();
}

void CleanupGenerator::visitSDFScheduleNode(std::shared_ptr<orvogen::sdf::SDFScheduleNode> /*node*/) {}

void CleanupGenerator::visitProject(std::shared_ptr<orvogen::model::Project> project) {
    for (auto entry = project->getSDFModelsBegin(); entry != project->getSDFModelsEnd(); ++entry)
        orvogen::model::Project::sdfModelFromIterator(entry)->acceptGenerator(*this);
}

void CleanupGenerator::visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> /*settings*/) {}

} // namespace orvogen
