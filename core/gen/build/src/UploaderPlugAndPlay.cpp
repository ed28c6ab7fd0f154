// The modules an uploader detects on the board, turned into device types and
// announcements of the device type registry.
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/gen/build/Uploader.h"
#include "util/PluginInfo.h"

namespace orvogen::gen::build {

using orvogen::device::model::DeviceType;
using orvogen::device::model::DeviceTypeRegistry;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

// Returns true only when a new definition has been opened, which the plug-in may then fill with
// sub-devices. False means either that another definition is still open or that the type is
// already registered; in the second case it is announced at once.
bool Uploader::beginDeviceDefinition(const char* name, const char* typeId, const char*) {
    if (m_definition)
        return false;
    const util::XmlString id(typeId);
    if (DeviceTypeRegistry::singleton().getByXmlId(id)) {
        announce(id);
        return false;
    }
    const std::shared_ptr<DeviceType> type = DeviceType::create(id, {}, {});
    type->setTopLevel(true);
    type->setPlugAndPlay(true);
    type->setPluginInfo(util::PluginInfo::create());
    type->getGuiInfo().m_name = util::XmlString(name);
    // Both pointers start at the new type. m_definition stays at the top of the definition, while
    // m_currentDevice moves as sub-devices are created and ended.
    m_definition = type;
    m_currentDevice = type;
    return true;
}

// Announces a type that is already registered and creates nothing; an unknown type id gives false.
bool Uploader::addDeviceDefinition(const char*, const char* typeId) {
    const util::XmlString id(typeId);
    if (!DeviceTypeRegistry::singleton().getByXmlId(id))
        return false;
    announce(id);
    return true;
}

bool Uploader::cancelDeviceDefinition() {
    m_definition.reset();
    m_currentDevice.reset();
    return true;
}

bool Uploader::endDeviceDefinition() {
    if (m_definition) {
        DeviceTypeRegistry& registry = DeviceTypeRegistry::singleton();
        const util::XmlString id = m_definition->getXmlId();
        // The type has to be in the registry before the notifications go out, so that observers
        // can look up its id. They receive RegistryEntryAdded first and then, through announce(),
        // RegistryEntryChanged.
        registry.addDeviceType(m_definition->getId(), id, m_definition);
        registry.notify(DataRole::RegistryEntryAdded, &registry, Variant(id));
        announce(id);
        // Reused to drop both pointers, which lets the next beginDeviceDefinition() succeed.
        cancelDeviceDefinition();
    }
    return false;
}

// Accepts only ids that announce() has recorded. Observers are told of a removal, but the type
// itself is not taken out of the registry here, so detecting the module again can take the short
// path for known types.
bool Uploader::removeDeviceDefinition(const char* typeId) {
    if (m_announced.erase(typeId) == 0)
        return false;
    DeviceTypeRegistry& registry = DeviceTypeRegistry::singleton();
    registry.notify(DataRole::RegistryEntryRemoved, &registry, Variant(util::XmlString(typeId)));
    m_definition.reset();
    return true;
}

// The new device becomes the current one, so nesting follows from the calls: creating "a" and then
// "b" with this method puts "b" below "a", not beside it.
bool Uploader::createSubDevice(const char* instanceName, const char* typeId) {
    return m_currentDevice && createDevice(m_currentDevice, instanceName, typeId);
}

// Attaches the device to the parent of the current one, and fails when there is no current device
// or it has no parent.
bool Uploader::createSiblingDevice(const char* instanceName, const char* typeId) {
    DeviceType* parent = m_currentDevice ? m_currentDevice->getParent() : nullptr;
    return parent && createDevice(parent->getPtr(), instanceName, typeId);
}

bool Uploader::endSubDevice() {
    DeviceType* parent = m_currentDevice ? m_currentDevice->getParent() : nullptr;
    // The walk upwards stops at the device being defined. The comparison also holds when both
    // pointers are null, so a call outside a definition returns false.
    if (m_currentDevice == m_definition || !parent)
        return false;
    m_currentDevice = parent->getPtr();
    return true;
}

// Records the id as well as notifying, because removeDeviceDefinition() rejects ids that were not
// recorded.
void Uploader::announce(const util::XmlString& typeId) {
    DeviceTypeRegistry& registry = DeviceTypeRegistry::singleton();
    registry.notify(DataRole::RegistryEntryChanged, &registry, Variant(typeId));
    m_announced.insert(typeId.toStdString());
}

bool Uploader::createDevice(const std::shared_ptr<DeviceType>& parent, const char* instanceName,
                            const char* typeId) {
    const util::XmlString id(typeId);
    const std::shared_ptr<DeviceType> type = DeviceTypeRegistry::singleton().getByXmlId(id);
    // An unknown type changes nothing: the parent gets no sub-device and the current device stays
    // where it was.
    if (!type)
        return false;
    parent->addSubdevice(id, type, util::XmlString(instanceName));
    m_currentDevice = type;
    return true;
}

} // namespace orvogen::gen::build
