#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/c/CHeaderFileGenerator.h"

#include <filesystem>
#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sdf {

// Writes the declaration of the state array that a dataflow subprogram keeps for
// the blocks of one specialisation into the subprogram's instance header,
// with the includes its state type needs.
// visitModel names the subprogram before a specialisation is visited.
class ActorPrototypeGenerator : public orvoutil::gen::c::CHeaderFileGenerator, public gen::SDFVisitor {
public:
    ActorPrototypeGenerator(const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& header,
                            std::shared_ptr<orvogen::gen::session::CodegenSession> session);
    ActorPrototypeGenerator(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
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
