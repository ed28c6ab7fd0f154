#pragma once

#include "orvogen/model/VariableType.h"
#include "orvogen/sdf/ConnectorTypeInfo.h"
#include "util/UniqueId.h"

#include <memory>
#include <string>

namespace orvogen::sdf {

class ActorType;

enum class ConnectorDirectionType : int {
    Input = 0,
    Output = 1,
};

// A block type's declaration of one input or output, with the presentation
// that every connector made from it starts with.
class ConnectorType : public orvogen::model::VariableType {
public:
    // Only the block type's addInConnectorType and addOutConnectorType call it.
    static std::shared_ptr<ConnectorType> create(const util::UniqueId<ActorType>& actorType,
                                                 const std::shared_ptr<orvogen::model::Type>& type,
                                                 ConnectorDirectionType direction, const std::string& name);
    ConnectorType(const util::UniqueId<ActorType>& actorType,
                  const std::shared_ptr<orvogen::model::Type>& type, ConnectorDirectionType direction,
                  const std::string& name);
    ~ConnectorType() override;

    const std::shared_ptr<ConnectorTypeInfo>& getInfo() const { return m_info; }
    const util::UniqueId<ActorType>& getActorTypeId() const { return m_actorType; }
    ConnectorDirectionType getDirection() const { return m_direction; }

private:
    std::shared_ptr<ConnectorTypeInfo> m_info;
    util::UniqueId<ActorType> m_actorType;
    ConnectorDirectionType m_direction;
};

} // namespace orvogen::sdf
