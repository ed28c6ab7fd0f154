#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/Generator.h"

#include <memory>

namespace orvogen::sdf::gen::session {
class ActorTypeSpecializationSession;
}

namespace orvogen::sdf {

// Records in a specialisation session every block of the dataflow subprogram
// it is applied to, in the graph's vertex order, so that each block gets its
// instance index within its specialisation.
class ActiveActorTypeSpecializationGenerator : public orvoutil::gen::Generator, public gen::SDFVisitor {
public:
    explicit ActiveActorTypeSpecializationGenerator(
        std::shared_ptr<gen::session::ActorTypeSpecializationSession> session);

    void visitActor(std::shared_ptr<Actor> actor) override;
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) override;
    void visitModel(std::shared_ptr<Model> model) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) override;

private:
    std::shared_ptr<gen::session::ActorTypeSpecializationSession> m_session;
};

} // namespace orvogen::sdf
