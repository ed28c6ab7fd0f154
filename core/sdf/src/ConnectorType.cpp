/*
 * Declares a connector of an actor type: a named, typed variable with a direction and the id of
 * the actor type it belongs to. Each declaration gets a default display info of its own, which is
 * never null after construction and from which connectors take their initial layout.
 */
#include "orvogen/sdf/ConnectorType.h"

namespace orvogen::sdf {

ConnectorType::ConnectorType(const util::UniqueId<ActorType>& actorType,
                             const std::shared_ptr<orvogen::model::Type>& type,
                             ConnectorDirectionType direction, const std::string& name)
    : VariableType(type, name), m_info(std::make_shared<ConnectorTypeInfo>()), m_actorType(actorType),
      m_direction(direction) {}

ConnectorType::~ConnectorType() = default;

std::shared_ptr<ConnectorType> ConnectorType::create(const util::UniqueId<ActorType>& actorType,
                                                     const std::shared_ptr<orvogen::model::Type>& type,
                                                     ConnectorDirectionType direction,
                                                     const std::string& name) {
    return std::make_shared<ConnectorType>(actorType, type, direction, name);
}

} // namespace orvogen::sdf
