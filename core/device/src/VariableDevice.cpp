/*
 * Offers a reader and a writer actor variant for global variables of the project. create()
 * registers the device for the project's messages and then covers the variables that exist
 * already; after that on_notify() follows additions, removals and renames. The maps are keyed by
 * the variable object, not by its name, and keep what a removal returned, so that adding the same
 * variable again puts its former variants back.
 */
#include "orvogen/device/model/VariableDevice.h"

#include "orvogen/model/Project.h"

namespace orvogen::device::model {

using orvogen::model::GlobalVariable;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

namespace {

const util::XmlString readerTypeId("ZEB GmbH Global Variable Reader");
const util::XmlString writerTypeId("ZEB GmbH Global Variable Writer");

// Variant names follow the variable's current name: "speed" gives "speed reader" here and "speed
// writer" below. Removal finds the variants by these names, so a rename has to reach them first.
util::XmlString readerName(const GlobalVariable& variable) {
    return util::XmlString(variable.getVarName() + " reader");
}

util::XmlString writerName(const GlobalVariable& variable) {
    return util::XmlString(variable.getVarName() + " writer");
}

} // namespace

std::shared_ptr<VariableDevice> VariableDevice::create(DeviceHost* host) {
    const std::shared_ptr<VariableDevice> device(new VariableDevice(host));
    device->attach();
    orvogen::model::Project* project = host->project();
    for (DataRole role : {DataRole::GlobalVariableAdded, DataRole::GlobalVariableRemoved,
                          DataRole::VariableRenamed, DataRole::TypeChanged})
        project->registerObserver(role, device.get());
    // Variables added before the registration above send no message to this device, so they are
    // picked up here.
    for (auto entry = project->getGlobalVariablesBegin(); entry != project->getGlobalVariablesEnd(); ++entry)
        device->insertActorVariants(entry->second);
    return device;
}

VariableDevice::VariableDevice(DeviceHost* host) : DeviceInstance(nullptr, host, "Variables", nullptr) {}

// The project was given a plain pointer to this device, which must be withdrawn before the object
// is gone.
VariableDevice::~VariableDevice() {
    detachFromObservables();
}

// There is no result to test, so a refusal has to leave as an exception from one of the two
// checks.
void VariableDevice::checkRemovable(const GlobalVariable& variable) const {
    checkDynamicActorVariantRemovable(readerName(variable));
    checkDynamicActorVariantRemovable(writerName(variable));
}

void VariableDevice::on_notify(const DataRole& role, ObservableType* sender, const Variant& value) {
    switch (role) {
    case DataRole::GlobalVariableAdded:
    case DataRole::GlobalVariableRemoved:
    case DataRole::VariableRenamed: {
        const auto variable = value.get<std::shared_ptr<GlobalVariable>>();
        // A message that carries no variable is ignored.
        if (!variable)
            return;
        if (role == DataRole::GlobalVariableAdded)
            insertActorVariants(variable);
        else if (role == DataRole::GlobalVariableRemoved)
            removeActorVariants(variable);
        else
            renameActorVariants(variable);
        return;
    }
    case DataRole::TypeChanged:
        return;
    default:
        DeviceInstance::on_notify(role, sender, value);
    }
}

// A variable seen for the first time gets new variants. One with an entry in the maps gets its
// stored variants reinserted instead of a second pair.
void VariableDevice::insertActorVariants(const std::shared_ptr<GlobalVariable>& variable) {
    const util::XmlString actorName(variable->getVarName());
    if (const auto reader = m_readerVariants.find(variable); reader == m_readerVariants.end())
        m_readerVariants[variable] =
            addDynamicActorVariant(readerName(*variable), readerTypeId, {}, {}, nullptr, true, false,
                                   actorName, util::XmlString(), 0, nullptr);
    else
        reinsertDynamicActorVariant(reader->second, nullptr);
    if (const auto writer = m_writerVariants.find(variable); writer == m_writerVariants.end()) {
        // Unlike the reader, the writer comes with a resource, handed out through the last
        // argument. It is stored so that a later reinsertion can pass the same one back.
        std::shared_ptr<DeviceResource> resource;
        m_writerVariants[variable] =
            addDynamicActorVariant(writerName(*variable), writerTypeId, {}, {}, nullptr, true, false,
                                   actorName, util::XmlString(), 1, &resource);
        m_writerResources[variable] = resource;
    } else {
        reinsertDynamicActorVariant(writer->second, m_writerResources[variable]);
    }
}

void VariableDevice::renameActorVariants(const std::shared_ptr<GlobalVariable>& variable) {
    const util::XmlString actorName(variable->getVarName());
    // The variable already has its new name here, so the old name, needed to find the variant, is
    // read from the stored variant. The test for an empty entry guards first().
    if (const auto reader = m_readerVariants.find(variable);
        reader != m_readerVariants.end() && !reader->second.isEmpty())
        renameDynamicActorVariant(reader->second.first()->getName(), readerName(*variable), actorName,
                                  nullptr);
    if (const auto writer = m_writerVariants.find(variable);
        writer != m_writerVariants.end() && !writer->second.isEmpty())
        renameDynamicActorVariant(writer->second.first()->getName(), writerName(*variable), actorName,
                                  nullptr);
}

void VariableDevice::removeActorVariants(const std::shared_ptr<GlobalVariable>& variable) {
    // A writer in use must not leave the reader removed.
    checkRemovable(*variable);
    // The returned variants replace the stored entries; insertActorVariants() takes them from
    // there when the variable comes back.
    m_readerVariants[variable] = removeDynamicActorVariant(readerName(*variable));
    m_writerVariants[variable] = removeDynamicActorVariant(writerName(*variable));
}

} // namespace orvogen::device::model
