#include "orvogen/CodeTemplateGenerator.h"

#include "orvogen/CodeTemplate.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvoutil/gen/c/CFile.h"

namespace orvogen {

CodeTemplateGenerator::CodeTemplateGenerator(
    const std::shared_ptr<orvoutil::gen::c::CFile>& file,
    const std::shared_ptr<orvogen::sdf::ActorTypeSpecialization>& specialization,
    const std::shared_ptr<orvogen::gen::session::CodegenSession>& session)
    : FileGenerator(file), m_specialization(specialization), m_session(session) {}

void CodeTemplateGenerator::visitCodeTemplate(std::shared_ptr<orvogen::CodeTemplate> codeTemplate) {
    // Only C files are accepted at construction.
    auto& cFile = static_cast<orvoutil::gen::c::CFile&>(file());
    codeTemplate->generate(orvogen::gen::build::ToolChainRegistry::singleton().getCurrent(), cFile,
                           m_specialization, m_session);
}

} // namespace orvogen
