#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/Generator.h"

#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::model {
class Program;
}

namespace orvogen::sdf {

// Enters a specialisation that a dataflow subprogram uses into the
// subprogram's configuration session: the specialisation's C includes, and a
// configuration set "state_" + its identifier holding, per instance index,
// the state variables of that block instance. A specialisation whose blocks
// have no state variables adds its includes only.
class ActorConfigurationGenerator : public orvoutil::gen::Generator, public gen::SDFVisitor {
public:
    // `subprogram` is the dataflow subprogram (an orvogen::sdf::Model).
    ActorConfigurationGenerator(std::shared_ptr<orvogen::gen::session::CodegenSession> session,
                                std::shared_ptr<orvogen::model::Program> subprogram);

    void visitActor(std::shared_ptr<Actor> actor) override;
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) override;
    void visitModel(std::shared_ptr<Model> model) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) override;

private:
    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
    std::shared_ptr<orvogen::model::Program> m_subprogram;
};

} // namespace orvogen::sdf
