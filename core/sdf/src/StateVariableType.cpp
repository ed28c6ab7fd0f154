/*
 * Describes a state variable that a block type declares: its type and name go to the base class,
 * and the identifier of the block type is kept beside them.
 */
#include "orvogen/sdf/StateVariableType.h"

namespace orvogen::sdf {

StateVariableType::StateVariableType(const util::UniqueId<ActorType>& actorType,
                                     const std::shared_ptr<orvogen::model::Type>& type,
                                     const std::string& name)
    : VariableType(type, name), m_actorType(actorType) {}

StateVariableType::~StateVariableType() = default;

std::shared_ptr<StateVariableType>
StateVariableType::create(const util::UniqueId<ActorType>& actorType,
                          const std::shared_ptr<orvogen::model::Type>& type, const std::string& name) {
    return std::make_shared<StateVariableType>(actorType, type, name);
}

} // namespace orvogen::sdf
