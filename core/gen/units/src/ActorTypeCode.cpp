/*
 * Builds the C names, function heads and array declarations that the specialisation and instance
 * generators share, so that a header and its source cannot drift apart. The names are put together
 * from the session's prefix, a word for the role and the specialisation's identifier. The
 * functions read the session afresh on each call, so the calls and blocks of the run have to be
 * recorded in it before any file is generated. getStepSignature also writes to the session, into
 * its token map.
 */
#include "orvogen/sdf/ActorTypeCode.h"

#include "orvogen/gen/CParameterName.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/ProgramSet.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Type.h"
#include "orvogen/model/VariableType.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

namespace orvogen::sdf {

using orvogen::gen::session::CodegenSession;

const std::string& specializationIdentifier(CodegenSession& session,
                                            const ActorTypeSpecialization& specialization) {
    // The null argument stands for the program, so the name does not depend on the subprogram that
    // holds the block.
    return specialization.getIdentifier(*session.getSerializationIdSession(), nullptr);
}

std::shared_ptr<orvogen::model::Type> specializedType(const ActorTypeSpecialization& specialization,
                                                      const orvogen::model::VariableType& declaration) {
    return specialization.getType(declaration.getType()->getXmlId(true));
}

std::string getStateParameterType(const std::shared_ptr<CodegenSession>& session,
                                  const std::shared_ptr<ActorTypeSpecialization>& specialization) {
    // Callers use the empty string as the sign for "no state": the step head then drops the
    // parameter, and start and stop take void.
    if (specialization->getActorType()->getNumStateVariables() == 0)
        return std::string();
    return session->getPrefix() + "state_" + specializationIdentifier(*session, *specialization) + "_t*";
}

// Merges the kinds of all specialisations into one set and drops which specialisation each belongs
// to. If one subprogram calls step (1) of one block type and another calls stop (2) of a different
// one, the result is {1, 2} and both block types get both functions. A kind marked after this call
// is missed, so marking has to be finished before the first specialisation file is written.
std::set<int> getUsedFunctions(CodegenSession& session) {
    std::set<int> used;
    // Programs that are not dataflow models fail the cast and are skipped.
    for (const auto& program : session.getProgramSet()->inInsertionOrder())
        if (const auto* subprogram = dynamic_cast<const Model*>(program.get()))
            for (const auto& [specialization, kinds] : *session.getActorTypeSpecializationSession(subprogram))
                used.insert(kinds.begin(), kinds.end());
    return used;
}

std::string getStepSignature(const std::shared_ptr<CodegenSession>& session,
                             const std::shared_ptr<ActorTypeSpecialization>& specialization) {
    const ActorType& actorType = *specialization->getActorType();
    CodegenSession::TokenMap& tokens = session->getTokenMap();
    std::string parameters = getStateParameterType(session, specialization);
    if (!parameters.empty())
        parameters += " state";
    // Puts a comma only after an earlier parameter, so the list starts cleanly whether or not
    // there is a state pointer.
    const auto append = [&parameters](const std::string& parameter) {
        parameters += (parameters.empty() ? "" : ", ") + parameter;
    };
    for (auto entry = actorType.getOutConnectorTypesBegin(); entry != actorType.getOutConnectorTypesEnd();
         ++entry) {
        const auto& output = ActorType::ConnectorTypeContainer::valueFromIterator(entry);
        const std::string cType = specializedType(*specialization, *output)->getCIdentifier();
        append(cType + "* " + orvogen::gen::cParameterName(output->m_name));
        // Overwrites what an earlier specialisation stored under the same connector name, so the
        // map describes the specialisation whose head was built last.
        tokens[output->m_name] = {cType, std::string()};
    }
    for (auto entry = actorType.getInConnectorTypesBegin(); entry != actorType.getInConnectorTypesEnd();
         ++entry) {
        const auto& input = ActorType::ConnectorTypeContainer::valueFromIterator(entry);
        const std::string cType = specializedType(*specialization, *input)->getCIdentifier();
        append(cType + " " + orvogen::gen::cParameterName(input->m_name));
        // Inputs come second, so an input with the same name as an output would replace the
        // output's entry.
        tokens[input->m_name] = {cType + " ", std::string()};
    }
    // For a hold element on int16 with state, one output and one input, the parameter list becomes
    // the state pointer, "int16_t* output" and "int16_t input", in that order.
    return "void " + session->getPrefix() + "step_" + specializationIdentifier(*session, *specialization) +
           " (" + parameters + ")";
}

std::string functionHead(const std::shared_ptr<CodegenSession>& session,
                         const std::shared_ptr<ActorTypeSpecialization>& specialization, int kind) {
    using Kinds = gen::session::ActorTypeSpecializationSession;
    if (kind == Kinds::stepFunction)
        return getStepSignature(session, specialization);
    const std::string stateType = getStateParameterType(session, specialization);
    // Each kind other than step and start gets the stop name, so callers should pass only values
    // from functionKinds.
    return "void " + session->getPrefix() + (kind == Kinds::startFunction ? "start_" : "stop_") +
           specializationIdentifier(*session, *specialization) + " (" +
           (stateType.empty() ? "void" : stateType + " state") + ")";
}

std::string instanceArray(CodegenSession& session,
                          const std::shared_ptr<ActorTypeSpecialization>& specialization,
                          const Model* subprogram) {
    // Comes before the test for state variables, so a null subprogram throws even for a stateless
    // block type.
    if (!subprogram)
        throw util::Exception("The state array of " +
                              util::inQuotes(specializationIdentifier(session, *specialization)) +
                              " belongs to no dataflow subprogram!");
    const unsigned count =
        session.getActorTypeSpecializationSession(subprogram)->getInstanceCount(specialization);
    // The count can be 0 although the session knows the specialisation, namely when the subprogram
    // only calls its function.
    if (count == 0 || specialization->getActorType()->getNumStateVariables() == 0)
        return std::string();
    const std::string& prefix = session.getPrefix();
    const std::string& identifier = specializationIdentifier(session, *specialization);
    // With prefix "my_", subprogram p, identifier x and two blocks this gives "my_state_x_t
    // my_state_p_instance_x[2]". The part before the blank must match the typedef name that
    // ActorTypePrototypeGenerator writes.
    return prefix + "state_" + identifier + "_t " + prefix + "state_" +
           subprogram->getIdentifier(*session.getSerializationIdSession()) + "_instance_" + identifier + "[" +
           std::to_string(count) + "]";
}

} // namespace orvogen::sdf
