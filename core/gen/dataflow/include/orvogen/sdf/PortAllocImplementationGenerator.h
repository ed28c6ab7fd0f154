#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/c/CSourceFileGenerator.h"

#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sdf {

// Runs the port allocation of a dataflow subprogram and defines its port
// buffers, one global variable per port, in the subprogram's source.
class PortAllocImplementationGenerator : public orvoutil::gen::c::CSourceFileGenerator,
                                         public gen::SDFVisitor {
public:
    PortAllocImplementationGenerator(const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
                                     std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    void visitActor(std::shared_ptr<Actor>) override {}
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization>) override {}
    // The allocation's exceptions pass and leave the file untouched.
    void visitModel(std::shared_ptr<Model> model) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph>) override {}
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) override {}

private:
    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
};

} // namespace orvogen::sdf
