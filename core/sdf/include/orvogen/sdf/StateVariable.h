#pragma once

#include "orvogen/model/Variable.h"
#include "orvogen/sdf/StateVariableType.h"

#include <memory>

namespace orvogen::sdf {

class Actor;

// A named value of one actor that lasts from step to step; it takes no part
// in the graph.
class StateVariable : public orvogen::model::Variable {
public:
    // Only the actor's construction makes state variables.
    static std::shared_ptr<StateVariable> create(Actor* actor,
                                                 const std::shared_ptr<StateVariableType>& declaration,
                                                 const std::shared_ptr<orvogen::model::Type>& type,
                                                 orvogen::model::VariableType::AccessMode accessMode);
    ~StateVariable() override;

    std::shared_ptr<Actor> getActor() const;
    // The variable's declaration (getVarType) as what it is.
    std::shared_ptr<StateVariableType> getDeclaration() const {
        return std::static_pointer_cast<StateVariableType>(getVarType());
    }

    // Only for a type template that no connected connector of the actor uses.
    bool canSelectType() const override;

private:
    StateVariable(Actor* actor, const std::shared_ptr<StateVariableType>& declaration,
                  const std::shared_ptr<orvogen::model::Type>& type,
                  orvogen::model::VariableType::AccessMode accessMode);

    Actor* m_actor;
};

} // namespace orvogen::sdf
