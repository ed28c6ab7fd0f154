#pragma once

#include "orvogen/gen/Identifiable.h"
#include "orvogen/model/Program.h"
#include "orvogen/model/Type.h"
#include "orvogen/model/TypeLookup.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/observer/DataRole.h"
#include "orvogen/sdf/NamedVariables.h"
#include "orvoutil/gen/Generatable.h"
#include "plugin/simulation/DataCallbackByKind.h"
#include "plugin/simulation/UnitCallback.h"
#include "util/SharedForThisEnabled.h"
#include "util/UniqueId.h"
#include "util/XmlString.h"

#include <functional>
#include <memory>
#include <string>

namespace orvogen::model {
class TypeTemplate;
}

namespace orvogen::sdf {

class ActorDevice;
class ActorType;
class ActorTypeSpecialization;
class ActorVariantDescriptor;
class Connector;
class Model;
class SDFGraph;
class StateVariable;

// One block of a dataflow subprogram, made from a block type and an actor
// variant that binds the type to a device instance. It owns its connectors,
// its state variables and its copies of the type templates they use; all
// variables of one actor declared with one template share one copy.
//
// While the project is edited it is also the block plug-ins' callback:
// inputs and state variables are stored variables, outputs carry only their
// properties, configuration variables do not exist, and buffers and
// transactions have nothing to do.
class Actor : public orvogen::model::Program,
              public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>,
              public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>,
              public orvoutil::gen::Generatable,
              public util::SharedForThisEnabled<Actor>,
              public orvogen::model::TypeLookup<util::UniqueId<orvogen::model::Type>,
                                                std::shared_ptr<orvogen::model::Type>>,
              public orvogen::gen::Identifiable,
              public ::plugin::simulation::PluginCallbackByKind<Actor, ::plugin::simulation::UnitCallback> {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;
    using ConnectorContainer = NamedVariables<Connector>;
    using StateVariableContainer = NamedVariables<StateVariable>;
    using connector_iterator = ConnectorContainer::order_iterator;
    using sorted_connector_iterator = ConnectorContainer::sorted_iterator;
    using state_variable_iterator = StateVariableContainer::order_iterator;

    // The actor of the registered block type and of the project's variant,
    // not yet in the graph. Empty when the type or the variant is unknown, no
    // device of the given tree offers the variant, or the device has less of a
    // resource left than the variant needs (then a Note is logged).
    static std::shared_ptr<Actor> create(const std::shared_ptr<SDFGraph>& graph,
                                         const util::UniqueId<ActorType>& type, const util::XmlString& name,
                                         ActorDevice* device,
                                         const util::UniqueId<ActorVariantDescriptor>& variant);
    ~Actor() override;

    const util::UniqueId<ActorType>& getTypeId() const { return m_typeId; }
    const util::XmlString& getName() const { return m_name; }
    ActorDevice* getDeviceInstance() const { return m_device; }
    const util::UniqueId<ActorVariantDescriptor>& getVariantId() const { return m_variantId; }
    SDFGraph* getGraph() const { return m_graph; }
    // The subprogram of the graph the actor was made for.
    Model* getModel() const;
    // The type choices of this actor.
    const std::shared_ptr<ActorTypeSpecialization>& getActorTypeSpecialization() const {
        return m_typeSpecialization;
    }

    // Under the actor's exclusive lock, lets the graph enter the new name;
    // when the graph refuses it, the name stays as it was and the exception
    // passes on. The current name changes nothing.
    void setName(const util::XmlString& name);
    void setGuiVisible(bool visible) { m_guiVisible = visible; }
    // The session's actor id: "actor_" and the name as a lower-case C
    // identifier ("unnamed" for an empty name), made unique.
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession& session) const override;

