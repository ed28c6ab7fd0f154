#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/c/CSourceFileGenerator.h"

#include <filesystem>
#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sdf {

// Defines the state array that a dataflow subprogram keeps for the blocks of
// one specialisation in the subprogram's instance source; the array starts
// zeroed and the subprogram's start function fills it. Adds no include.
// visitModel names the subprogram before a specialisation is visited.
class ActorImplementationGenerator : public orvoutil::gen::c::CSourceFileGenerator, public gen::SDFVisitor {
public:
    ActorImplementationGenerator(const std::shared_ptr<orvoutil::gen::c::CSourceFile>& source,
                                 std::shared_ptr<orvogen::gen::session::CodegenSession> session);
    ActorImplementationGenerator(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                                 const std::filesystem::path& filename,
                                 std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    void visitActor(std::shared_ptr<Actor> actor) override;
    // Throws util::Exception when no subprogram was named.
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) override;
    void visitModel(std::shared_ptr<Model> model) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) override;

private:
    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
    std::shared_ptr<Model> m_subprogram;
};

} // namespace orvogen::sdf
