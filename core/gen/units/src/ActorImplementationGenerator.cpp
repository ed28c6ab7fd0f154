/*
 * Defines, in a subprogram's instance source, the array that holds the state of its blocks of one
 * specialisation. visitModel has to come first, because it stores the subprogram whose blocks are
 * counted and whose name goes into the array's name. The definition's text comes from
 * instanceArray, which the instance header's generator uses as well, so both agree on type, name
 * and size. The remaining visits do nothing.
 */
#include "orvogen/sdf/ActorImplementationGenerator.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeCode.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Model.h"

namespace orvogen::sdf {

ActorImplementationGenerator::ActorImplementationGenerator(
    const std::shared_ptr<orvoutil::gen::c::CSourceFile>& source,
    std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CSourceFileGenerator(source), m_session(std::move(session)) {}

ActorImplementationGenerator::ActorImplementationGenerator(
    const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
    const std::filesystem::path& filename, std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CSourceFileGenerator(baseDir, subDir, filename), m_session(std::move(session)) {}

void ActorImplementationGenerator::visitActor(std::shared_ptr<Actor>) {}

void ActorImplementationGenerator::visitActorTypeSpecialization(
    std::shared_ptr<ActorTypeSpecialization> specialization) {
    const std::string& identifier = specializationIdentifier(*m_session, *specialization);
    file() << "/* Implementation of " << identifier << "'s internal state */\n";
    // Tested before instanceArray is called, so a stateless block type gets its own note and needs
    // no subprogram, whereas instanceArray would throw on a null one.
    if (specialization->getActorType()->getNumStateVariables() == 0) {
        file() << "\n/* " << identifier << " does not have any state variables */\n";
        return;
    }
    // A subprogram without a block of the specialisation defines no array:
    // C has none of size 0.
    const std::string array = instanceArray(*m_session, specialization, m_subprogram.get());
    if (!array.empty())
        file() << array << ";\n";
}

void ActorImplementationGenerator::visitModel(std::shared_ptr<Model> model) {
    // Replaces the subprogram of an earlier call, and every specialisation visited afterwards is
    // counted in this one.
    m_subprogram = std::move(model);
}

void ActorImplementationGenerator::visitSDFGraph(std::shared_ptr<SDFGraph>) {}

void ActorImplementationGenerator::visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) {}

} // namespace orvogen::sdf