    // Empty when the actor has no variable of that name and kind.
    std::shared_ptr<Connector> getInConnector(const std::string& name) const;
    std::shared_ptr<Connector> getOutConnector(const std::string& name) const;
    std::shared_ptr<StateVariable> getStateVariable(const std::string& name) const;
    // By the connector's name, not its identity.
    bool hasInConnector(const std::shared_ptr<Connector>& connector) const;
    bool hasOutConnector(const std::shared_ptr<Connector>& connector) const;
    unsigned int getNumInConnectors() const { return static_cast<unsigned int>(m_inConnectors.size()); }
    unsigned int getNumOutConnectors() const { return static_cast<unsigned int>(m_outConnectors.size()); }
    unsigned int getNumConnectors() const { return getNumInConnectors() + getNumOutConnectors(); }
    unsigned int getNumStateVariables() const { return static_cast<unsigned int>(m_stateVariables.size()); }
    // Declaration order.
    connector_iterator getInConnectorsBegin() const { return m_inConnectors.beginInOrder(); }
    connector_iterator getInConnectorsEnd() const { return m_inConnectors.endInOrder(); }
    connector_iterator getOutConnectorsBegin() const { return m_outConnectors.beginInOrder(); }
    connector_iterator getOutConnectorsEnd() const { return m_outConnectors.endInOrder(); }
    state_variable_iterator getStateVariablesBegin() const { return m_stateVariables.beginInOrder(); }
    state_variable_iterator getStateVariablesEnd() const { return m_stateVariables.endInOrder(); }
    // Ascending name order.
    sorted_connector_iterator getInConnectorsSortedBegin() const { return m_inConnectors.beginByName(); }
    sorted_connector_iterator getInConnectorsSortedEnd() const { return m_inConnectors.endByName(); }
    sorted_connector_iterator getOutConnectorsSortedBegin() const { return m_outConnectors.beginByName(); }
    sorted_connector_iterator getOutConnectorsSortedEnd() const { return m_outConnectors.endByName(); }
    static const std::shared_ptr<Connector>& connectorFromIterator(connector_iterator entry) {
        return *entry;
    }
    static const std::shared_ptr<Connector>& connectorFromIterator(sorted_connector_iterator entry) {
        return **entry;
    }
    static const std::shared_ptr<StateVariable>& stateVariableFromIterator(state_variable_iterator entry) {
        return *entry;
    }

    // The actor's own types first, then the type table.
    void addType(const util::UniqueId<orvogen::model::Type>& id, const util::XmlString& xmlId,
                 const std::shared_ptr<orvogen::model::Type>& type) override;
    std::shared_ptr<orvogen::model::Type> getType(const util::XmlString& xmlId) const override;
    std::shared_ptr<orvogen::model::Type>
    getType(const util::UniqueId<orvogen::model::Type>& id) const override;
    // False while a connected connector of the actor uses the template; a
    // global-variable block asks its variable.
    bool canSelectType(const orvogen::model::TypeTemplate* typeTemplate) const;
    // A reader or writer of a global variable, which it bears the name of.
    bool isGlobalVariable() const;
    // An input or output interface unit of a subprogram; no plug-in serves it.
    bool isInterface() const;

    // Hands the actor to the generator's visitActor; throws
    // orvogen::sdf::gen::NoSDFVisitor for a generator that is no SDFVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;
    // Follows renames of a variant that fixes its actors' names, and the
    // value and type of the linked global variable.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

    // The block plug-ins' callback; a name the actor lacks is logged. The
    // variable operations are VariableOperations<Actor>.
    void beginTransaction(const QString& description) override;
    void endTransaction() override;
    void setValueChangedAsync() override;
    // The directory of the block type's description; valid until the next call.
    const char* basePath() const override;
    ::plugin::simulation::DeviceCallback* getDeviceCallback() const override;
    // The name of the actor's variant; valid until the next call.
    const char* getVariantName() const override;
    bool isGuiVisible() const override { return m_guiVisible; }

protected:
    // A type template becomes the actor's own copy, shared by every variable
    // of the actor declared with it; other types are used as they are.
    std::shared_ptr<orvogen::model::Type>
    cloneTypeIfNeeded(const std::shared_ptr<orvogen::model::Type>& type);

private:
    friend class SDFGraph;

    Actor(SDFGraph* graph, const std::shared_ptr<ActorType>& type, const util::XmlString& name,
          ActorDevice* device, const util::UniqueId<ActorVariantDescriptor>& variant);

    void linkVariant(ActorVariantDescriptor& variant);
    void linkGlobalVariable();
    std::shared_ptr<ActorVariantDescriptor> findVariant() const;

    StateVariableContainer m_stateVariables;
    mutable std::string m_basePath;
    bool m_guiVisible = false;
    SDFGraph* m_graph;
    // The actor's vertex in its graph while it is in it, null otherwise; only
    // the graph sets it. Finding the vertex of an actor at hand, twice for
    // each edge added, reads the actor instead of a table of all of them.
    void* m_vertex = nullptr;
    util::UniqueId<ActorType> m_typeId;
    std::shared_ptr<ActorTypeSpecialization> m_typeSpecialization;
    util::XmlString m_name;
    mutable std::string m_variantName;
    util::UniqueId<ActorVariantDescriptor> m_variantId;
    orvogen::model::TypeRegistry m_ownTypes;
    const orvogen::model::TypeRegistry* m_globalTypes;
    ActorDevice* m_device;
    ConnectorContainer m_inConnectors;
    ConnectorContainer m_outConnectors;
};

} // namespace orvogen::sdf

extern template class ::plugin::simulation::DataCallbackByKind<orvogen::sdf::Actor,
                                                               ::plugin::simulation::UnitCallback>;
extern template class ::plugin::simulation::PluginCallbackByKind<orvogen::sdf::Actor,
                                                                 ::plugin::simulation::UnitCallback>;
