#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/Generator.h"

namespace orvogen {

// Empties the include lists that code generation leaves on every dataflow
// subprogram of the project and on the type specializations of their
// blocks, so that the next generation or save starts from empty lists. The
// project's own list stays.
class CleanupGenerator : public orvoutil::gen::Generator,
                         public orvogen::gen::ProjectVisitor,
                         public orvogen::sdf::gen::SDFVisitor {
public:
    void visitActor(std::shared_ptr<orvogen::sdf::Actor> actor) override;
    void visitActorTypeSpecialization(
        std::shared_ptr<orvogen::sdf::ActorTypeSpecialization> specialization) override;
    void visitModel(std::shared_ptr<orvogen::sdf::Model> model) override;
    void visitSDFGraph(std::shared_ptr<orvogen::sdf::SDFGraph> graph) override;
    void visitSDFScheduleNode(std::shared_ptr<orvogen::sdf::SDFScheduleNode> node) override;

    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;
};

} // namespace orvogen
