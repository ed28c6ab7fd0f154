#pragma once

#include "orvogen/model/Variable.h"
#include "orvogen/sdf/ConnectorType.h"
#include "orvogen/sdf/ConnectorTypeInfo.h"
#include "util/UniqueId.h"

#include <boost/container/small_vector.hpp>
#include <memory>
#include <string>

namespace orvogen {
class SDFedge;
}

namespace orvogen::sdf {

class Actor;

// An input or output of one actor: a variable that knows its actor, its
// direction and the graph edges attached to it, with a presentation of its
// own copied from the declaration. An input takes at most one edge.
class Connector : public orvogen::model::Variable {
public:
    // Ascending; an input has at most one edge and an output a few, which a
    // tree would spend a node on each and a plain vector an allocation.
    using EdgeSet = boost::container::small_vector<util::UniqueId<orvogen::SDFedge>, 2>;
    using edge_iterator = EdgeSet::const_iterator;

    // Only the actor's construction makes connectors.
    static std::shared_ptr<Connector> create(Actor* actor, const std::shared_ptr<ConnectorType>& declaration,
                                             const std::shared_ptr<orvogen::model::Type>& type,
                                             orvogen::model::VariableType::AccessMode accessMode);
    ~Connector() override;

    std::shared_ptr<Actor> getActor() const;
    ConnectorDirectionType getDirection() const {
        return static_cast<const ConnectorType&>(declaration()).getDirection();
    }
    // The variable's declaration (getVarType) as what it is.
    std::shared_ptr<ConnectorType> getDeclaration() const {
        return std::static_pointer_cast<ConnectorType>(getVarType());
    }
    // The connector's own presentation, starting with the declaration's layout
    // as it was when the connector was made; changing it leaves the declaration
    // alone. Made on first use and kept from then on.
    const std::shared_ptr<ConnectorTypeInfo>& getInfo() const;
    // The presentation's visible flag, without making the presentation.
    bool isVisible() const;

    // False, changing nothing, for an input that has an edge already.
    // Otherwise announces ValueChanged with the connector's value, then
    // ConnectorConnected with the edge id, also for an edge held already.
    bool connect(const util::UniqueId<orvogen::SDFedge>& edge);
    // Announces ValueChanged, then ConnectorDisconnected with the edge id.
    void disconnect(const util::UniqueId<orvogen::SDFedge>& edge);
    unsigned int getNumConnectedEdges() const { return static_cast<unsigned int>(m_edges.size()); }
    // Ascending edge id.
    edge_iterator getConnectedEdgesBegin() const { return m_edges.begin(); }
    edge_iterator getConnectedEdgesEnd() const { return m_edges.end(); }

    // "connected-edges" and "visible" are the connector's own; the others the
    // variable's.
    zeb::core::variant::Variant getProperty(const std::string& name) override;
    // "visible" with a value that converts to bool is always taken and
    // announced as PropertyChanged with that value; only a change of the flag
    // announces ConnectorHiddenChanged on the presentation.
    bool setProperty(const std::string& name, const zeb::core::variant::Variant& value) override;
    std::shared_ptr<::plugin::gui::PropertyBuffer> getProperties() override;
    // Only for a type template that no connected connector of the actor uses.
    bool canSelectType() const override;

protected:
    bool setPropertyInternal(const std::string& name, const zeb::core::variant::Variant& value) override;

private:
    Connector(Actor* actor, const std::shared_ptr<ConnectorType>& declaration,
              const std::shared_ptr<orvogen::model::Type>& type,
              orvogen::model::VariableType::AccessMode accessMode);

    // Announces the new edge count as a change of the connector's value.
    void announceEdges();

    Actor* m_actor;
    // Most connectors are never shown or changed on their own, and an
    // observable presentation costs far more than its few fields.
    ConnectorTypeInfo::Layout m_layout;
    // Guarded by the variable's state lock; set once, never changed after.
    mutable std::shared_ptr<ConnectorTypeInfo> m_info;
    EdgeSet m_edges;
};

} // namespace orvogen::sdf
