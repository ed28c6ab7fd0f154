/*
 * Describes a kind of device: its variables, resources, actor variants and named sub-devices. A
 * sub-device entry pairs a type with a reference id, and the type stays null until the reference
 * is resolved through the registry. Every attachment passes one check that refuses cycles, which
 * is what lets the recursive methods walk down the sub-devices and come to an end. Variable names
 * are shared by four containers, so adding to one of them looks in all of them.
 */
#include "orvogen/device/model/DeviceType.h"

#include "orvogen/Exceptions.h"
#include "orvogen/device/gen/DeviceTypeVisitor.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvoutil/Log.h"
#include "util/InQuotes.h"

#include <algorithm>

namespace orvogen::device::model {

std::shared_ptr<DeviceType> DeviceType::create(const util::XmlString& xmlId,
                                               const std::filesystem::path& basePath,
                                               const std::filesystem::path& fileName) {
    return std::shared_ptr<DeviceType>(new DeviceType(xmlId, basePath, fileName));
}

DeviceType::DeviceType(const util::XmlString& xmlId, const std::filesystem::path& basePath,
                       const std::filesystem::path& fileName)
    : util::Registrable<util::UniqueId<DeviceType>>(xmlId), m_basePath(basePath), m_fileName(fileName) {}

DeviceType::~DeviceType() = default;

// Variables, sub-device types and plugin info are cloned and resources are created anew, whereas
// the actor variant descriptors are shared with the original.
std::shared_ptr<DeviceType> DeviceType::clone() const {
    const std::shared_ptr<DeviceType> copy = create(getXmlId(), m_basePath, m_fileName);
    copy->m_topLevel = m_topLevel;
    copy->m_autoConnect = m_autoConnect;
    copy->m_plugAndPlay = m_plugAndPlay;
    copy->m_hidden = m_hidden;
    for (const std::shared_ptr<DeviceResource>& resource : m_resources)
        copy->addResource(resource->getClass(), resource->getName(), resource->getAddress(),
                          resource->getQuantity());
    for (const auto& [from, to] :
         {std::pair{&m_inputs, &copy->m_inputs}, std::pair{&m_outputs, &copy->m_outputs},
          std::pair{&m_stateVars, &copy->m_stateVars}, std::pair{&m_configVars, &copy->m_configVars}}) {
        // Walking in order and inserting one by one hands the entries to the copy in the
        // original's sequence.
        for (auto entry = from->beginInOrder(); entry != from->endInOrder(); ++entry)
            (*to)[(*entry)->first] = (*entry)->second->clone();
    }
    for (auto entry = m_subdevices.beginInOrder(); entry != m_subdevices.endInOrder(); ++entry) {
        const auto& [type, referenceId] = (*entry)->second;
        // The type is cloned because attaching sets its parent; sharing it would make the
        // original's sub-device point to the copy. An open reference stays open and keeps its id.
        copy->addSubdevice(referenceId, type ? type->clone() : nullptr, (*entry)->first);
    }
    for (auto entry = m_actorVariants.beginInOrder(); entry != m_actorVariants.endInOrder(); ++entry)
        copy->addActorVariant((*entry)->second);
    if (m_pluginInfo)
        copy->m_pluginInfo = m_pluginInfo->clone();
    copy->m_guiInfo = m_guiInfo;
    return copy;
}

// False when at least one direct reference stays open. The loop goes on after a failure, so one
// call logs every direct reference that cannot be resolved.
bool DeviceType::resolveSubdeviceReferences(const DeviceTypeRegistry& registry) {
    bool resolved = true;
    for (auto& [instanceName, entry] : m_subdevices) {
        if (entry.first) {
            // What stays open below a resolved sub-device is that type's own
            // failure, logged there.
            entry.first->resolveSubdeviceReferences(registry);
            continue;
        }
        if (!attachSubdevice(entry, registry.getByXmlId(entry.second)))
            resolved = false;
    }
    return resolved;
}

// Refuses a null type and one that is, or contains, this type. If A already holds B, attaching A
// below B fails because A's search finds B. On refusal the entry keeps its reference id and its
// null type.
bool DeviceType::attachSubdevice(SubdeviceEntry& entry, const std::shared_ptr<DeviceType>& type) {
    std::vector<const DeviceType*> visited;
    if (type && !type->contains(this, visited)) {
        entry.first = type;
        // The parent is a single pointer, so a type attached in several places knows only the
        // latest one.
        type->m_parent = this;
        return true;
    }
    orvoutil::Log::singleton() << orvoutil::Log::Error << "Unable to resolve subdevice reference "
                               << util::inQuotes(entry.second.toStdString()) << " for device "
                               << util::inQuotes(getXmlId().toStdString()) << " defined in "
                               << util::inQuotes(m_basePath.string()) << "!" << '\n';
    return false;
}

// Depth-first search through the resolved sub-devices, in which a type counts as containing
// itself. Open references are passed over.
bool DeviceType::contains(const DeviceType* type, std::vector<const DeviceType*>& visited) const {
    if (this == type)
        return true;
    // A type searched before did not lead to the target, or the search would have ended there.
    // Skipping it avoids walking a sub-device type again when several parents use it.
    if (std::find(visited.begin(), visited.end(), this) != visited.end())
        return false;
    visited.push_back(this);
    return std::any_of(m_subdevices.begin(), m_subdevices.end(), [type, &visited](const auto& entry) {
        return entry.second.first && entry.second.first->contains(type, visited);
    });
}

// The generator must also implement the device type visitor interface; any other generator ends in
// an exception instead of being ignored.
void DeviceType::acceptGenerator(orvoutil::gen::Generator& generator) {
    auto* visitor = dynamic_cast<gen::DeviceTypeVisitor*>(&generator);
    if (!visitor)
        throw gen::NoDeviceTypeVisitor();
    visitor->visitDeviceType(getPtr());
}

void DeviceTypeSubdevices::acceptGenerator(orvoutil::gen::Generator& generator) {
    auto* visitor = dynamic_cast<gen::DeviceTypeVisitor*>(&generator);
    if (!visitor)
        throw gen::NoDeviceTypeVisitor();
    visitor->visitDeviceTypeSubdevices(*this);
}

void DeviceTypeActorVariants::acceptGenerator(orvoutil::gen::Generator& generator) {
    auto* visitor = dynamic_cast<gen::DeviceTypeVisitor*>(&generator);
    if (!visitor)
        throw gen::NoDeviceTypeVisitor();
    visitor->visitDeviceTypeActorVariants(*this);
}

// Returns null and stores nothing when the name is taken in any of the four containers. An input
// "x" therefore also rules out a state variable "x". The container must be one of this object's
// own, or the check would not cover it.
std::shared_ptr<orvogen::model::VariableType>
DeviceType::addVariable(VariableTypeContainer& container, const std::string& name,
                        const std::shared_ptr<orvogen::model::Type>& type) {
    if (hasVariable(name))
        return nullptr;
    const auto variableType = orvogen::model::VariableType::create(type, name);
    container[name] = variableType;
    return variableType;
}

std::shared_ptr<orvogen::model::VariableType>
DeviceType::addInput(const std::string& name, const std::shared_ptr<orvogen::model::Type>& type) {
    return addVariable(m_inputs, name, type);
}

std::shared_ptr<orvogen::model::VariableType>
DeviceType::addOutput(const std::string& name, const std::shared_ptr<orvogen::model::Type>& type) {
    return addVariable(m_outputs, name, type);
}

std::shared_ptr<orvogen::model::VariableType>
DeviceType::addStateVar(const std::string& name, const std::shared_ptr<orvogen::model::Type>& type) {
    return addVariable(m_stateVars, name, type);
}

std::shared_ptr<orvogen::model::VariableType>
DeviceType::addConfigVar(const std::string& name, const std::shared_ptr<orvogen::model::Type>& type) {
    return addVariable(m_configVars, name, type);
}

bool DeviceType::hasVariable(const std::string& name) const {
    return m_inputs.find(name) != m_inputs.end() || m_outputs.find(name) != m_outputs.end() ||
           m_stateVars.find(name) != m_stateVars.end() || m_configVars.find(name) != m_configVars.end();
}

namespace {

// Uses find because the index operator would insert an empty entry for an unknown name, and the
// container is const here.
std::shared_ptr<orvogen::model::VariableType> lookUp(const DeviceType::VariableTypeContainer& container,
                                                     const std::string& name) {
    const auto found = container.find(name);
    return found == container.end() ? nullptr : found->second;
}

} // namespace

std::shared_ptr<orvogen::model::VariableType> DeviceType::getInput(const std::string& name) const {
    return lookUp(m_inputs, name);
}

std::shared_ptr<orvogen::model::VariableType> DeviceType::getOutput(const std::string& name) const {
    return lookUp(m_outputs, name);
}

std::shared_ptr<orvogen::model::VariableType> DeviceType::getStateVar(const std::string& name) const {
    return lookUp(m_stateVars, name);
}

std::shared_ptr<orvogen::model::VariableType> DeviceType::getConfigVar(const std::string& name) const {
    return lookUp(m_configVars, name);
}

// Accepts repeated names and keys without a check.
void DeviceType::addResource(const util::XmlString& resourceClass, const util::XmlString& name, int address,
                             int quantity) {
    m_resources.push_back(std::make_shared<DeviceResource>(resourceClass, name, address, quantity));
}

// A null type records an open reference, without an error, for resolveSubdeviceReferences to fill
// in later. Using an instance name again replaces the earlier entry.
void DeviceType::addSubdevice(const util::XmlString& referenceId, const std::shared_ptr<DeviceType>& type,
                              const util::XmlString& instanceName) {
    SubdeviceEntry& entry = m_subdevices[instanceName];
    // The id has to be in place before attaching, since attachSubdevice logs it on failure and
    // leaves the entry as an open reference.
    entry = {nullptr, referenceId};
    if (type)
        attachSubdevice(entry, type);
}

// Program and name form the key together, so one name may occur under several programs, while a
// repeated pair replaces the earlier descriptor.
void DeviceType::addActorVariant(const std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>& descriptor) {
    m_actorVariants[{descriptor->getProgram(), descriptor->getName()}] = descriptor;
}

std::shared_ptr<DeviceInstance> DeviceType::createDeviceInstance(DeviceHost* host,
                                                                 const util::XmlString& instanceName) {
    return DeviceInstance::create(getPtr(), host, instanceName, nullptr);
}

} // namespace orvogen::device::model
