#include "orvogen/sfc/gen/SFCPrototypeGenerator.h"

#include "ChartStructure.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/gen/ItemCallback.h"
#include "orvoutil/gen/c/CInclude.h"

namespace orvogen::sfc::gen {

SFCPrototypeGenerator::SFCPrototypeGenerator(const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& header,
                                             std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CHeaderFileGenerator(header), m_session(std::move(session)) {}

SFCPrototypeGenerator::SFCPrototypeGenerator(const std::filesystem::path& baseDir,
                                             const std::filesystem::path& subDir,
                                             const std::filesystem::path& filename,
                                             std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CHeaderFileGenerator(baseDir, subDir, filename), m_session(std::move(session)) {}

void SFCPrototypeGenerator::visitModel(std::shared_ptr<Model> model) {
    headerFile()->addInclude(
        orvoutil::gen::c::CInclude::create("vn/codegen.h", orvoutil::gen::c::CInclude::Quoted));
    file() << "/* Forward declarations */\n"
           << "vn_sfc_itemCallback_t " << m_session->getPrefix()
           << "sfc_step (vn_sfc_itemCallback_t current);\n"
           << "void " << m_session->getPrefix() << "sfc_stop (vn_sfc_itemCallback_t current);\n"
           << "\n";
    visitSequence(model->getRootItem());
}

void SFCPrototypeGenerator::visitSFCSimple(std::shared_ptr<SFCSimple> step) {
    file() << itemCallbackSignature(step, ItemFunction::start, *m_session) << ";\n"
           << itemCallbackSignature(step, ItemFunction::step, *m_session) << ";\n";
    if (step->getSDFModel())
        file() << itemCallbackSignature(step, ItemFunction::stop, *m_session) << ";\n";
    file() << "\n";
}

void SFCPrototypeGenerator::visitSFCTransition(std::shared_ptr<SFCTransition>) {}

void SFCPrototypeGenerator::visitSFCJump(std::shared_ptr<SFCJump> jump) {
    file() << itemCallbackSignature(jump, ItemFunction::start, *m_session) << ";\n";
}

void SFCPrototypeGenerator::visitSFCParallel(std::shared_ptr<SFCParallel> parallel) {
    detail::refuseParallelBranches(*parallel);
}

void SFCPrototypeGenerator::visitSFCAlternative(std::shared_ptr<SFCAlternative> alternative) {
    for (auto branch = alternative->getStartItemsBegin(); branch != alternative->getStartItemsEnd(); ++branch)
        visitSequence(*branch);
}

void SFCPrototypeGenerator::visitSequence(std::shared_ptr<SFCItem> item) {
    for (; item; item = item->getNext())
        item->acceptGenerator(*this);
}

} // namespace orvogen::sfc::gen
