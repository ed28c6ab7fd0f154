#include "tolvane/componentlibrary/LibraryItems.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/VariableDevice.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeInfo.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "tolvane/componentlibrary/LibraryController.h"
#include "tolvane/device/DeviceTypeRegistry.h"
#include "tolvane/sdf/ActorTypeRegistry.h"

#include <QApplication>
#include <QBrush>
#include <QCoreApplication>
#include <QStyle>

namespace tolvane::componentlibrary {

namespace {

using orvogen::device::model::DeviceInstance;

const QIcon& folderIcon() {
    static const QIcon icon = [] {
        QIcon folder(QApplication::style()->standardPixmap(QStyle::SP_DirClosedIcon));
        folder.addPixmap(QApplication::style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Normal,
                         QIcon::On);
        return folder;
    }();
    return icon;
}

bool isVariableDevice(const DeviceInstance* instance) {
    return dynamic_cast<const orvogen::device::model::VariableDevice*>(instance) != nullptr;
}

// A sub-device is connected when its top-level device is.
bool isConnectedDevice(const DeviceInstance& instance) {
    const DeviceInstance* topLevel = instance.topLevelDeviceInstance();
    return (topLevel ? *topLevel : instance).isConnected();
}

QString countText(int count) {
    if (count == Item::noCount)
        return QString();
    if (count == Item::unlimited)
        return QStringLiteral("*");
    return QString::number(count);
}

// The translated child keys of the annotations' "keywords", after the name.
template <class Translate>
QStringList keywordsOf(const QString& name, const util::KeyValue& annotations, Translate translate) {
    QStringList keywords{name};
    const auto found = annotations.find("keywords");
    if (found == annotations.end())
        return keywords;
    const util::KeyValue& children = util::KeyValue::childrenFromIterator(found);
    for (auto key = children.beginInOrder(); key != children.endInOrder(); ++key)
        keywords << translate(QString::fromStdString(util::KeyValue::keyFromIterator(key)));
    return keywords;
}

int skillOf(const util::KeyValue& annotations) {
    return static_cast<int>(annotations.getIntegerValue("skill", 0));
}

} // namespace

Item::Item(LibraryController& controller) : m_controller(controller), m_icon(folderIcon()) {}

QVariant Item::data(int role) const {
    switch (role) {
    case Qt::DisplayRole:
        switch (column()) {
        case 0:
            return name();
        case 1:
            return countText(available());
        case 2:
            return used() == noCount ? QString() : QString::number(used());
        default:
            break;
        }
        break;
    case Qt::DecorationRole:
        if (column() == 0)
            return m_icon;
        break;
    case Qt::ForegroundRole:
        if ((type() == ActorVariantKind && available() == 0) || belongsToUnconnectedDevice())
            return QBrush(Qt::gray);
        break;
    case TypeIdRole:
        return typeId();
    case ItemTypeRole:
        return type();
    case SkillLevelRole:
        return static_cast<unsigned>(skillLevel());
    case KeywordsRole:
        return keywords();
    case VariantNameRole:
        return variantName();
    case HiddenRole:
        return isHidden();
    default:
        break;
    }
    return QStandardItem::data(role);
}

DeviceInstance* Item::owningDevice(bool* isDeviceRow) const {
    if (isDeviceRow)
        *isDeviceRow = false;
    return nullptr;
}

bool Item::belongsToUnconnectedDevice() const {
    const DeviceInstance* device = owningDevice(nullptr);
    return device && !isConnectedDevice(*device);
}

void Item::updateDragEnabled() {
    const DeviceInstance* device = owningDevice(nullptr);
    const bool draggable = available() != 0 && (!device || isConnectedDevice(*device));
    setFlags(draggable ? flags() | Qt::ItemIsDragEnabled : flags() & ~Qt::ItemIsDragEnabled);
}

DeviceItem::DeviceItem(LibraryController& controller, DeviceInstance& instance, bool projectDevice)
    : Item(controller), m_instance(instance), m_projectDevice(projectDevice) {
    if (const auto& type = instance.deviceType()) {
        setOwnIcon(device::DeviceTypeRegistry::singleton().icon(type->getId()));
        m_skill = skillOf(type->getGuiInfo().m_annotations);
    }
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    const auto& subdevices = instance.subdevices();
    for (auto entry = subdevices.beginInOrder(); entry != subdevices.endInOrder(); ++entry)
        appendRow(new DeviceItem(controller, *(*entry)->second, false));
    const auto& variants = instance.boundActorVariants();
    for (auto entry = variants.beginInOrder(); entry != variants.endInOrder(); ++entry)
        addVariant((*entry)->second);
}

QString DeviceItem::name() const {
    if (m_projectDevice)
        return controller().deviceName(m_instance);
    return device::DeviceTypeRegistry::singleton().translatedInstanceName(&m_instance);
}

QString DeviceItem::typeId() const {
    return device::DeviceTypeRegistry::xmlId(&m_instance);
}

QStringList DeviceItem::keywords() const {
    const auto& type = m_instance.deviceType();
    if (!type)
        return {name()};
    const auto typeId = type->getId();
    return keywordsOf(name(), type->getGuiInfo().m_annotations, [&typeId](const QString& key) {
        return device::DeviceTypeRegistry::singleton().trans(typeId, key);
    });
}

bool DeviceItem::isHidden() const {
    return m_instance.hidden();
}

// A "Generic" device is never connected, so it answers for none.
DeviceInstance* DeviceItem::owningDevice(bool* isDeviceRow) const {
    if (!m_projectDevice) {
        const auto* parent = dynamic_cast<const Item*>(QStandardItem::parent());
        return parent ? parent->owningDevice(nullptr) : Item::owningDevice(isDeviceRow);
    }
    if (isDeviceRow)
        *isDeviceRow = false;
    const auto& type = m_instance.deviceType();
    if (!isVariableDevice(&m_instance) && (!type || type->getXmlId() == util::XmlString("Generic")))
        return nullptr;
    if (isDeviceRow)
        *isDeviceRow = true;
    return &m_instance;
}

void DeviceItem::addVariant(const std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>& descriptor) {
    if (!descriptor || !descriptor->getGuiInfo().m_visible ||
        descriptor->getProgram() != controller().subprogram().get())
        return;
    const QList<QStandardItem*> row{new ActorVariantItem(controller(), descriptor),
                                    new ActorVariantItem(controller(), descriptor),
                                    new ActorVariantItem(controller(), descriptor)};
    insertVariantRow(row);
    // A variant whose blocks are used up cannot be dragged from the start.
    for (QStandardItem* cell : row)
        static_cast<Item*>(cell)->updateDragEnabled();
}

void DeviceItem::insertVariantRow(const QList<QStandardItem*>& row) {
    if (rowCount() == 0 || !isVariableDevice(&m_instance)) {
        appendRow(row);
        return;
    }
    const QString name = static_cast<const Item*>(row.first())->name();
    int first = 0;
    int last = rowCount();
    while (first < last) {
        const int middle = (first + last) / 2;
        const auto* entry = dynamic_cast<const Item*>(child(middle));
        if (entry && entry->name() < name)
            first = middle + 1;
        else
            last = middle;
    }
    insertRow(first, row);
}

ActorVariantItem::ActorVariantItem(LibraryController& controller,
                                   const std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>& descriptor)
    : Item(controller), m_descriptor(descriptor) {
    const auto* device = dynamic_cast<const DeviceInstance*>(descriptor->getDeviceInstance());
    const auto project = device ? device->getProject() : nullptr;
    if (project)
        setOwnIcon(QIcon(
            sdf::ActorTypeRegistry::singleton().icon(project->actorVariantRegistry(), descriptor->getId())));
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    if (isVariableDevice(device)) {
        // "<variable> reader" or "<variable> writer".
        const std::string variantName = descriptor->getName().toStdString();
        constexpr std::size_t suffixLength = 7;
        if (variantName.size() > suffixLength && project)
            m_globalVariable =
                project->globalVariableByName(variantName.substr(0, variantName.size() - suffixLength));
        m_isReader = variantName.ends_with("reader");
    }
    if (const auto type = descriptor->getActorType())
        if (const auto info = type->getTypeInfo())
            m_skill = skillOf(info->getAnnotations());
}

QString ActorVariantItem::name() const {
    if (m_globalVariable)
        return QString::fromStdString(m_globalVariable->getVarName()) + QLatin1Char(' ') +
               (m_isReader
                    ? QCoreApplication::translate("tolvane::componentlibrary::ActorVariantItem", "reader")
                    : QCoreApplication::translate("tolvane::componentlibrary::ActorVariantItem", "writer"));
    const auto* device = dynamic_cast<const DeviceInstance*>(m_descriptor->getDeviceInstance());
    const auto project = device ? device->getProject() : nullptr;
    if (!project)
        return m_descriptor->getName().toQString();
    return device::DeviceTypeRegistry::singleton().actorVariantName(project->actorVariantRegistry(),
                                                                    m_descriptor->getId());
}

DeviceItem* ActorVariantItem::parentDevice() const {
    return dynamic_cast<DeviceItem*>(QStandardItem::parent());
}

int ActorVariantItem::available() const {
    const DeviceItem* device = parentDevice();
    if (!device)
        return noCount;
    const int remaining = device->deviceInstance()->getRemainingQuantity(m_descriptor);
    return remaining < 0 ? unlimited : remaining;
}

// The blocks of this subprogram's variant: the device's own tally counts the
// variant's name over every subprogram, and only on the top-level device.
int ActorVariantItem::used() const {
    return parentDevice() ? m_descriptor->getUseCount() : noCount;
}

QString ActorVariantItem::typeId() const {
    const auto type = m_descriptor->getActorType();
    return type ? type->getXmlId().toQString() : QString();
}

QStringList ActorVariantItem::keywords() const {
    const auto type = m_descriptor->getActorType();
    const auto info = type ? type->getTypeInfo() : nullptr;
    const auto* device = dynamic_cast<const DeviceInstance*>(m_descriptor->getDeviceInstance());
    const auto project = device ? device->getProject() : nullptr;
    if (!info || !project)
        return {name()};
    return keywordsOf(name(), info->getAnnotations(), [this, &project](const QString& key) {
        return sdf::ActorTypeRegistry::singleton().translateVariantText(project->actorVariantRegistry(),
                                                                        m_descriptor->getId(), key);
    });
}

QString ActorVariantItem::variantName() const {
    return m_descriptor->getName().toQString();
}

DeviceInstance* ActorVariantItem::owningDevice(bool* isDeviceRow) const {
    if (isDeviceRow)
        *isDeviceRow = false;
    const auto* parent = dynamic_cast<const Item*>(QStandardItem::parent());
    return parent ? parent->owningDevice(nullptr) : nullptr;
}

} // namespace tolvane::componentlibrary
