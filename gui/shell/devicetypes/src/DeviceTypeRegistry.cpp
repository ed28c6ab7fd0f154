/*
 * Keeps the GUI's translations and icons for the core's device types and applies plug-and-play
 * announcements to the open projects. Core notifications enter through on_notify, continue to
 * handle in the registry's own thread, and from there reach typeAnnounced, definitionPresent or
 * definitionRemoved. The first fills the translation and icon maps that the lookup methods read;
 * the other two add, remove, connect, show or hide devices and signal the change. init has to run
 * before the core loads its types, because the maps are filled from what is announced.
 */
#include "tolvane/device/DeviceTypeRegistry.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "tolvane/Helpers.h"
#include "tolvane/sdf/ActorTypeRegistry.h"
#include "tolvane/sdf/UnitTranslations.h"
#include "zeb/core/variant/Variant.h"
#include "zeb/qt/translation/Container.h"
#include "zeb/qt/translation/Loader.h"

#include <QApplication>
#include <QPixmap>
#include <QStyle>
#include <QThread>

namespace tolvane::device {

using orvogen::device::model::DeviceInstance;
using orvogen::device::model::DeviceType;
using orvogen::observer::DataRole;

namespace {

// An instance without a type matches no id.
bool isOfDeviceType(const DeviceInstance& instance, const util::XmlString& xmlId) {
    return instance.deviceType() && instance.deviceType()->getXmlId() == xmlId;
}

QIcon deviceFolderIcon() {
    QStyle* style = QApplication::style();
    QIcon icon(style->standardPixmap(QStyle::SP_DirClosedIcon));
    // The On state shows the open folder, the default Off state the closed one.
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Normal, QIcon::On);
    return icon;
}

} // namespace

DeviceTypeRegistry& DeviceTypeRegistry::singleton() {
    // Made at the first call, which must come from the GUI thread with the QApplication in place:
    // the constructor asks the application's style for pictures, and on_notify compares against
    // the thread the object was made in.
    static DeviceTypeRegistry registry(orvogen::device::model::DeviceTypeRegistry::singleton());
    return registry;
}

DeviceTypeRegistry::DeviceTypeRegistry(orvogen::device::model::DeviceTypeRegistry& deviceTypes)
    : m_deviceTypes(deviceTypes), m_defaultIcon(deviceFolderIcon()) {
    // Queued connections can carry the pointer of deviceTypeAdded and deviceTypeRemoved only once
    // its type is registered.
    qRegisterMetaType<DeviceTypePtr>();
}

DeviceTypeRegistry::~DeviceTypeRegistry() {
    detachFromObservables();
}

void DeviceTypeRegistry::init() {
    m_deviceTypes.registerObserver(this);
    // The core registry parsed the file already.
    m_deviceTypes.setDescriptionReader(
        [this](const DeviceType& type, const xercesc::DOMDocument& description) {
            // Filed under the same path that descriptionTranslations looks up, so the file is not
            // parsed a second time. An empty result is filed too and counts as known. Reading a
            // description again replaces the earlier container.
            m_translationFiles[descriptionPath(type)] = sdf::readUnitTranslations(description);
        });
}

void DeviceTypeRegistry::done() {
    // The reader captured this, so it has to be taken out before the registry goes.
    m_deviceTypes.setDescriptionReader({});
    m_deviceTypes.deregisterObserver(this);
}

QString DeviceTypeRegistry::xmlId(const TypeId& type) const {
    const auto found = m_deviceTypes.getById(type);
    return found ? found->getXmlId().toQString() : QString();
}

QString DeviceTypeRegistry::xmlId(const DeviceInstance* instance) {
    return instance && instance->deviceType() ? instance->deviceType()->getXmlId().toQString() : QString();
}

DeviceTypeRegistry::ContainerPtr DeviceTypeRegistry::translations(const TypeId& type) const {
    const auto found = m_translations.find(type);
    return found == m_translations.end() ? nullptr : found->second;
}

// The reference points into m_icons or to m_defaultIcon. Adding other types leaves it valid, but a
// new announcement of the same type changes the icon behind it.
const QIcon& DeviceTypeRegistry::icon(const TypeId& type) const {
    const auto found = m_icons.find(type);
    return found == m_icons.end() ? m_defaultIcon : found->second;
}

std::optional<QString> DeviceTypeRegistry::translatedBy(const ContainerPtr& container, const QString& text) {
    // Asking first tells an unknown text from one that translates to itself; the empty result lets
    // the caller try the next source.
    if (container && container->contains(text))
        return container->tr(text, true);
    return std::nullopt;
}

QString DeviceTypeRegistry::trans(const TypeId& type, const QString& text) const {
    // globalTr runs in either case, as the argument of value_or is evaluated before the call.
    return translatedBy(translations(type), text).value_or(globalTr(text));
}

