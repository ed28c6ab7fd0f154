/*
 * Produces the C header and source file of a chart and enters both in the build list. visitModel
 * checks the chart's structure, then sends the model through a prototype generator for the header
 * and an implementation generator for the source. The header comes first because the model and the
 * source file are both given an include of it.
 */
#include "orvogen/sfc/gen/SFCGenerator.h"

#include "ChartStructure.h"
#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/session/CMakeSession.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/gen/SFCImplementationGenerator.h"
#include "orvogen/sfc/gen/SFCPrototypeGenerator.h"
#include "orvoutil/gen/c/CInclude.h"
#include "util/Exception.h"

namespace orvogen::sfc::gen {

using orvoutil::gen::c::CInclude;

SFCGenerator::SFCGenerator(const std::filesystem::path& outputDirectory,
                           std::shared_ptr<orvogen::gen::session::CMakeSession> buildList,
                           std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : PathGenerator(outputDirectory), m_buildList(std::move(buildList)), m_session(std::move(session)) {}

// A malformed structure is refused before parallel branches are searched for, so that search walks
// only a chart whose structure was found in order.
void SFCGenerator::visitModel(std::shared_ptr<Model> model) {
    // Refused before a file exists, so no half-written chart code is left.
    if (const std::string fault = model->structureFault(); !fault.empty())
        throw util::Exception("The main program is malformed: " + fault + ".");
    detail::refuseParallelBranches(*model);
    const std::filesystem::path& folder = orvogen::gen::StandardGenerator::sfcCodeFolderName;
    const std::string& prefix = m_session->getPrefix();

    const auto header = orvoutil::gen::c::CHeaderFile::create(path(), folder, prefix + "sfc.h");
    SFCPrototypeGenerator prototypes(header, m_session);
    m_buildList->addHeader("", header);
    model->acceptGenerator(prototypes);
    model->addInclude(CInclude::create(header, CInclude::Quoted));

    const auto source = orvoutil::gen::c::CSourceFile::create(path(), folder, prefix + "sfc.c");
    SFCImplementationGenerator implementation(source, m_session);
    m_buildList->addSource("", source);
    // Faults inside single items, such as a condition that cannot be parsed or a time slice that
    // is too long, come up only here, as exceptions of the implementation generator.
    model->acceptGenerator(implementation);
    source->addInclude(CInclude::create("vn/stdtypes.h", CInclude::Quoted));
    source->addInclude(CInclude::create(header, CInclude::Quoted));
}

// The item visits stay empty because the two generators in visitModel do the work on the items;
// this class handles only the model as a whole.
void SFCGenerator::visitSFCSimple(std::shared_ptr<SFCSimple>) {}

void SFCGenerator::visitSFCTransition(std::shared_ptr<SFCTransition>) {}

void SFCGenerator::visitSFCJump(std::shared_ptr<SFCJump>) {}

void SFCGenerator::visitSFCParallel(std::shared_ptr<SFCParallel>) {}

void SFCGenerator::visitSFCAlternative(std::shared_ptr<SFCAlternative>) {}

} // namespace orvogen::sfc::gen
