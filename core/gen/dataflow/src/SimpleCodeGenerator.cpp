#include "orvogen/sdf/SimpleCodeGenerator.h"

#include "orvogen/sdf/LoopImplementationGenerator.h"
#include "orvogen/sdf/PortAllocImplementationGenerator.h"

namespace orvogen::sdf {

SimpleCodeGenerator::SimpleCodeGenerator(const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
                                         std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CSourceFileGenerator(file), m_session(std::move(session)) {}

SimpleCodeGenerator::SimpleCodeGenerator(const std::filesystem::path& baseDir,
                                         const std::filesystem::path& subDir,
                                         const std::filesystem::path& fileName,
                                         std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CSourceFileGenerator(baseDir, subDir, fileName), m_session(std::move(session)) {}

void SimpleCodeGenerator::visitModel(std::shared_ptr<Model> model) {
    PortAllocImplementationGenerator buffers(sourceFile(), m_session);
    buffers.visitModel(model);
    LoopImplementationGenerator step(sourceFile(), m_session);
    step.visitModel(model);
}

} // namespace orvogen::sdf
