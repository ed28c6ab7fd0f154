/*
 * Shows and edits the value column of a properties tree, whose value cells hold either a plain
 * text or a device type. For a cell with a device type, the description one column to the left
 * decides which attribute is meant, so painting, filling an editor and committing it all look up
 * that neighbour. Painting and the line editor take their text from the same function, valueText.
 * A commit changes the device type itself and leaves the item model alone: a combo box sets the
 * top-level flag, and a line edit takes effect for the XmlId.
 */
#include "tolvane/device/designer/PropertiesDelegate.h"

#include "DesignerTree.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "tolvane/Helpers.h"
#include "tolvane/device/designer/DeviceTypeWrapper.h"
#include "util/PluginInfo.h"
#include "util/Registry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

namespace tolvane::device::designer {

namespace {

// Has to equal the text the model writes into the description cell: valueText and createEditor
// both compare against it, and a mismatch would turn the True/False choice into a line edit.
const QString toplevelDescription = QStringLiteral("Toplevel");

// The description cell of a value cell: the same row, one column to the left.
QModelIndex descriptionOf(const QModelIndex& index) {
    // A cell in column 0 has no description and gives an invalid index, whose data() is an invalid
    // QVariant. Callers test the index before they trust the data.
    return index.column() > 0 ? index.siblingAtColumn(index.column() - 1) : QModelIndex();
}

QString typeNameOf(const QVariant& value) {
    return QString::fromLatin1(value.typeName());
}

// Gives the type the new id, unless a registered type has it. A type of the
// composed tree is a copy that carries the id of the registered type it was
// made from: moving the registry's entry would leave that entry under the new
// id while the registered type keeps the old one, so the copy is renamed on
// its own.
void renameDeviceType(const DeviceTypePtr& type, const util::XmlString& id) {
    auto& registry = orvogen::device::model::DeviceTypeRegistry::singleton();
    const DeviceTypePtr registered = registry.getByXmlId(type->getXmlId());
    // Comparing pointers tells the registered object from a copy, since both carry the same id. An
    // id that is not registered at all also goes this way.
    if (!registered || registered == type) {
        registry.renameDeviceType(type, id);
        return;
    }
    // If the new id is taken, the copy keeps its old one. With "Module A" copied and "Module B"
    // registered, a rename to "Module B" does nothing, while a free "Module X" is accepted.
    if (!registry.getByXmlId(id))
        util::Registry<util::UniqueId<orvogen::device::model::DeviceType>, DeviceTypePtr>().rename(*type, id);
}

} // namespace

PropertiesDelegate::PropertiesDelegate(QObject* parent) : QItemDelegate(parent) {}

// Fixed descriptions are tried first. A text that is not among them counts as a plug-in type,
// provided the parent row reads "Plugin Info". Problems come back as readable texts too, so
// callers can draw or edit the result without checking it.
QString PropertiesDelegate::valueText(const QString& description, const QModelIndex& index, int role) {
    const QVariant data = index.data(role);
    if (!data.isValid())
        return QStringLiteral("Data is empty!");
    if (!DeviceTypeWrapper::holds(data))
        return QStringLiteral("Unknown Type : ") + typeNameOf(data);
    const DeviceTypePtr type = DeviceTypeWrapper::fromVariant(data);
    const orvogen::model::GuiInfo& gui = type->getGuiInfo();
    if (description == QLatin1String("XmlId"))
        return type->getXmlId().toQString();
    if (description == QLatin1String("Path"))
        return toQString(type->getBasePath());
    if (description == QLatin1String("Filename"))
        return toQString(type->getFileName());
    if (description == toplevelDescription)
        return type->isTopLevel() ? QStringLiteral("True") : QStringLiteral("False");
    if (description == QLatin1String("Name"))
        return gui.m_name.toQString();
    if (description == QLatin1String("Detailed"))
        return gui.m_detailedDescription.toQString();
    if (description == QLatin1String("Icon"))
        return gui.m_iconFile.toQString();
    // Rows at the top level have no parent, so a description unknown up to here cannot belong to a
    // group.
    const QModelIndex parent = index.parent();
    if (!parent.isValid())
        return QStringLiteral("Unknown description");
    const QVariant parentData = parent.data(role);
    if (parentData.metaType() != QMetaType::fromType<QString>())
        return QStringLiteral("Unknown parents datatype : ") + typeNameOf(parentData);
    // The description itself is the lookup key here: a row "dialog" below "Plugin Info" asks for
    // the library of plug-in type "dialog". A type without plug-in information gives an empty
    // text.
    if (parentData.toString() == QLatin1String("Plugin Info"))
        return type->getPluginInfo()
                   ? type->getPluginInfo()->getPluginLibraryName(util::XmlString(description)).toQString()
                   : QString();
    return QStringLiteral("Unknown parents description : ") + parentData.toString();
}

void PropertiesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    painter->save();
    // QStandardItem keeps one value for the display and edit roles, so a wrapper stored under
    // DisplayRole is found here as well.
    const QVariant data = index.data(Qt::EditRole);
    if (data.metaType() == QMetaType::fromType<QString>()) {
        painter->drawText(QRectF(option.rect), data.toString());
    } else if (DeviceTypeWrapper::holds(data)) {
        const QModelIndex description = descriptionOf(index);
        const QVariant descriptionData = description.data(Qt::EditRole);
        // Tested before the data type, because an invalid index also yields data that is not a
        // QString and would then get the wrong message.
        if (!description.isValid())
            painter->drawText(QRectF(option.rect), QStringLiteral("Undefined QModelIndex!!"));
        else if (descriptionData.metaType() != QMetaType::fromType<QString>())
            painter->drawText(QRectF(option.rect), QStringLiteral("Undefined data in Description!"));
        else
            painter->drawText(QRectF(option.rect),
                              valueText(descriptionData.toString(), index, Qt::DisplayRole));
    }
    painter->restore();
}

