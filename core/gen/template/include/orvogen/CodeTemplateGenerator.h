#pragma once

#include "orvogen/gen/GenericVisitor.h"
#include "orvoutil/gen/FileGenerator.h"

#include <memory>

namespace orvoutil::gen::c {
class CFile;
}

namespace orvogen {
namespace gen::session {
class CodegenSession;
}
namespace sdf {
class ActorTypeSpecialization;
}
} // namespace orvogen

namespace orvogen {

// Writes a code template into one C file with the current tool chain: its
// content is appended to the file's body and its includes to the file's
// include list. Several generators may write into one file in turn.
class CodeTemplateGenerator : public orvoutil::gen::FileGenerator, public orvogen::gen::GenericVisitor {
public:
    // `specialization` chooses the alternative of a block type's template; it
    // is empty for a platform template.
    CodeTemplateGenerator(const std::shared_ptr<orvoutil::gen::c::CFile>& file,
                          const std::shared_ptr<orvogen::sdf::ActorTypeSpecialization>& specialization,
                          const std::shared_ptr<orvogen::gen::session::CodegenSession>& session);

    // Throws util::Exception when no tool chain is current; the template's
    // exceptions pass through.
    void visitCodeTemplate(std::shared_ptr<orvogen::CodeTemplate> codeTemplate) override;

private:
    std::shared_ptr<orvogen::sdf::ActorTypeSpecialization> m_specialization;
    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
};

} // namespace orvogen
