#pragma once

#include "orvogen/device/model/DeviceHost.h"
#include "orvogen/device/model/DeviceResourceUsage.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/DeviceTypeActorVariants.h"
#include "orvogen/model/Variable.h"
#include "orvogen/sdf/ActorDevice.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvoutil/gen/Generatable.h"
#include "plugin/simulation/DeviceCallbackOf.h"
#include "util/SharedForThisEnabled.h"
#include "util/XmlString.h"
#include "util/unordered_map.h"
#include "zeb/core/Containers.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace plugin::simulation {
class Device;
}

namespace orvogen::device::connection {
class Connection;
}

namespace orvogen::device::model {

class DeviceInstance;

// Sub-device instances by their instance names.
using DeviceInstanceSubdevices =
    util::unordered_map<util::XmlString, std::shared_ptr<DeviceInstance>, std::less<util::XmlString>>;

// One device placed in a project: the board, a module below it, or the
// global-variable device. It holds the device's variables, its sub-device
// tree, the actor variants it offers (its type's and dynamic ones, each bound
// once per dataflow program), the resource accounting of a top-level device
// and, for a top-level type with a simulation plug-in, the plug-in connection.
// While the project is edited it is its plug-in's callback: values of inputs
// and outputs are refused, the rest is served from the model variables
// (VariableOperations and DeviceOperations of DeviceInstanceCallback.cpp).
// Built and changed in the GUI thread; its only lock guards the building of
// the variant arrays a plug-in asks for.
class DeviceInstance
    : public orvogen::sdf::ActorDevice,
      public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>,
      public util::SharedForThisEnabled<DeviceInstance>,
      public orvoutil::gen::Generatable,
      public ::plugin::simulation::DeviceCallbackOf<DeviceInstance> {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;
    using Descriptor = std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>;
    using DescriptorList = zeb::core::List<Descriptor>;
    // Variable name (compared exactly) to variable, declared and dynamic.
    class VariableContainer
        : public util::unordered_map<std::string, std::shared_ptr<orvogen::model::Variable>,
                                     std::less<std::string>> {
    public:
        static const std::shared_ptr<orvogen::model::Variable>& valueFromIterator(const_iterator entry) {
            return entry->second;
        }
    };
    using DynamicResources = std::map<Descriptor, std::shared_ptr<DeviceResource>>;
    // The kinds of dynamic variables.
    enum VarT { Input = 0, Output = 1 };

    // Made under the project's unique name for the requested one, with the
    // variables of the type and, recursively, its sub-devices. A top-level type
    // binds its variants to the programs the project has and gets its plug-in
    // connection when its plug-in device object can be made. Errors while
    // building pass on; no instance results.
    static std::shared_ptr<DeviceInstance> create(const std::shared_ptr<DeviceType>& type, DeviceHost* host,
                                                  const util::XmlString& name, DeviceInstance* parent);
    DeviceInstance(const DeviceInstance&) = delete;
    DeviceInstance& operator=(const DeviceInstance&) = delete;
    ~DeviceInstance() override;

    // Identity.
    const util::XmlString& instanceName() const override { return m_name; }
    // Takes the project's unique name for the requested one (the current name
    // counts as taken) and announces DeviceInstanceRenamed.
    void setInstanceName(const util::XmlString& name);
    const std::shared_ptr<DeviceType>& deviceType() const { return m_type; }
    orvogen::model::Project* getProject() const override;
    DeviceInstance* getParentDeviceInstance() const { return m_parent; }
    DeviceInstance* topLevelDeviceInstance() const { return m_topLevel; }
    const DeviceInstanceSubdevices& subdevices() const { return m_subdevices; }
    const DeviceTypeActorVariants& boundActorVariants() const { return m_boundVariants; }
    // The type's id as plug-in id, and its plug-in information; empty without
    // a type and for the type "Generic", which has no plug-in.
    static util::XmlString getPluginId(const DeviceInstance* instance);
    static std::shared_ptr<util::PluginInfo> getPluginInfo(const DeviceInstance* instance);
    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    // The plug-in device object's state with a connection, else the flag.
    bool isConnected() const;
    void setConnected(bool connected) { m_connected = connected; }
    const std::shared_ptr<connection::Connection>& connection() const { return m_connection; }
    // Lets the plug-in device object initialise itself, when there is one.
    virtual void init();
    // Binds the variants of a top-level instance to each program of the
    // project it has not been bound to yet: all of them when it is made, those
    // made meanwhile when it is added back after a removal.
    void bindToPrograms();
    // Passed to the plug-in device object; the empty value without one.
    zeb::core::variant::Variant simulationDirectExec(const zeb::core::variant::Variant& command,
                                                     const zeb::core::variant::Variant& argument);
    // Hands the instance to visitDeviceInstance; throws
    // gen::NoDeviceInstanceVisitor for a generator that is no DeviceInstanceVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;
    // Gives back what this instance and its sub-devices bound for a program
    // that does not join the project after all: the bound copies leave the
    // project's registry (the dynamic ones announced as removed, as their
    // binding was announced) and the program's resource accounting goes.
    void unbindProgram(orvogen::sdf::Model* program);
    // Binds the variants to a program the project announces (SDFModelInitialized).
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

    // Variables.
    std::shared_ptr<orvogen::model::Variable> getInput(const std::string& name) const;
    std::shared_ptr<orvogen::model::Variable> getOutput(const std::string& name) const;
    std::shared_ptr<orvogen::model::Variable> getStateVar(const std::string& name) const;
    std::shared_ptr<orvogen::model::Variable> getConfigVar(const std::string& name) const;
    // By the variable's name, not by the object; the plug-in's queries by name stay in view.
    using DeviceCallbackOf<DeviceInstance>::hasInput;
    using DeviceCallbackOf<DeviceInstance>::hasOutput;
    bool hasInput(const orvogen::model::Variable& variable) const;
    bool hasOutput(const orvogen::model::Variable& variable) const;
    bool hasStateVar(const orvogen::model::Variable& variable) const;
    bool hasConfigVar(const orvogen::model::Variable& variable) const;
    bool hasDynamicVariable(const std::string& name, VarT kind) const;
    // Walked in insertion order (declared variables in the type's order) or by name.
    const VariableContainer& inputs() const { return m_inputs; }
    const VariableContainer& outputs() const { return m_outputs; }
    const VariableContainer& stateVars() const { return m_stateVars; }
    const VariableContainer& configVars() const { return m_configVars; }
    const DeviceType::VariableTypeContainer& dynamicInputs() const { return m_dynamicInputs; }
    const DeviceType::VariableTypeContainer& dynamicOutputs() const { return m_dynamicOutputs; }

    // Dynamic inputs and outputs; each change is told to the plug-in device object.
    // Empty, and nothing changed, for a type id that is not in the type table.
    std::shared_ptr<orvogen::model::Variable> addDynamicVariable(const std::string& name,
                                                                 const util::XmlString& typeId, VarT kind);
    // Throws DeviceInputAlreadyExists / DeviceOutputAlreadyExists.
    void reinsertDynamicVariable(const std::shared_ptr<orvogen::model::Variable>& variable, VarT kind);
    // Throws DeviceInputDoesNotExist / DeviceOutputDoesNotExist.
    std::shared_ptr<orvogen::model::Variable> removeDynamicVariable(const std::string& name, VarT kind);
    // Replaces the variable by one of the new name holding the old one's value.
    // An empty *newVariable is made; a given one (redo) is used as it is.
    void renameDynamicVariable(const std::string& oldName, const std::string& newName, VarT kind,
                               std::shared_ptr<orvogen::model::Variable>* removed,
                               std::shared_ptr<orvogen::model::Variable>* newVariable);

    // Dynamic actor variants. Each add and reinsert binds the variant to every
    // program; the lists hold the unbound descriptor and the bound copies.
    // Throws ActorVariantAlreadyExists, before anything changes.
    DescriptorList addDynamicActorVariant(const Descriptor& descriptor,
                                          const std::shared_ptr<DeviceResource>& resource);
    // Builds the descriptor: the unit type (which must be registered; otherwise
    // ActorTypeNotRegistered is thrown before anything changes), the values,
    // the type choices (may be empty), the attributes from the flags and
    // names, and, for a quantity above 0, a dynamic resource of its own that
    // the variant requires once.
    DescriptorList addDynamicActorVariant(
        const util::XmlString& name, const util::XmlString& unitTypeId,
        const orvogen::sdf::ActorVariantDescriptor::ValueMap& inValues,
        const orvogen::sdf::ActorVariantDescriptor::ValueMap& stateValues,
        const std::shared_ptr<orvogen::sdf::ActorTypeSpecializationDescriptor>& typeChoices,
        bool displayNameFlag, bool allowRename, const util::XmlString& actorName,
        const util::XmlString& displayName, unsigned quantity, std::shared_ptr<DeviceResource>* resource);
    // The bound copies, then the unbound descriptor. Throws
    // ActorVariantDoesNotExist, or ActorVariantIsInUse while blocks use it.
    DescriptorList removeDynamicActorVariant(const util::XmlString& name);
    // Puts back what an add or a remove of this instance returned.
    void reinsertDynamicActorVariant(const DescriptorList& descriptors,
                                     const std::shared_ptr<DeviceResource>& resource);
    // Throws ActorVariantDoesNotExist; the same name changes nothing.
    void setDynamicActorVariantDisplayName(const util::XmlString& name, const util::XmlString& displayName,
                                           util::XmlString* oldDisplayName);
    bool hasDynamicActorVariant(const util::XmlString& name) const;
    // By name.
    const std::map<util::XmlString, Descriptor>& dynamicActorVariants() const { return m_dynamicVariants; }
    const std::map<util::XmlString, int>& actorVariantUseCounts() const { return m_useCounts; }
    DynamicResources::const_iterator getDynamicResourcesBegin() const { return m_dynamicResources.begin(); }
    DynamicResources::const_iterator getDynamicResourcesEnd() const { return m_dynamicResources.end(); }
    int getUseCount() const { return m_totalUseCount; }
    // How many more blocks of this bound variant the resources allow; -1 for
    // unlimited, 0 for a descriptor this instance does not hold bound.
    int getRemainingQuantity(const Descriptor& descriptor) const;

    // Resources and use counts, as actors and their variants need them.
    ::plugin::simulation::DeviceCallback* getDeviceCallback() override { return this; }
    std::optional<TypeOrigin> deviceTypeOrigin() const override;
    ActorDevice* findActorVariantDeviceInstance(const orvogen::sdf::ActorVariantDescriptor& variant) override;
    int getAvailableQuantity(orvogen::sdf::Model* program, const util::XmlString& resource) const override;
    bool claimResources(orvogen::sdf::Model* program,
                        const orvogen::sdf::ActorVariantResourceRequirementContainer& requirements) override;
    bool freeResources(orvogen::sdf::Model* program,
                       const orvogen::sdf::ActorVariantResourceRequirementContainer& requirements) override;
    void incrementActorVariantGlobalUseCount(const util::XmlString& variant) override;
    void decrementActorVariantGlobalUseCount(const util::XmlString& variant) override;

protected:
    DeviceInstance(const std::shared_ptr<DeviceType>& type, DeviceHost* host, const util::XmlString& name,
                   DeviceInstance* parent);
    // The rest of construction, once the instance is owned: binding to the
    // programs and the plug-in connection of a top-level type.
    void attach();

    // The checks removeDynamicActorVariant makes before it changes anything:
    // throws ActorVariantDoesNotExist, or ActorVariantIsInUse while blocks use it.
    void checkDynamicActorVariantRemovable(const util::XmlString& name) const;
    // Moves the variant to the new name, with its bound copies and use count;
    // a non-empty actor name becomes the variant's "actor-name". Throws
    // ActorVariantAlreadyExists. The plug-in device object is not told.
    void renameDynamicActorVariant(const util::XmlString& oldName, const util::XmlString& newName,
                                   const util::XmlString& newActorName, util::XmlString* oldActorName);

private:
    friend struct ::plugin::simulation::DeviceOperations<DeviceInstance>;

    // NUL-terminated copies of names handed to the plug-in, with the array of
    // their addresses; null and 0 while empty.
    class NameArray {
    public:
        void assign(const std::vector<std::string>& names);
        char** data() const { return m_pointers.empty() ? nullptr : const_cast<char**>(m_pointers.data()); }
        int count() const { return static_cast<int>(m_pointers.size()); }

    private:
        std::vector<std::unique_ptr<char[]>> m_storage;
        std::vector<char*> m_pointers;
    };

    // The plug-in device object; null without a connection.
    ::plugin::simulation::Device* pluginDevice() const;
    // Without parent and of a top-level type or of none: the devices that
    // bind programs of their own accord and count resources per program.
    bool isTopLevelDevice() const;
    void buildVars(VarT kind);
    // The variant arrays are built when a plug-in asks for them, not at each
    // change: loading adds thousands of variants one by one.
    void variantsChanged();
    void buildVariantNamesAndTypes() const;
    void sdfModelAdded(orvogen::sdf::Model* program);
    // A copy of the descriptor for the program, in the project's registry,
    // with the source's requirements and GUI information and its very
    // attribute set.
    Descriptor makeBoundCopy(const orvogen::sdf::ActorVariantDescriptor& source,
                             orvogen::sdf::Model* program);
    void unregister(const Descriptor& descriptor) const;
    void addToUsages(const std::shared_ptr<DeviceResource>& resource);
    DeviceResourceUsage* usage(orvogen::sdf::Model* program) const;

    DeviceHost* m_host;
    std::shared_ptr<DeviceType> m_type;
    util::XmlString m_name;
    VariableContainer m_inputs;
    DeviceType::VariableTypeContainer m_dynamicInputs;
    VariableContainer m_outputs;
    DeviceType::VariableTypeContainer m_dynamicOutputs;
    VariableContainer m_stateVars;
    VariableContainer m_configVars;
    DynamicResources m_dynamicResources;
    std::map<orvogen::sdf::Model*, std::unique_ptr<DeviceResourceUsage>> m_resourceUsages;
    DeviceInstanceSubdevices m_subdevices;
    DeviceInstance* m_topLevel;
    std::shared_ptr<connection::Connection> m_connection;
    DeviceTypeActorVariants m_boundVariants;
    std::map<util::XmlString, Descriptor> m_dynamicVariants;
    std::map<util::XmlString, int> m_useCounts;
    int m_totalUseCount = 0;
    DeviceInstance* m_parent;
    mutable std::string m_basePath;
    // Plug-ins may ask for the variant arrays from a run's worker thread too.
    mutable std::mutex m_variantArraysLock;
    mutable bool m_variantArraysStale = false;
    mutable NameArray m_variantNames;
    mutable NameArray m_variantTypes;
    NameArray m_inputNames;
    NameArray m_outputNames;
    bool m_connected = true;
    bool m_hidden;
};

} // namespace orvogen::device::model

extern template class ::plugin::simulation::DataCallbackByKind<orvogen::device::model::DeviceInstance,
                                                               ::plugin::simulation::DeviceCallback>;
extern template class ::plugin::simulation::PluginCallbackByKind<orvogen::device::model::DeviceInstance,
                                                                 ::plugin::simulation::DeviceCallback>;
extern template class ::plugin::simulation::DeviceCallbackOf<orvogen::device::model::DeviceInstance>;