// Chooses the editor by the description. Failed lookups are noted and end in a line edit, like the
// descriptions other than "Toplevel".
QWidget* PropertiesDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
    designerNote("PropertiesDelegate::createEditor is called!");
    const QModelIndex description = descriptionOf(index);
    const QVariant data = description.data(Qt::EditRole);
    if (!description.isValid()) {
        designerNote("PropertiesDelegate::createEditor : descriptionIndex is emtpy!!");
    } else if (!data.isValid()) {
        designerNote("PropertiesDelegate::createEditor : data is empty!!");
    } else if (data.metaType() != QMetaType::fromType<QString>()) {
        designerNote("PropertiesDelegate::createEditor : descriptionData is of unknown type \"" +
                     typeNameOf(data).toStdString() + "\"");
    } else if (data.toString() == toplevelDescription) {
        // The order matters: setEditorData selects by position, 0 for "True" and 1 for "False".
        // The bool stored with each entry is what setModelData reads, so the visible texts can
        // change freely.
        auto* choice = new QComboBox(parent);
        choice->addItem(QStringLiteral("True"), true);
        choice->addItem(QStringLiteral("False"), false);
        return choice;
    } else {
        designerNote("PropertiesDelegate::createEditor : descritionData has the value \"" +
                     data.toString().toStdString() + "\"");
    }
    return new QLineEdit(parent);
}

void PropertiesDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QModelIndex description = descriptionOf(index);
    const QVariant data = description.data(Qt::EditRole);
    if (!description.isValid() || !data.isValid()) {
        orvoutil::Log::singleton() << orvoutil::Log::Error
                                   << (description.isValid()
                                           ? "PropertiesDelegate::setEditorData : data is empty!!"
                                           : "PropertiesDelegate::setEditorData : unknown descriptionIndex")
                                   << '\n';
        return;
    }
    if (auto* choice = qobject_cast<QComboBox*>(editor)) {
        const DeviceTypePtr type = DeviceTypeWrapper::fromVariant(index.data(Qt::EditRole));
        // A missing type selects entry 0, the same as a top-level one.
        choice->setCurrentIndex(type && !type->isTopLevel() ? 1 : 0);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // Asks for the text with the role used in painting, so the editor starts with what the
        // cell showed.
        line->setText(valueText(data.toString(), index, Qt::DisplayRole));
    }
}

// The new value is written into the type that the cell refers to. Cells hold no text of their own
// for it, so the next painting picks the change up through valueText.
void PropertiesDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    const QModelIndex description = descriptionOf(index);
    const QVariant data = description.data(Qt::EditRole);
    if (!description.isValid() || !data.isValid()) {
        orvoutil::Log::singleton() << orvoutil::Log::Error
                                   << (description.isValid()
                                           ? "PropertiesDelegate::setModelData : data is empty!!"
                                           : "PropertiesDelegate::setModelData : unknown descriptionIndex")
                                   << '\n';
        return;
    }
    const DeviceTypePtr type = DeviceTypeWrapper::fromVariant(index.data(Qt::EditRole));
    if (!type)
        return;
    // The description needs no test for a combo box, as createEditor makes one for "Toplevel"
    // alone. Line edits serve many descriptions and therefore need it.
    if (auto* choice = qobject_cast<QComboBox*>(editor))
        type->setTopLevel(choice->currentData().toBool());
    else if (auto* line = qobject_cast<QLineEdit*>(editor); line && data.toString() == QLatin1String("XmlId"))
        renameDeviceType(type, util::XmlString(line->text()));
}

} // namespace tolvane::device::designer
