/*
 * Fills the header of one block type specialisation with its state structure and its function
 * prototypes. Both steps gather the C headers of the types they name while the declarations are
 * being written. Type names and heads follow the same rules as in ActorTypeCode, which the
 * specialisation's source and the instance files rely on.
 */
#include "orvogen/sdf/ActorTypePrototypeGenerator.h"

#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/model/Type.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeCode.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "util/IndentStream.h"

#include <algorithm>

namespace orvogen::sdf {

ActorTypePrototypeGenerator::ActorTypePrototypeGenerator(
    const std::shared_ptr<orvoutil::gen::c::CHeaderFile>& header,
    std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CHeaderFileGenerator(header), m_session(std::move(session)) {}

ActorTypePrototypeGenerator::ActorTypePrototypeGenerator(
    const std::filesystem::path& baseDir, const std::filesystem::path& subDir,
    const std::filesystem::path& filename, std::shared_ptr<orvogen::gen::session::CodegenSession> session)
    : CHeaderFileGenerator(baseDir, subDir, filename), m_session(std::move(session)) {}

void ActorTypePrototypeGenerator::visitActor(std::shared_ptr<Actor>) {}

void ActorTypePrototypeGenerator::visitActorTypeSpecialization(
    std::shared_ptr<ActorTypeSpecialization> specialization) {
    // The structure has to come first, because the prototypes take a pointer to its typedef and C
    // needs that name declared before use.
    writeStateStructure(specialization);
    writePrototypes(specialization);
}

void ActorTypePrototypeGenerator::visitModel(std::shared_ptr<Model>) {}

void ActorTypePrototypeGenerator::visitSDFGraph(std::shared_ptr<SDFGraph>) {}

void ActorTypePrototypeGenerator::visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode>) {}

void ActorTypePrototypeGenerator::writeStateStructure(
    const std::shared_ptr<ActorTypeSpecialization>& specialization) {
    const ActorType& actorType = *specialization->getActorType();
    // Matches getStateParameterType, which gives no pointer type in this case, so nothing refers
    // to the absent typedef.
    if (actorType.getNumStateVariables() == 0)
        return;
    const std::string& identifier = specializationIdentifier(*m_session, *specialization);
    std::ostream& out = file();
    out << "/* Type implementing internal state of " << identifier << " */\n"
        << "typedef struct {\n"
        << util::indent;
    for (auto entry = actorType.getStateVariableTypesBegin(); entry != actorType.getStateVariableTypesEnd();
         ++entry) {
        const auto& state = ActorType::StateVariableTypeContainer::valueFromIterator(entry);
        // Resolves a type template to the type chosen for this specialisation, so the same block
        // type can yield structures with different member types.
        const auto type = specializedType(*specialization, *state);
        out << type->getCIdentifier() << " " << state->m_name << ";\n";
        includeTypeHeaders(*type);
    }
    // getStateParameterType and instanceArray spell this name themselves as prefix, "state_",
    // identifier and "_t". With prefix "my_" and identifier x it is my_state_x_t; a change here
    // has to be made in both of them too.
    out << util::rev_indent << "} " << m_session->getPrefix() << "state_" << identifier << "_t;\n\n";
}

void ActorTypePrototypeGenerator::writePrototypes(
    const std::shared_ptr<ActorTypeSpecialization>& specialization) {
    const ActorType& actorType = *specialization->getActorType();
    // The connector headers are added before the test for used functions, so a header without
    // prototypes still includes them.
    for (auto entry = actorType.getInConnectorTypesBegin(); entry != actorType.getInConnectorTypesEnd();
         ++entry)
        includeTypeHeaders(
            *specializedType(*specialization, *ActorType::ConnectorTypeContainer::valueFromIterator(entry)));
    for (auto entry = actorType.getOutConnectorTypesBegin(); entry != actorType.getOutConnectorTypesEnd();
         ++entry)
        includeTypeHeaders(
            *specializedType(*specialization, *ActorType::ConnectorTypeContainer::valueFromIterator(entry)));

    const std::set<int> used = getUsedFunctions(*m_session);
    // Returns before the heading is written, so a run in which no block function is called leaves
    // no empty prototype section. The state structure is already written by then and stays, since
    // instance arrays need it even when all code is expanded in place.
    if (std::none_of(functionKinds.begin(), functionKinds.end(),
                     [&used](int kind) { return used.contains(kind); }))
        return;
    std::ostream& out = file();
    out << "/* Prototype for functions implementing " << specializationIdentifier(*m_session, *specialization)
        << " */\n";
    // Goes by the same used set and the same heads as the source generator, so each prototype has
    // a definition. Building the step head also stores the connector types in the session's token
    // map.
    for (const int kind : functionKinds)
        if (used.contains(kind))
            out << "extern " << functionHead(m_session, specialization, kind) << ";\n";
    out << "\n";
}

void ActorTypePrototypeGenerator::includeTypeHeaders(const orvogen::model::Type& type) {
    // Adds the headers through the header object rather than the text stream, so this can be
    // called in the middle of writing the structure.
    for (auto include = type.getTypeIncludesBegin(); include != type.getTypeIncludesEnd(); ++include)
        headerFile()->addInclude(**include);
}

} // namespace orvogen::sdf
