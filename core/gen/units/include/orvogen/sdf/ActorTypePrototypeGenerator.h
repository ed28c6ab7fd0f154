#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/c/CHeaderFileGenerator.h"

#include <filesystem>
#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sdf {

// Writes the header of a block type specialisation ("units/primitive"): the
// structure that holds the state of one block, then the prototypes of the
// start, step and stop functions that generated code calls anywhere in the
// run. Includes the C headers of the data types it names.
class ActorTypePrototypeGenerator : public orvoutil::gen::c::CHeaderFileGenerator, public gen::SDFVisitor {
public:
    ActorTypePrototypeGenerator(const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& header,
                                std::shared_ptr<orvogen::gen::session::CodegenSession> session);
    ActorTypePrototypeGenerator(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                                const std::filesystem::path& filename,
                                std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    void visitActor(std::shared_ptr<Actor> actor) override;
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization> specialization) override;
    void visitModel(std::shared_ptr<Model> model) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph> graph) override;
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) override;

private:
    void writeStateStructure(const std::shared_ptr<ActorTypeSpecialization>& specialization);
    void writePrototypes(const std::shared_ptr<ActorTypeSpecialization>& specialization);
    // The C headers the data type needs, each once.
    void includeTypeHeaders(const orvogen::model::Type& type);

    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
};

} // namespace orvogen::sdf
