#pragma once

#include "orvogen/sdf/gen/SDFVisitor.h"
#include "orvoutil/gen/c/CSourceFileGenerator.h"

#include <filesystem>
#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sdf {

// Writes into one given source file only the port buffers and the step
// function of one dataflow subprogram: no start or stop function, no header
// and no block files. No pass of the standard generator uses it; a generator
// that needs a subprogram's period in a file of its own derives from it and
// gives the other visits.
class SimpleCodeGenerator : public orvoutil::gen::c::CSourceFileGenerator, public gen::SDFVisitor {
public:
    SimpleCodeGenerator(const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
                        std::shared_ptr<orvogen::gen::session::CodegenSession> session);
    // Makes the file below `baseDir`/`subDir`.
    SimpleCodeGenerator(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                        const std::filesystem::path& fileName,
                        std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    // The buffer definitions, then the step function.
    void visitModel(std::shared_ptr<Model> model) override;

private:
    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
};

} // namespace orvogen::sdf
