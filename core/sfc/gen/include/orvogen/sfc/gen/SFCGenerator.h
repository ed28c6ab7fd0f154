#pragma once

#include "orvogen/sfc/gen/SFCVisitor.h"
#include "orvoutil/gen/PathGenerator.h"

#include <filesystem>
#include <memory>

namespace orvogen::gen::session {
class CMakeSession;
class CodegenSession;
} // namespace orvogen::gen::session

namespace orvogen::sfc::gen {

// Turns a chart into its two C files below the output directory, "sfc/" +
// prefix + "sfc.h" and "sfc/" + prefix + "sfc.c", which the board program
// runs as a state machine (SFCPrototypeGenerator, SFCImplementationGenerator),
// and lists both in the build list's group of the board image. The chart
// keeps an include of its header.
class SFCGenerator : public orvoutil::gen::PathGenerator, public SFCVisitor {
public:
    SFCGenerator(const std::filesystem::path& outputDirectory,
                 std::shared_ptr<orvogen::gen::session::CMakeSession> buildList,
                 std::shared_ptr<orvogen::gen::session::CodegenSession> session);

    // Throws util::Exception, writing no file, for a malformed chart
    // (Model::structureFault) and for one with parallel branches; the
    // exceptions of SFCImplementationGenerator for the rest.
    void visitModel(std::shared_ptr<Model> model) override;
    // The items are written by the generators of the two files.
    void visitSFCSimple(std::shared_ptr<SFCSimple> step) override;
    void visitSFCTransition(std::shared_ptr<SFCTransition> transition) override;
    void visitSFCJump(std::shared_ptr<SFCJump> jump) override;
    void visitSFCParallel(std::shared_ptr<SFCParallel> parallel) override;
    void visitSFCAlternative(std::shared_ptr<SFCAlternative> alternative) override;

private:
    std::shared_ptr<orvogen::gen::session::CMakeSession> m_buildList;
    std::shared_ptr<orvogen::gen::session::CodegenSession> m_session;
};

} // namespace orvogen::sfc::gen