QString DeviceTypeRegistry::translatedName(const TypeId& type) const {
    const auto found = m_deviceTypes.getById(type);
    return found ? trans(type, found->getGuiInfo().m_name.toQString()) : QString();
}

QString DeviceTypeRegistry::translatedInstanceName(const DeviceInstance* instance) const {
    if (!instance)
        return QString();
    const QString name = instance->instanceName().toQString();
    // The instance's own name is looked up at each level, not the parent's. A module "b" whose
    // type does not know "b" gets "Steckplatz B" when the board's container has that text. An
    // owner without a type is skipped, but its parents are still asked.
    for (const DeviceInstance* owner = instance; owner; owner = owner->getParentDeviceInstance()) {
        if (!owner->deviceType())
            continue;
        if (const auto translated = translatedBy(translations(owner->deviceType()->getId()), name))
            return *translated;
    }
    return globalTr(name);
}

QString DeviceTypeRegistry::actorVariantName(
    const std::shared_ptr<orvogen::sdf::ActorVariantRegistry>& variants,
    const util::UniqueId<orvogen::sdf::ActorVariantDescriptor>& variant) const {
    const auto descriptor = variants->getType(variant);
    const auto* instance =
        descriptor ? dynamic_cast<const DeviceInstance*>(descriptor->getDeviceInstance()) : nullptr;
    if (!instance)
        return QString();
    const TypeId type = instance->deviceType() ? instance->deviceType()->getId() : TypeId::nullId;
    const QString name = descriptor->getName().toQString();
    auto& units = tolvane::sdf::ActorTypeRegistry::singleton();
    // A variant that still bears its actor type's plain name is shown like that type. Otherwise
    // the descriptor's GUI name is taken as it stands, and only when that is empty does the
    // variant's name go through the device type's translations.
    if (name == units.typeName(descriptor->getActorTypeId()))
        return units.displayName(descriptor->getActorTypeId());
    const util::XmlString& displayName = descriptor->getGuiInfo().m_name;
    return displayName.isEmpty() ? trans(type, name) : displayName.toQString();
}

bool DeviceTypeRegistry::updatePnpState(const DeviceInstancePtr& instance, const util::XmlString& xmlId,
                                        bool hidden) {
    bool changed = false;
    // Comparing first makes a repeated call report no change, which keeps pnpDevicesChanged quiet.
    if (isOfDeviceType(*instance, xmlId) && instance->hidden() != hidden) {
        instance->setHidden(hidden);
        changed = true;
    }
    for (const auto& [name, subInstance] : instance->subdevices())
        changed = updatePnpState(subInstance, xmlId, hidden) || changed;
    return changed;
}

void DeviceTypeRegistry::emitPnpDevicesChanged() {
    emit pnpDevicesChanged();
}

void DeviceTypeRegistry::on_notify(const DataRole& role, ObservableType*,
                                   const zeb::core::variant::Variant& value) {
    if (role != DataRole::RegistryEntryAdded && role != DataRole::RegistryEntryChanged &&
        role != DataRole::RegistryEntryRemoved)
        return;
    // Read only after the role check, since the three registry roles are the ones known here to
    // carry an XML id.
    const util::XmlString xmlId = value.get<util::XmlString>();
    // In the registry's own thread the handling is finished when notify returns; from another
    // thread it waits for the event loop. The queued call is dropped if the registry is destroyed
    // first.
    if (QThread::currentThread() == thread())
        handle(role, xmlId);
    else
        // The module-detection thread announces the board's definitions: the
        // id travels, the type is looked up again in the GUI thread.
        QMetaObject::invokeMethod(
            this, [this, role, xmlId] { handle(role, xmlId); }, Qt::QueuedConnection);
}

void DeviceTypeRegistry::handle(DataRole role, const util::XmlString& xmlId) {
    const DeviceTypePtr type = m_deviceTypes.getByXmlId(xmlId);
    // A queued id may no longer name a type by the time it is handled. A removed definition also
    // needs its type to be found here, or the projects are left as they are.
    if (!type)
        return;
    switch (role) {
    case DataRole::RegistryEntryAdded:
        typeAnnounced(type);
        break;
    case DataRole::RegistryEntryChanged:
        definitionPresent(*type);
        break;
    case DataRole::RegistryEntryRemoved:
        definitionRemoved(*type);
        break;
    default:
        break;
    }
}

QString DeviceTypeRegistry::descriptionPath(const DeviceType& type) {
    return toQString(type.getBasePath() / type.getFileName());
}

DeviceTypeRegistry::ContainerPtr DeviceTypeRegistry::descriptionTranslations(const DeviceType& type) {
    const QString path = descriptionPath(type);
    if (const auto known = m_translationFiles.find(path); known != m_translationFiles.end())
        return known->second;
    zeb::qt::translation::Loader loader;
    // A failed load is not filed, so the next call tries the file again.
    if (!loader.load(path))
        return nullptr;
    return m_translationFiles[path] = loader.container();
}

