#pragma once

#include "orvogen/model/Variable.h"

#include <memory>

namespace orvogen::expr::model {

// The read-only variable that a transition condition makes for each name it
// uses, of the declaration's own type.
class Variable : public orvogen::model::Variable {
public:
    static std::shared_ptr<Variable>
    create(const std::shared_ptr<orvogen::model::VariableType>& variableType);
    ~Variable() override;

    bool canSelectType() const override;

private:
    explicit Variable(const std::shared_ptr<orvogen::model::VariableType>& variableType);
};

} // namespace orvogen::expr::model
