#pragma once

#include "orvogen/model/VariableType.h"
#include "util/UniqueId.h"

#include <memory>
#include <string>

namespace orvogen::sdf {

class ActorType;

// A block type's declaration of one state variable: a value of each block
// that lasts from step to step and takes no part in the graph.
class StateVariableType : public orvogen::model::VariableType {
public:
    // Only the block type's addStateVariableType calls it.
    static std::shared_ptr<StateVariableType> create(const util::UniqueId<ActorType>& actorType,
                                                     const std::shared_ptr<orvogen::model::Type>& type,
                                                     const std::string& name);
    StateVariableType(const util::UniqueId<ActorType>& actorType,
                      const std::shared_ptr<orvogen::model::Type>& type, const std::string& name);
    ~StateVariableType() override;

    const util::UniqueId<ActorType>& getActorTypeId() const { return m_actorType; }

private:
    util::UniqueId<ActorType> m_actorType;
};

} // namespace orvogen::sdf
