#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/c/CHeaderFileGenerator.h"

#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sdf {

// Declares a dataflow subprogram's start, step and stop functions.
class LoopPrototypeGenerator : public orvoutil::gen::c::CHeaderFileGenerator, public gen::SDFVisitor {
public:
    LoopPrototypeGenerator(const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& file,
                           std::shared_ptr<orvogen::gen::session::CodegenSession> session);
    LoopPrototypeGenerator(const std::filesystem::path& outputDirectory, const std::filesystem::path& folder,
                           const std::filesystem::path& fileName,
                           std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    void visitActor(std::shared_ptr<Actor>) override {}
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization>) override {}
    void visitModel(std::shared_ptr<Model> model) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph>) override {}
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) override {}

private:
    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
};

} // namespace orvogen::sdf
