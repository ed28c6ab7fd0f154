#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/Generator.h"

#include <memory>
#include <set>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sdf {
class ActorType;
}

namespace orvogen::sdf::gen {

// Registers every code template of every block type that one dataflow
// subprogram uses in the session's inline session, with flags 0.
class SDFInlineGenerator : public orvoutil::gen::Generator, public SDFVisitor {
public:
    explicit SDFInlineGenerator(const std::shared_ptr<orvogen::gen::session::CodegenSession>& session);

    void visitActor(std::shared_ptr<Actor> actor) override;
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) override;
    void visitModel(std::shared_ptr<Model> model) override;
    // Collects the block types of the graph's blocks.
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) override;

private:
    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
    std::set<std::shared_ptr<ActorType>> m_actorTypes;
};

} // namespace orvogen::sdf::gen
