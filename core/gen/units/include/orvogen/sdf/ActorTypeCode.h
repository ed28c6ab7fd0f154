#pragma once

#include "orvogen/sdf/gen/session/ActorTypeSpecializationSession.h"

#include <array>
#include <memory>
#include <set>
#include <string>

namespace orvogen::gen::session {
class CodegenSession;
}

namespace orvogen::model {
class Type;
class VariableType;
} // namespace orvogen::model

namespace orvogen::sdf {

class ActorTypeSpecialization;
class Model;

// What the header and the source of a block type specialisation, and the
// instance files of a subprogram, name alike.

// The kinds of a specialisation's functions, in the order its files list them.
inline constexpr std::array<int, 3> functionKinds = {
    gen::session::ActorTypeSpecializationSession::startFunction,
    gen::session::ActorTypeSpecializationSession::stepFunction,
    gen::session::ActorTypeSpecializationSession::stopFunction};

// The specialisation's identifier without a program: the stem of its files
// and of every C name made for it.
const std::string& specializationIdentifier(orvogen::gen::session::CodegenSession& session,
                                            const ActorTypeSpecialization& specialization);

// The data type a declaration of the block type has for this specialisation:
// a type template is replaced by the type chosen for it.
std::shared_ptr<orvogen::model::Type> specializedType(const ActorTypeSpecialization& specialization,
                                                      const orvogen::model::VariableType& declaration);

// The type of the state pointer parameter, prefix + "state_" + identifier +
// "_t*"; empty for a block type without state variables.
std::string getStateParameterType(const std::shared_ptr<orvogen::gen::session::CodegenSession>& session,
                                  const std::shared_ptr<ActorTypeSpecialization>& specialization);

// The kinds of functions (start 0, step 1, stop 2) every specialisation file
// of the run defines: those that generated code of any subprogram calls of
// any specialisation, so equal specialisations met in several subprograms
// agree.
std::set<int> getUsedFunctions(orvogen::gen::session::CodegenSession& session);

// The head of the step function: the state pointer, the outputs as pointers,
// then the inputs. Records each connector's C type in the session's token
// map under its name (an input's followed by a blank), where the token
// expansion looks up $type references.
std::string getStepSignature(const std::shared_ptr<orvogen::gen::session::CodegenSession>& session,
                             const std::shared_ptr<ActorTypeSpecialization>& specialization);

// The head of the specialisation's function of that kind (start 0, step 1,
// stop 2): start and stop take the state pointer, or "void" without state;
// the step function's head is getStepSignature's.
std::string functionHead(const std::shared_ptr<orvogen::gen::session::CodegenSession>& session,
                         const std::shared_ptr<ActorTypeSpecialization>& specialization, int kind);

// The state array of the specialisation's blocks in the subprogram, without
// "extern" and ";": prefix + "state_" + identifier + "_t " + prefix + "state_"
// + subprogram + "_instance_" + identifier + "[count]". Empty when the block
// type has no state variables or the subprogram has no block of it. Throws
// util::Exception without a subprogram.
std::string instanceArray(orvogen::gen::session::CodegenSession& session,
                          const std::shared_ptr<ActorTypeSpecialization>& specialization,
                          const Model* subprogram);

} // namespace orvogen::sdf
