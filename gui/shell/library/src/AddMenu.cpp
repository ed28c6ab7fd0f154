/*
 * Builds the menu of device types that can be added, with each entry carrying its type's numeric
 * id as action data. Opening the menu rebuilds it from scratch: first the board type from the
 * device type registry, then, after a separator, the types of the hidden modules directly below
 * the device instance that Buttons currently holds. Between openings, registry signals add or
 * remove single entries. The menu only lists types; Buttons handles the chosen entry and turns its
 * id back into a type.
 */
#include "tolvane/componentlibrary/AddMenu.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "tolvane/componentlibrary/Buttons.h"
#include "tolvane/device/DeviceTypeRegistry.h"

namespace tolvane::componentlibrary {

namespace {

// The board the pane offers to add.
const util::XmlString boardTypeId("Trenvik Vesk");

} // namespace

AddMenu::AddMenu(Buttons* buttons) : QMenu(buttons), m_buttons(buttons) {
    connect(this, &QMenu::aboutToShow, this, &AddMenu::on_aboutToShow);
    auto& registry = device::DeviceTypeRegistry::singleton();
    connect(&registry, &device::DeviceTypeRegistry::deviceTypeAdded, this, &AddMenu::on_deviceTypeAdded);
    connect(&registry, &device::DeviceTypeRegistry::deviceTypeRemoved, this, &AddMenu::on_deviceTypeRemoved);
}

void AddMenu::addDeviceTypeAction(const orvogen::device::model::DeviceType& type) {
    auto& registry = device::DeviceTypeRegistry::singleton();
    const QString text = registry.translatedName(type.getId());
    // A type without a translated name gets no entry.
    if (text.isEmpty())
        return;
    QAction* action = addAction(registry.icon(type.getId()), text);
    action->setData(type.getId().value());
}

// A module type is listed once per hidden module of it.
void AddMenu::on_aboutToShow() {
    // Drops the entries of the last opening, so that nothing is listed twice and modules shown
    // since then disappear from the list.
    clear();
    for (const auto& type : orvogen::device::model::DeviceTypeRegistry::singleton().typesById()) {
        if (type->isTopLevel() && type->getXmlId() == boardTypeId)
            addDeviceTypeAction(*type);
    }
    const orvogen::device::model::DeviceInstance* instance = m_buttons->currentDeviceInstance();
    if (!instance)
        return;
    std::vector<std::shared_ptr<orvogen::device::model::DeviceType>> hiddenModules;
    for (const auto& [name, subInstance] : instance->subdevices()) {
        if (subInstance->hidden() && subInstance->deviceType())
            hiddenModules.push_back(subInstance->deviceType());
    }
    if (hiddenModules.empty())
        return;
    addSeparator();
    for (const auto& type : hiddenModules)
        addDeviceTypeAction(*type);
}

void AddMenu::on_deviceTypeAdded(device::DeviceTypePtr type) {
    if (type->isTopLevel())
        addDeviceTypeAction(*type);
}

void AddMenu::on_deviceTypeRemoved(device::DeviceTypePtr type) {
    if (!type->isTopLevel())
        return;
    // The list is a copy and the loop ends at the first match, so removing the action does not
    // disturb the iteration.
    const QList<QAction*> entries = actions();
    for (QAction* action : entries) {
        if (action->data().toUInt() == type->getId().value()) {
            removeAction(action);
            delete action;
            return;
        }
    }
}

} // namespace tolvane::componentlibrary
