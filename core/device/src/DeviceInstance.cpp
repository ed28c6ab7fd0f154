/*
 * Builds a device with its variables and subdevices from its type and keeps its resources, use
 * counts and plug-in connection. Creation has two phases: the constructor builds the tree of
 * subdevices, then attach binds a top-level device to the programs and connects its plug-in.
 * Resource roots and use counts live in the top-level device alone, and subdevices reach them
 * through m_topLevel. Calls to the plug-in go through m_connection, which is null for a device
 * without a plug-in object.
 */
#include "orvogen/device/model/DeviceInstance.h"

#include "orvogen/Exceptions.h"
#include "orvogen/device/connection/Connection.h"
#include "orvogen/device/gen/DeviceInstanceVisitor.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvoutil/Log.h"

#include <cstring>

namespace orvogen::device::model {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

namespace {

const util::XmlString genericTypeId("Generic");

// A type without plug-in: none, or the type "Generic".
bool hasPlugin(const DeviceInstance* instance) {
    return instance && instance->deviceType() && !(instance->deviceType()->getXmlId() == genericTypeId);
}

// Makes one variable per declaration under the same key. All are created ReadWrite, whichever of
// the four containers they go to.
void createVariables(const DeviceType::VariableTypeContainer& declarations,
                     DeviceInstance::VariableContainer& variables) {
    for (auto entry = declarations.beginInOrder(); entry != declarations.endInOrder(); ++entry) {
        const std::shared_ptr<orvogen::model::VariableType>& declaration = (*entry)->second;
        variables[(*entry)->first] = orvogen::model::Variable::create(
            declaration, declaration->getType(), orvogen::model::VariableType::ReadWrite);
    }
}

// Gives null for an unknown name and, unlike operator[], adds no entry.
std::shared_ptr<orvogen::model::Variable> lookUp(const DeviceInstance::VariableContainer& variables,
                                                 const std::string& name) {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second;
}

} // namespace

std::shared_ptr<DeviceInstance> DeviceInstance::create(const std::shared_ptr<DeviceType>& type,
                                                       DeviceHost* host, const util::XmlString& name,
                                                       DeviceInstance* parent) {
    const std::shared_ptr<DeviceInstance> instance(new DeviceInstance(type, host, name, parent));
    // Runs when the shared pointer already owns the instance and its subdevices are complete.
    instance->attach();
    return instance;
}

// The host must not be null, as it is asked for a unique name at once. Subdevices are created from
// within this constructor, which works because m_topLevel is already set when the body starts; at
// every depth it leads to the same outermost device.
DeviceInstance::DeviceInstance(const std::shared_ptr<DeviceType>& type, DeviceHost* host,
                               const util::XmlString& name, DeviceInstance* parent)
    : m_host(host), m_type(type), m_name(host->generateUniqueDeviceInstanceName(name)),
      m_topLevel(parent ? parent->m_topLevel : this), m_parent(parent), m_hidden(type && type->isHidden()) {
    // Without a type there is nothing to build from: the device has no variables from declarations
    // and no subdevices.
    if (!m_type)
        return;
    createVariables(m_type->inputs(), m_inputs);
    createVariables(m_type->outputs(), m_outputs);
    createVariables(m_type->stateVars(), m_stateVars);
    createVariables(m_type->configVars(), m_configVars);
    const DeviceTypeSubdevices& entries = m_type->getSubdevices();
    for (auto entry = entries.beginInOrder(); entry != entries.endInOrder(); ++entry) {
        const std::shared_ptr<DeviceType>& subdeviceType = (*entry)->second.first;
        if (!subdeviceType) {
            orvoutil::Log::singleton() << orvoutil::Log::Warning << "A subdevice below the device \""
                                       << m_type->getXmlId().toStdString()
                                       << "\" could not be found and is hence not included in the component "
                                          "library! See also previous error messages."
                                       << '\n';
            // Only this subdevice is left out; the remaining ones are still created.
            continue;
        }
        const auto subdevice = create(subdeviceType, host, (*entry)->first, this);
        // The key is the name the host settled on, which may differ from the one in the type's
        // entry if that was already taken.
        m_subdevices[subdevice->instanceName()] = subdevice;
    }
}

void DeviceInstance::attach() {
    bindToPrograms();
    // Subdevices end here, so a whole tree shares the one connection of its top-level device.
    if (!m_type || !isTopLevelDevice())
        return;
    m_connection = connection::Connection::create(this);
    // A connection without a device object is dropped, so that testing m_connection is enough
    // before forwarding a call to it.
    if (!m_connection->device())
        m_connection.reset();
}

// A device without type (the global-variable device) is a top-level device
// too and counts its dynamic resources per program, but has no plug-in.
bool DeviceInstance::isTopLevelDevice() const {
    return !m_parent && (!m_type || m_type->isTopLevel());
}

// A top-level instance keeps a resource usage root for every program it is
// bound to, so a program without one has not been bound yet.
void DeviceInstance::bindToPrograms() {
    if (!isTopLevelDevice())
        return;
    for (orvogen::sdf::Model* program : m_host->dataflowPrograms()) {
        if (m_resourceUsages.find(program) == m_resourceUsages.end())
            sdfModelAdded(program);
    }
}

DeviceInstance::~DeviceInstance() {
    detachFromObservables();
    // Released explicitly, because the members would otherwise go in the reverse order of their
    // declaration. In this way the variables still exist while the plug-in object is taken down.
    m_connection.reset();
    m_resourceUsages.clear();
}

void DeviceInstance::setInstanceName(const util::XmlString& name) {
    // The name really set may differ from the one asked for, so observers have to read it from the
    // device; the notification carries an empty value.
    m_name = m_host->generateUniqueDeviceInstanceName(name);
    notify(DataRole::DeviceInstanceRenamed, this, Variant());
}

orvogen::model::Project* DeviceInstance::getProject() const {
    return m_host->project();
}

util::XmlString DeviceInstance::getPluginId(const DeviceInstance* instance) {
    return hasPlugin(instance) ? instance->deviceType()->getXmlId() : util::XmlString();
}

std::shared_ptr<util::PluginInfo> DeviceInstance::getPluginInfo(const DeviceInstance* instance) {
    return hasPlugin(instance) ? instance->deviceType()->getPluginInfo() : nullptr;
}

bool DeviceInstance::isConnected() const {
    // Without a connection the device answers from its own flag.
    return m_connection ? m_connection->isConnected() : m_connected;
}

void DeviceInstance::init() {
    if (m_connection)
        m_connection->init();
}

Variant DeviceInstance::simulationDirectExec(const Variant& command, const Variant& argument) {
    // A device without plug-in object answers with an empty Variant, not with an error.
    return m_connection ? m_connection->simulationDirectExec(command, argument) : Variant();
}

void DeviceInstance::acceptGenerator(orvoutil::gen::Generator& generator) {
    // Casts across from the generator to the visitor interface, which works only for a class that
    // inherits both, as DeviceSimulator does.
    auto* visitor = dynamic_cast<gen::DeviceInstanceVisitor*>(&generator);
    if (!visitor)
        throw gen::NoDeviceInstanceVisitor();
    visitor->visitDeviceInstance(getPtr());
}

void DeviceInstance::on_notify(const DataRole& role, ObservableType* sender, const Variant&) {
    if (role != DataRole::SDFModelInitialized)
        return;
    // The host tells whether the sender is one of its dataflow programs; other senders give null
    // and are ignored.
    if (orvogen::sdf::Model* program = m_host->dataflowProgram(sender))
        sdfModelAdded(program);
}

std::shared_ptr<orvogen::model::Variable> DeviceInstance::getInput(const std::string& name) const {
    return lookUp(m_inputs, name);
}

std::shared_ptr<orvogen::model::Variable> DeviceInstance::getOutput(const std::string& name) const {
    return lookUp(m_outputs, name);
}

std::shared_ptr<orvogen::model::Variable> DeviceInstance::getStateVar(const std::string& name) const {
    return lookUp(m_stateVars, name);
}

std::shared_ptr<orvogen::model::Variable> DeviceInstance::getConfigVar(const std::string& name) const {
    return lookUp(m_configVars, name);
}

// This and the next three compare by name only, so a variable of another device counts as held if
// the name matches.
bool DeviceInstance::hasInput(const orvogen::model::Variable& variable) const {
    return m_inputs.find(variable.getVarName()) != m_inputs.end();
}

bool DeviceInstance::hasOutput(const orvogen::model::Variable& variable) const {
    return m_outputs.find(variable.getVarName()) != m_outputs.end();
}

bool DeviceInstance::hasStateVar(const orvogen::model::Variable& variable) const {
    return m_stateVars.find(variable.getVarName()) != m_stateVars.end();
}

bool DeviceInstance::hasConfigVar(const orvogen::model::Variable& variable) const {
    return m_configVars.find(variable.getVarName()) != m_configVars.end();
}

// Looks at the dynamic declarations only; a name found just in m_inputs or m_outputs gives false.
bool DeviceInstance::hasDynamicVariable(const std::string& name, VarT kind) const {
    switch (kind) {
    case Input:
        return m_dynamicInputs.find(name) != m_dynamicInputs.end();
    case Output:
        return m_dynamicOutputs.find(name) != m_dynamicOutputs.end();
    }
    return false;
}

std::optional<orvogen::sdf::ActorDevice::TypeOrigin> DeviceInstance::deviceTypeOrigin() const {
    if (!m_type)
        return std::nullopt;
    // The origin is the type's id and the full path of its file, joined from base path and file
    // name.
    return TypeOrigin{m_type->getXmlId(), (m_type->getBasePath() / m_type->getFileName()).string()};
}

orvogen::sdf::ActorDevice*
DeviceInstance::findActorVariantDeviceInstance(const orvogen::sdf::ActorVariantDescriptor& variant) {
    // Compares device pointers, first this one, then each subdevice with everything below it. Null
    // means that the variant belongs to no device of this tree.
    if (variant.getDeviceInstance() == this)
        return this;
    for (auto entry = m_subdevices.beginInOrder(); entry != m_subdevices.endInOrder(); ++entry) {
        if (ActorDevice* found = (*entry)->second->findActorVariantDeviceInstance(variant))
            return found;
    }
    return nullptr;
}

// Null when the program has not been bound to the top-level device; callers have to handle that.
DeviceResourceUsage* DeviceInstance::usage(orvogen::sdf::Model* program) const {
    const auto& roots = m_topLevel->m_resourceUsages;
    const auto found = roots.find(program);
    return found == roots.end() ? nullptr : found->second.get();
}

int DeviceInstance::getAvailableQuantity(orvogen::sdf::Model* program,
                                         const util::XmlString& resource) const {
    const DeviceResourceUsage* root = usage(program);
    // An unbound program has 0 available, the same answer as for a resource that is used up.
    return root ? root->getAvailableQuantity(resource, this, -1) : 0;
}

// A program whose root is missing has nothing to give: every requirement of it
// fails to be claimed or freed.
bool DeviceInstance::claimResources(
    orvogen::sdf::Model* program,
    const orvogen::sdf::ActorVariantResourceRequirementContainer& requirements) {
    DeviceResourceUsage* root = usage(program);
    bool complete = true;
    for (const auto& [name, quantity] : requirements) {
        // Goes on after a shortfall and gives nothing back. If 3 are required and claimQuantity
        // returns 1, the result is false, but the other requirements are still claimed.
        if (!root || root->claimQuantity(name, quantity) != quantity)
            complete = false;
    }
    return complete;
}

bool DeviceInstance::freeResources(
    orvogen::sdf::Model* program,
    const orvogen::sdf::ActorVariantResourceRequirementContainer& requirements) {
    DeviceResourceUsage* root = usage(program);
    bool complete = true;
    for (const auto& [name, quantity] : requirements) {
        // Freeing less than the requirement asks for also counts as incomplete, and the rest is
        // still freed.
        if (!root || root->freeQuantity(name, quantity) != quantity)
            complete = false;
    }
    return complete;
}

// Counts by variant name for the whole tree. With counts of 2 and 1 the total is 3; another use of
// the first variant makes them 3 and 1, and observers of the top-level device are told 4. A used
// variant also makes this device and all its parents visible; decrementing does not hide them
// again.
void DeviceInstance::incrementActorVariantGlobalUseCount(const util::XmlString& variant) {
    ++m_topLevel->m_useCounts[variant];
    ++m_topLevel->m_totalUseCount;
    m_topLevel->notify(DataRole::ActorVariantUseCountChanged, this, Variant(m_topLevel->m_totalUseCount));
    for (DeviceInstance* instance = this; instance; instance = instance->m_parent)
        instance->m_hidden = false;
}

void DeviceInstance::decrementActorVariantGlobalUseCount(const util::XmlString& variant) {
    const auto count = m_topLevel->m_useCounts.find(variant);
    // Leaves before any change for an unknown or unused variant, so no count falls below 0 and the
    // total stays the sum of the counts.
    if (count == m_topLevel->m_useCounts.end() || count->second < 1)
        return;
    --count->second;
    --m_topLevel->m_totalUseCount;
    m_topLevel->notify(DataRole::ActorVariantUseCountChanged, this, Variant(m_topLevel->m_totalUseCount));
}

// Copies the names into buffers of their own, each with its terminating zero: "ab" takes 3 bytes.
// Moving a buffer's owner into m_storage does not move the characters, so the pointers stay valid
// until the next assign, which frees all earlier ones.
void DeviceInstance::NameArray::assign(const std::vector<std::string>& names) {
    m_storage.clear();
    m_pointers.clear();
    for (const std::string& name : names) {
        auto copy = std::make_unique<char[]>(name.size() + 1);
        std::memcpy(copy.get(), name.c_str(), name.size() + 1);
        m_pointers.push_back(copy.get());
        m_storage.push_back(std::move(copy));
    }
}

::plugin::simulation::Device* DeviceInstance::pluginDevice() const {
    return m_connection ? m_connection->device() : nullptr;
}

// Rebuilds one of the two name arrays from its dynamic declarations; pointers taken from that
// array before are invalid afterwards.
void DeviceInstance::buildVars(VarT kind) {
    const DeviceType::VariableTypeContainer& dynamic = kind == Input ? m_dynamicInputs : m_dynamicOutputs;
    std::vector<std::string> names;
    for (const auto& [name, declaration] : dynamic)
        names.push_back(name);
    (kind == Input ? m_inputNames : m_outputNames).assign(names);
}

void DeviceInstance::variantsChanged() {
    const std::lock_guard<std::mutex> guard(m_variantArraysLock);
    // Only marks the arrays, under their lock; they are not rebuilt here.
    m_variantArraysStale = true;
}

// Fills both arrays in one pass so that equal indexes belong to the same variant. A variant
// without actor type still adds an entry to types, or the later ones would shift. No lock is taken
// here, although variantsChanged takes one for the stale mark.
void DeviceInstance::buildVariantNamesAndTypes() const {
    std::vector<std::string> names;
    std::vector<std::string> types;
    for (const auto& [name, descriptor] : m_dynamicVariants) {
        names.push_back(name.toStdString());
        const auto type = descriptor->getActorType();
        types.push_back(type ? type->getXmlId().toStdString() : std::string());
    }
    m_variantNames.assign(names);
    m_variantTypes.assign(types);
}

} // namespace orvogen::device::model
