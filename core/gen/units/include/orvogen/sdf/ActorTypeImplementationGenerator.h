#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/c/CSourceFileGenerator.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sdf {

// Writes the source of a block type specialisation ("units/primitive"): the
// block type's local scope functions when they are not only expanded in
// place, then the start, step and stop functions that generated code calls
// anywhere in the run, their bodies the block type's code of that role (empty
// without one).
class ActorTypeImplementationGenerator : public orvoutil::gen::c::CSourceFileGenerator,
                                         public gen::SDFVisitor {
public:
    ActorTypeImplementationGenerator(const std::shared_ptr<orvoutil::gen::c::CSourceFile>& source,
                                     std::shared_ptr<orvogen::gen::session::CodegenSession> session);
    ActorTypeImplementationGenerator(const std::filesystem::path& baseDir,
                                     const std::filesystem::path& subDir,
                                     const std::filesystem::path& filename,
                                     std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    void visitActor(std::shared_ptr<Actor> actor) override;
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) override;
    void visitModel(std::shared_ptr<Model> model) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) override;

    // Writes the block type's code of `role` (the local scope functions) into
    // this generator's file when its inline flags ask for it there: in code
    // that expands the block in place (`inlineUse`) when it may be expanded,
    // in the specialisation's own source when it must not be. Throws
    // util::Exception when the inline session does not hold the template.
    void writeLocalFunctions(const std::shared_ptr<ActorTypeSpecialization>& specialization, int role,
                             bool inlineUse);

private:
    // `head` followed by the block type's code of `role` as the body.
    void writeFunction(const std::shared_ptr<ActorTypeSpecialization>& specialization, int role,
                       const std::string& head);

    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
};

} // namespace orvogen::sdf
