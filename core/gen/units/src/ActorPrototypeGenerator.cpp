/*
 * Declares, in a subprogram's instance header, the state array that the instance source defines.
 * visitModel must store the subprogram first; visitActorTypeSpecialization then asks instanceArray
 * for the declaration and puts "extern" in front of it. The heading is written even when no array
 * follows.
 */
#include "orvogen/sdf/ActorPrototypeGenerator.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/sdf/ActorTypeCode.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Model.h"
#include "orvoutil/gen/c/CInclude.h"

namespace orvogen::sdf {

ActorPrototypeGenerator::ActorPrototypeGenerator(
    const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& header,
    std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CHeaderFileGenerator(header), m_session(std::move(session)) {}

ActorPrototypeGenerator::ActorPrototypeGenerator(
    const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
    const std::filesystem::path& filename, std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CHeaderFileGenerator(baseDir, subDir, filename), m_session(std::move(session)) {}

void ActorPrototypeGenerator::visitActor(std::shared_ptr<Actor>) {}

void ActorPrototypeGenerator::visitActorTypeSpecialization(
    std::shared_ptr<ActorTypeSpecialization> specialization) {
    // Added before the early return below, so a header that declares no array still includes it.
    headerFile()->addInclude(
        orvoutil::gen::c::CInclude::create("vn/stdtypes.h", orvoutil::gen::c::CInclude::Quoted));
    file() << "/* Prototype for implementation of " << specializationIdentifier(*m_session, *specialization)
           << "'s internal state */\n";
    const std::string array = instanceArray(*m_session, specialization, m_subprogram.get());
    // Empty for a stateless block type and for a subprogram with no block of it. Nothing then
    // names the state type, so its headers are left out too.
    if (array.empty())
        return;
    // The state type's header, and the instance headers of the subprograms generated before.
    for (auto include = specialization->getIncludesBegin(); include != specialization->getIncludesEnd();
         ++include)
        headerFile()->addInclude(**include);
    // Must stay the same text as the definition in the instance source, otherwise the C compiler
    // sees conflicting types or the linker misses the name.
    file() << "extern " << array << ";\n";
}

void ActorPrototypeGenerator::visitModel(std::shared_ptr<Model> model) {
    m_subprogram = std::move(model);
}

void ActorPrototypeGenerator::visitSDFGraph(std::shared_ptr<SDFGraph>) {}

void ActorPrototypeGenerator::visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) {}

} // namespace orvogen::sdf
