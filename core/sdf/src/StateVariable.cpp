/*
 * Makes state variables that are tied to one actor, and asks that actor both for a shared pointer
 * to itself and for whether the variable's type may be selected.
 */
#include "orvogen/sdf/StateVariable.h"

#include "orvogen/model/TypeTemplate.h"
#include "orvogen/sdf/Actor.h"

namespace orvogen::sdf {

std::shared_ptr<StateVariable> StateVariable::create(Actor* actor,
                                                     const std::shared_ptr<StateVariableType>& declaration,
                                                     const std::shared_ptr<orvogen::model::Type>& type,
                                                     orvogen::model::VariableType::AccessMode accessMode) {
    // The variable and its count in one allocation: a block may have several.
    struct Made : StateVariable {
        // make_shared needs a constructor it can call from outside; this public one hands
        // everything on to the base.
        Made(Actor* actor, const std::shared_ptr<StateVariableType>& declaration,
             const std::shared_ptr<orvogen::model::Type>& type,
             orvogen::model::VariableType::AccessMode accessMode)
            : StateVariable(actor, declaration, type, accessMode) {}
    };
    return std::make_shared<Made>(actor, declaration, type, accessMode);
}

// The actor is held as a plain pointer, which does not keep it alive.
StateVariable::StateVariable(Actor* actor, const std::shared_ptr<StateVariableType>& declaration,
                             const std::shared_ptr<orvogen::model::Type>& type,
                             orvogen::model::VariableType::AccessMode accessMode)
    : Variable(declaration, type, accessMode), m_actor(actor) {}

StateVariable::~StateVariable() = default;

std::shared_ptr<Actor> StateVariable::getActor() const {
    return m_actor->getPtr();
}

bool StateVariable::canSelectType() const {
    // Without a template the answer is false and the actor is not asked.
    const auto* typeTemplate = orvogen::model::asTypeTemplate(getType().get());
    return typeTemplate && m_actor->canSelectType(typeTemplate);
}

} // namespace orvogen::sdf
