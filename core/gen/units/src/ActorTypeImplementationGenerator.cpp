/*
 * Fills the C source of one block type specialisation by expanding the block type's code templates
 * into function bodies. A visit includes the specialisation's own header, writes the local scope
 * functions, then the functions used in the run, with heads from functionHead so they match the
 * prototypes. writeLocalFunctions can also be called on its own to put the local functions into a
 * source that expands blocks in place.
 */
#include "orvogen/sdf/ActorTypeImplementationGenerator.h"

#include "orvogen/CodeTemplate.h"
#include "orvogen/CodeTemplateGenerator.h"
#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeCode.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "orvogen/sdf/gen/session/InlineSession.h"
#include "orvoutil/gen/c/CInclude.h"
#include "util/IndentStream.h"

namespace orvogen::sdf {

using FunctionKind = gen::session::ActorTypeSpecializationSession::FunctionKind;
using gen::session::InlineSession;

namespace {

// The role of the block type's code that forms the body of each function kind.
int bodyRole(int kind) {
    switch (kind) {
    case FunctionKind::startFunction:
        return CodeTemplate::StartRole;
    case FunctionKind::stepFunction:
        return CodeTemplate::StepRole;
    // Stands for the stop function, the one kind left in functionKinds.
    default:
        return CodeTemplate::StopRole;
    }
}

} // namespace

ActorTypeImplementationGenerator::ActorTypeImplementationGenerator(
    const std::shared_ptr<orvoutil::gen::c::CSourceFile>& source,
    std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CSourceFileGenerator(source), m_session(std::move(session)) {}

ActorTypeImplementationGenerator::ActorTypeImplementationGenerator(
    const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
    const std::filesystem::path& filename, std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CSourceFileGenerator(baseDir, subDir, filename), m_session(std::move(session)) {}

void ActorTypeImplementationGenerator::visitActor(std::shared_ptr<Actor>) {}

void ActorTypeImplementationGenerator::visitActorTypeSpecialization(
    std::shared_ptr<ActorTypeSpecialization> specialization) {
    // The header supplies the state type and the prototypes. Its path is built from the folder,
    // prefix and identifier, so the header has to be written under exactly this name.
    sourceFile()->addInclude(orvoutil::gen::c::CInclude::create(
        orvogen::gen::StandardGenerator::primitiveActorCodeFolderName /
            (m_session->getPrefix() + specializationIdentifier(*m_session, *specialization) + ".h"),
        orvoutil::gen::c::CInclude::Quoted));
    const std::set<int> used = getUsedFunctions(*m_session);
    // Written first, because the C functions below may call these static functions and need them
    // declared before use.
    writeLocalFunctions(specialization, CodeTemplate::LocalRole, false);
    // Follows the order of functionKinds, as the header does. The head is an argument and so is
    // built before writeFunction runs; for the step function this stores the connector types in
    // the token map before the body is expanded.
    for (const int kind : functionKinds)
        if (used.contains(kind))
            writeFunction(specialization, bodyRole(kind), functionHead(m_session, specialization, kind));
}

void ActorTypeImplementationGenerator::visitModel(std::shared_ptr<Model>) {}

void ActorTypeImplementationGenerator::visitSDFGraph(std::shared_ptr<SDFGraph>) {}

void ActorTypeImplementationGenerator::visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) {}

void ActorTypeImplementationGenerator::writeLocalFunctions(
    const std::shared_ptr<ActorTypeSpecialization>& specialization, int role, bool inlineUse) {
    const auto& actorType = specialization->getActorType();
    const std::shared_ptr<CodeTemplate> code = actorType->getCodeTemplate(role);
    if (!code)
        return;
    const int flags = m_session->getInlineSession()->getFlags(code, actorType);
    // The two flags do not exclude each other. When part of a block type's code may be expanded in
    // place and part must not, both bits are set and the local functions go into both files; with
    // only MustNotInline set, a call with inlineUse true writes nothing.
    if ((flags & (inlineUse ? InlineSession::MayInline : InlineSession::MustNotInline)) == 0)
        return;
    const std::string& identifier = specializationIdentifier(*m_session, *specialization);
    // Reached only past both returns, so the pair of marker comments never encloses a missing
    // template.
    file() << "/* Local scope functions for " << identifier << " */\n";
    CodeTemplateGenerator writer(sourceFile(), specialization, m_session);
    code->acceptGenerator(writer);
    file() << "/* End of local scope functions for " << identifier << " */\n\n";
}

void ActorTypeImplementationGenerator::writeFunction(
    const std::shared_ptr<ActorTypeSpecialization>& specialization, int role, const std::string& head) {
    file() << head << " {\n" << util::indent;
    // Without a template the braces stay empty but the function is still defined, because its
    // prototype is declared and calls to it must link.
    if (const std::shared_ptr<CodeTemplate> code = specialization->getActorType()->getCodeTemplate(role)) {
        CodeTemplateGenerator writer(sourceFile(), specialization, m_session);
        code->acceptGenerator(writer);
    }
    // Takes back the indent set after the head; without it the closing brace and all later
    // functions would be shifted.
    file() << util::rev_indent << "}\n\n";
}

} // namespace orvogen::sdf
