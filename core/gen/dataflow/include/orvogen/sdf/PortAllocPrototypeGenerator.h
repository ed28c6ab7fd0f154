#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/c/CHeaderFileGenerator.h"

#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sdf {

// Declares the port buffers that the allocation left in the session, in the
// subprogram's header.
class PortAllocPrototypeGenerator : public orvoutil::gen::c::CHeaderFileGenerator, public gen::SDFVisitor {
public:
    PortAllocPrototypeGenerator(const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& file,
                                std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    void visitActor(std::shared_ptr<Actor>) override {}
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization>) override {}
    void visitModel(std::shared_ptr<Model> model) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) override {}

private:
    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
};

} // namespace orvogen::sdf
