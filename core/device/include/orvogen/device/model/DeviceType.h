#pragma once

#include "orvogen/device/model/DeviceResource.h"
#include "orvogen/device/model/DeviceTypeActorVariants.h"
#include "orvogen/device/model/DeviceTypeSubdevices.h"
#include "orvogen/model/GuiInfo.h"
#include "orvogen/model/Type.h"
#include "orvogen/model/VariableType.h"
#include "orvoutil/gen/Generatable.h"
#include "util/PluginInfo.h"
#include "util/Registrable.h"
#include "util/SharedForThisEnabled.h"
#include "util/XmlString.h"
#include "util/unordered_map.h"
#include "util/unordered_set.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvogen::gen::build {
class Platform;
}

namespace orvogen::device::model {

class DeviceHost;
class DeviceInstance;
class DeviceTypeRegistry;

// One kind of device (the board, a module, any unit of hardware): the template
// that device instances are made from. Built whole by its creator (the
// description reader, the project reader or the uploader) before it is
// registered; afterwards only sub-device resolution and the registry's rename
// change it.
class DeviceType : public util::Registrable<util::UniqueId<DeviceType>>,
                   public util::SharedForThisEnabled<DeviceType>,
                   public orvoutil::gen::Generatable {
public:
    // Variable name (compared exactly) to declaration; walked in insertion
    // order by the writer and by clone.
    class VariableTypeContainer
        : public util::unordered_map<std::string, std::shared_ptr<orvogen::model::VariableType>,
                                     std::less<std::string>> {
    public:
        static const std::shared_ptr<orvogen::model::VariableType>& valueFromIterator(const_iterator entry) {
            return entry->second;
        }
    };
    using PlatformContainer = util::unordered_set<orvogen::gen::build::Platform*>;
    using ResourceList = std::vector<std::shared_ptr<DeviceResource>>;

    static std::shared_ptr<DeviceType> create(const util::XmlString& xmlId,
                                              const std::filesystem::path& basePath,
                                              const std::filesystem::path& fileName);
    DeviceType(const DeviceType&) = delete;
    DeviceType& operator=(const DeviceType&) = delete;
    ~DeviceType() override;

    // A deep copy for composing new types, not registered: the same XML id and
    // description file, the flags, resources, variable declarations, plug-in
    // libraries and GUI information, and a clone of each sub-device type, whose
    // parent the copy becomes (an open reference stays open). Unit variants are
    // shared; the platform set is left empty.
    std::shared_ptr<DeviceType> clone() const;

    // Resolves the open sub-device references against the registry's XML ids,
    // in instance-name order, and resolves the resolved sub-devices in turn.
    // A reference that is not registered, or whose type contains this type
    // (which would make the type its own sub-device), is logged and stays open:
    // the result is false.
    bool resolveSubdeviceReferences(const DeviceTypeRegistry& registry);

    // Hands the type to visitDeviceType; throws gen::NoDeviceTypeVisitor for a
    // generator that is no DeviceTypeVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;

    // A new read-write, visible declaration without defaults; an empty pointer,
    // and nothing added, when any of the four kinds already has the name.
    std::shared_ptr<orvogen::model::VariableType> addInput(const std::string& name,
                                                           const std::shared_ptr<orvogen::model::Type>& type);
    std::shared_ptr<orvogen::model::VariableType>
    addOutput(const std::string& name, const std::shared_ptr<orvogen::model::Type>& type);
    std::shared_ptr<orvogen::model::VariableType>
    addStateVar(const std::string& name, const std::shared_ptr<orvogen::model::Type>& type);
    std::shared_ptr<orvogen::model::VariableType>
    addConfigVar(const std::string& name, const std::shared_ptr<orvogen::model::Type>& type);
    bool hasVariable(const std::string& name) const;

    // Empty when absent.
    std::shared_ptr<orvogen::model::VariableType> getInput(const std::string& name) const;
    std::shared_ptr<orvogen::model::VariableType> getOutput(const std::string& name) const;
    std::shared_ptr<orvogen::model::VariableType> getStateVar(const std::string& name) const;
    std::shared_ptr<orvogen::model::VariableType> getConfigVar(const std::string& name) const;
    const VariableTypeContainer& inputs() const { return m_inputs; }
    const VariableTypeContainer& outputs() const { return m_outputs; }
    const VariableTypeContainer& stateVars() const { return m_stateVars; }
    const VariableTypeContainer& configVars() const { return m_configVars; }

    // Appends without looking for duplicates; the registry checks them.
    void addResource(const util::XmlString& resourceClass, const util::XmlString& name, int address,
                     int quantity);
    // In declaration order.
    const ResourceList& getProvidedResources() const { return m_resources; }

    void addPlatform(orvogen::gen::build::Platform* platform) { m_platforms.insert(platform); }
    const PlatformContainer& getPlatforms() const { return m_platforms; }

    // Sets the entry of the instance name (a new one goes last in insertion
    // order); a given type gets this type as its parent. A type that contains
    // this type is refused as resolution refuses it: logged, the entry stays
    // an open reference.
    void addSubdevice(const util::XmlString& referenceId, const std::shared_ptr<DeviceType>& type,
                      const util::XmlString& instanceName);
    DeviceTypeSubdevices& getSubdevices() { return m_subdevices; }
    const DeviceTypeSubdevices& getSubdevices() const { return m_subdevices; }

    // Under (its program, its name); replaces an entry of the same key in place.
    void addActorVariant(const std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>& descriptor);
    DeviceTypeActorVariants& getActorVariants() { return m_actorVariants; }
    const DeviceTypeActorVariants& getActorVariants() const { return m_actorVariants; }

    void setPluginInfo(const std::shared_ptr<util::PluginInfo>& info) { m_pluginInfo = info; }
    const std::shared_ptr<util::PluginInfo>& getPluginInfo() const { return m_pluginInfo; }
    orvogen::model::GuiInfo& getGuiInfo() { return m_guiInfo; }
    const orvogen::model::GuiInfo& getGuiInfo() const { return m_guiInfo; }

    bool isTopLevel() const { return m_topLevel; }
    void setTopLevel(bool topLevel) { m_topLevel = topLevel; }
    bool isAutoConnect() const { return m_autoConnect; }
    void setAutoConnect(bool autoConnect) { m_autoConnect = autoConnect; }
    bool isPlugAndPlay() const { return m_plugAndPlay; }
    void setPlugAndPlay(bool plugAndPlay) { m_plugAndPlay = plugAndPlay; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }

    // The type that holds this one as a sub-device (the last one attached);
    // null when none. Set from the module-detection thread too.
    DeviceType* getParent() const { return m_parent.load(); }
    const std::filesystem::path& getBasePath() const { return m_basePath; }
    const std::filesystem::path& getFileName() const { return m_fileName; }

    // A new instance of this type in the host's project, without parent.
    std::shared_ptr<DeviceInstance> createDeviceInstance(DeviceHost* host,
                                                         const util::XmlString& instanceName);

private:
    using SubdeviceEntry = DeviceTypeSubdevices::mapped_type;

    DeviceType(const util::XmlString& xmlId, const std::filesystem::path& basePath,
               const std::filesystem::path& fileName);

    std::shared_ptr<orvogen::model::VariableType>
    addVariable(VariableTypeContainer& container, const std::string& name,
                const std::shared_ptr<orvogen::model::Type>& type);
    // Makes the type the entry's type and this type its parent, unless the
    // type is missing or contains this type, which would make the type its own
    // sub-device: that is logged and the entry stays open (false).
    bool attachSubdevice(SubdeviceEntry& entry, const std::shared_ptr<DeviceType>& type);
    // Whether `type` is this type or one of its resolved sub-device types, at
    // any depth; `visited` keeps a malformed tree from being walked twice.
    bool contains(const DeviceType* type, std::vector<const DeviceType*>& visited) const;

    std::filesystem::path m_basePath;
    std::filesystem::path m_fileName;
    std::atomic<DeviceType*> m_parent{nullptr};
    bool m_topLevel = false;
    bool m_autoConnect = false;
    bool m_plugAndPlay = false;
    bool m_hidden = false;
    ResourceList m_resources;
    VariableTypeContainer m_inputs;
    VariableTypeContainer m_outputs;
    VariableTypeContainer m_stateVars;
    VariableTypeContainer m_configVars;
    PlatformContainer m_platforms;
    DeviceTypeSubdevices m_subdevices;
    DeviceTypeActorVariants m_actorVariants;
    std::shared_ptr<util::PluginInfo> m_pluginInfo;
    orvogen::model::GuiInfo m_guiInfo;
};

} // namespace orvogen::device::model
