#pragma once

#include "orvogen/sfc/gen/SFCVisitor.h"
#include "orvoutil/gen/c/CHeaderFileGenerator.h"

#include <filesystem>
#include <memory>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::sfc {
class SFCItem;
}

namespace orvogen::sfc::gen {

// Writes the chart header's body: the dispatcher's prototype and those of the
// item functions, in chart order, branches in branch order. Throws
// util::Exception for parallel branches, which code generation does not support.
class SFCPrototypeGenerator : public orvoutil::gen::c::CHeaderFileGenerator, public SFCVisitor {
public:
    SFCPrototypeGenerator(const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& header,
                          std::shared_ptr<orvogen::gen::session::CodegenSession> session);
    SFCPrototypeGenerator(const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
                          const std::filesystem::path& filename,
                          std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    void visitModel(std::shared_ptr<Model> model) override;
    void visitSFCSimple(std::shared_ptr<SFCSimple> step) override;
    void visitSFCTransition(std::shared_ptr<SFCTransition> transition) override;
    void visitSFCJump(std::shared_ptr<SFCJump> jump) override;
    void visitSFCParallel(std::shared_ptr<SFCParallel> parallel) override;
    void visitSFCAlternative(std::shared_ptr<SFCAlternative> alternative) override;

private:
    void visitSequence(std::shared_ptr<SFCItem> item);

    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
};

} // namespace orvogen::sfc::gen
