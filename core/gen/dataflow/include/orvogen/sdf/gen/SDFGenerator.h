#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/PathGenerator.h"

#include <filesystem>
#include <memory>

namespace orvogen::gen::session {
class CMakeSession;
class CodegenSession;
} // namespace orvogen::gen::session

namespace orvogen::sdf::gen {

// Writes the C files of one dataflow subprogram into "sdf"/its identifier
// below the output directory and registers them in the build group named
// after the subprogram: per specialisation its instance header and source,
// then "sdf.c" (port buffers, local functions, start, step and stop
// functions) and "sdf.h" (buffer declarations and function prototypes).
class SDFGenerator : public orvoutil::gen::PathGenerator, public SDFVisitor {
public:
    SDFGenerator(const std::filesystem::path& outputDirectory,
                 std::shared_ptr<orvogen::gen::session::CMakeSession> buildList,
                 std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    void visitActor(std::shared_ptr<Actor>) override {}
    void visitActorTypeSpecialization(std::shared_ptr<ActorTypeSpecialization>) override {}
    // Exceptions of the generators it runs pass through.
    void visitModel(std::shared_ptr<Model> model) override;
    void visitSDFGraph(std::shared_ptr<SDFGraph>) override {}
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) override {}

private:
    void writeInstanceFiles(const std::shared_ptr<Model>& model, const std::filesystem::path& folder);

    std::shared_ptr<orvogen::gen::session::CMakeSession> m_buildList;
    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
};

} // namespace orvogen::sdf::gen