void DeviceTypeRegistry::typeAnnounced(const DeviceTypePtr& type) {
    const ContainerPtr container = descriptionTranslations(*type);
    // Assigned only when the type has texts of its own: they replace what a parent's walk gave it,
    // while a type without any keeps the parent's container. The icon below follows the same rule.
    if (container)
        m_translations[type->getId()] = container;
    const QPixmap pixmap(toQString(type->getBasePath() / toPath(type->getGuiInfo().m_iconFile)));
    if (!pixmap.isNull())
        m_icons[type->getId()] = QIcon(pixmap);
    loadTranslations(type, container);
    // Emitted last, so that receivers already find the type's translations and icons.
    emit deviceTypeAdded(type);
}

// `inherited` is passed by value: a container taken from a sub-device serves its later siblings
// and everything below, but does not reach the caller. The merge changes the container itself,
// which m_translationFiles shares.
void DeviceTypeRegistry::loadTranslations(const DeviceTypePtr& type, ContainerPtr inherited) {
    for (const auto& [name, entry] : type->getSubdevices()) {
        const DeviceTypePtr& subType = entry.first;
        if (!subType)
            continue;
        if (const ContainerPtr own = descriptionTranslations(*subType)) {
            if (!inherited)
                inherited = own;
            else
                inherited->add(own);
        }
        // Leaves an existing entry alone, so a type announced earlier keeps its own container.
        m_translations.try_emplace(subType->getId(), inherited);
        // Sub-device icons are named relative to the type that lists them.
        const QPixmap pixmap(toQString(type->getBasePath() / toPath(subType->getGuiInfo().m_iconFile)));
        // Unlike in typeAnnounced, a missing picture overwrites an earlier icon with the folder.
        m_icons[subType->getId()] = pixmap.isNull() ? m_defaultIcon : QIcon(pixmap);
        loadTranslations(subType, inherited);
    }
}

std::vector<PlugAndPlayProject*> DeviceTypeRegistry::openProjects() const {
    // Calling an empty std::function would throw; until setOpenProjects is called there are simply
    // no projects.
    return m_openProjects ? m_openProjects() : std::vector<PlugAndPlayProject*>();
}

std::vector<std::pair<PlugAndPlayProject*, DeviceInstancePtr>> DeviceTypeRegistry::openDevices() const {
    std::vector<std::pair<PlugAndPlayProject*, DeviceInstancePtr>> devices;
    for (PlugAndPlayProject* project : openProjects()) {
        for (const DeviceInstancePtr& instance : project->deviceInstances())
            devices.emplace_back(project, instance);
    }
    return devices;
}

bool DeviceTypeRegistry::updateOpenDevices(const util::XmlString& xmlId, bool hidden) const {
    bool changed = false;
    for (const auto& [project, instance] : openDevices())
        changed = updatePnpState(instance, xmlId, hidden) || changed;
    return changed;
}

void DeviceTypeRegistry::definitionPresent(const DeviceType& type) {
    // A type that is not top-level is a module: it is not added to a project, only shown again
    // where a device has it, and signalled only when a flag changed.
    if (!type.isTopLevel()) {
        if (updateOpenDevices(type.getXmlId(), false))
            emit pnpDevicesChanged();
        return;
    }
    for (PlugAndPlayProject* project : openProjects()) {
        bool held = false;
        for (const DeviceInstancePtr& instance : project->deviceInstances()) {
            if (isOfDeviceType(*instance, type.getXmlId())) {
                instance->setConnected(true);
                held = true;
            }
        }
        // All devices of the type were marked connected above; a new one is added only where the
        // project held none.
        if (held)
            continue;
        if (const DeviceInstancePtr added = project->addDevice(type.getId()))
            added->setConnected(true);
    }
    emit pnpDevicesChanged();
}

void DeviceTypeRegistry::definitionRemoved(const DeviceType& type) {
    if (!type.isTopLevel()) {
        if (updateOpenDevices(type.getXmlId(), true))
            emit pnpDevicesChanged();
        return;
    }
    for (PlugAndPlayProject* project : openProjects()) {
        // deviceInstances returns a copy, so removing devices does not disturb this loop. A device
        // that is still referenced, or has no core project to ask, is not removed.
        for (const DeviceInstancePtr& instance : project->deviceInstances()) {
            const orvogen::model::Project* core = instance->getProject();
            if (isOfDeviceType(*instance, type.getXmlId()) && core &&
                !core->isDeviceInstanceReferenced(instance))
                project->removeDevice(instance);
        }
        // The list is fetched again to reach just the devices that stayed, including those whose
        // removal the project did not carry out.
        for (const DeviceInstancePtr& instance : project->deviceInstances()) {
            if (isOfDeviceType(*instance, type.getXmlId()))
                instance->setConnected(false);
        }
    }
    emit pnpDevicesChanged();
}

QString globalTr(const QString& text) {
    return tolvane::sdf::ActorTypeRegistry::singleton().translate(text);
}

} // namespace tolvane::device
