/*
 * Presents a core variable to the editor by role and carries edits back to it. A value edit goes
 * through setValue(), which drops edits that change nothing and pushes the rest as undo commands,
 * while type and plain property changes arrive in setData(). Changes in the core come in through
 * on_notify() and leave as role notifications without a value, so a listener has to read data()
 * for it. The text of a refused write is shared by several of these paths and guarded by
 * m_notWrittenLock.
 */
#include "tolvane/sdf/model/VariableItem.h"

#include "orvogen/Exceptions.h"
#include "orvogen/model/Type.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/model/Variable.h"
#include "orvogen/sdf/Actor.h"
#include "tolvane/project/Project.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/VariableProperty.h"
#include "tolvane/sdf/model/actions/SetData.h"
#include "tolvane/sdf/model/actions/SetProperty.h"
#include "zeb/core/variant/Converter.h"

#include <QCoreApplication>
#include <QStringList>

namespace tolvane::sdf::model {

VariableItem::VariableItem(Model* model, ModelItem* parent, ItemType type, ActorItem* block,
                           orvogen::model::Variable* variable)
    : ModelItem(model, parent, type), Variable(variable), m_block(block) {}

tolvane::project::Project* VariableItem::project() const {
    return model()->project();
}

QVariant VariableItem::data(DataRole role) const {
    // The base class answers first; only roles it leaves invalid reach the switch.
    const QVariant base = ModelItem::data(role);
    if (base.isValid())
        return base;
    switch (role) {
    case Name:
        return QString::fromStdString(variable()->getVarName());
    case TypeName:
        return typeName();
    case AvailableTypes: {
        QStringList types;
        const auto& type = *variable()->getType();
        if (!orvogen::model::isTypeTemplate(&type))
            return types;
        // Ids for which the block's actor has no type are skipped, so the list can be shorter than
        // the template's. A variable that is no template has already left with an empty list.
        for (auto id = type.getSpecializationsBegin(); id != type.getSpecializationsEnd(); ++id)
            if (const auto specialization = m_block->actor()->getType(*id))
                types.append(specialization->getXmlId(false).toQString());
        return types;
    }
    case TypeSelectable:
        return variable()->canSelectType() &&
               project()->getMode() != tolvane::project::Project::DebuggingMode;
    case ValueRefresh:
    case HistoryUpdated:
        return QVariant::fromValue(value());
    case ValueText: {
        // The value is shown the way the variable's own type writes it; a conversion that yields
        // nothing gives an empty text.
        const zeb::core::variant::Variant converted =
            zeb::core::variant::Converter::singleton().convert(value(), typeName().toStdString());
        return converted.isEmpty() ? QString() : QString::fromStdString(converted.toString());
    }
    case NotWritten: {
        const QMutexLocker lock(&m_notWrittenLock);
        return m_notWritten;
    }
    case Block:
        return QVariant::fromValue(m_block->index());
    default:
        return {};
    }
}

void VariableItem::chooseType(const QString& typeId) {
    auto* typeTemplate = orvogen::model::asTypeTemplate(variable()->getType().get());
    if (!typeTemplate)
        return;
    // The old id is kept for the catch block: if the core refuses the chosen type as a mismatch,
    // the template goes back to it and the caller sees no error. A type name the actor does not
    // know changes nothing.
    const util::UniqueId<orvogen::model::Type> previous = typeTemplate->getCurrentSpecializationId();
    const auto chosen = m_block->actor()->getType(util::XmlString(typeId));
    if (!chosen)
        return;
    try {
        typeTemplate->setCurrentSpecializationId(chosen->getId(true));
    } catch (const orvogen::InterfaceTypeMismatchException&) {
        typeTemplate->setCurrentSpecializationId(previous);
    }
}

void VariableItem::setData(const QVariant& value, DataRole role) {
    switch (role) {
    case TypeName:
        chooseType(value.toString());
        return;
    case Property: {
        const auto property = value.value<VariableProperty>();
        orvogen::model::Program::ScopedLock lock;
        // The lock lasts until the return, so it covers the whole write of the property.
        m_block->actor()->getExclusiveLock(lock);
        variable()->setProperty(property.name, property.value);
        return;
    }
    default:
        return;
    }
}

void VariableItem::on_notify(const orvogen::observer::DataRole& role, ObservableType*,
                             const zeb::core::variant::Variant& value) {
    switch (role) {
    case orvogen::observer::ValueNotWritten: {
        {
            // The inner block releases the lock before notify(): a listener that answers by
            // reading data(NotWritten) takes the same lock.
            const QMutexLocker lock(&m_notWrittenLock);
            m_notWritten = QString::fromStdString(value.toString());
        }
        notify(NotWritten);
        return;
    }
    case orvogen::observer::ValueChanged:
        notify(ValueRefresh);
        return;
    case orvogen::observer::PropertyChanged:
        notify(Property);
        return;
    case orvogen::observer::TypeChanged:
        notify(TypeName);
        return;
    case orvogen::observer::VariableHistoryUpdated:
        notify(HistoryUpdated);
        return;
    default:
        return;
    }
}

// Both read as the variable's type give the same text, which for numbers,
// bool and strings is the same value: an edit that leaves the field as it was
// changes nothing. Values of other kinds are the same only as the same write.
bool VariableItem::holdsAlready(const zeb::core::variant::Variant& value) const {
    using zeb::core::variant::Type;
    const zeb::core::variant::Variant current = this->value();
    // The same id means the very same write, which settles the question without converting.
    if (value.id() == current.id())
        return true;
    const auto& converter = zeb::core::variant::Converter::singleton();
    const std::string type = typeName().toStdString();
    const zeb::core::variant::Variant typed = converter.convert(value, type);
    const zeb::core::variant::Variant held = converter.convert(current, type);
    // Anything that is neither numeric nor a string counts as different here, and so do two values
    // that convert to different types; the edit then goes through.
    const bool comparable = zeb::core::variant::isNumeric(typed.type()) || typed.type() == Type::String;
    return comparable && typed.type() == held.type() && typed.toString() == held.toString();
}

void VariableItem::setValue(const zeb::core::variant::Variant& value) {
    // During a run the running value is the one the edit changes.
    if (!isWritable() || holdsAlready(value))
        return;
    // The text of an earlier refused write belongs to the old value, so it goes before the new one
    // is pushed.
    forgetNotWritten();
    // All four texts go into one arg() call, which fills the markers in a single pass. With
    // chained calls, a block named "%3" would have its name overwritten by the value.
    const QString text =
        QCoreApplication::translate("tolvane::sdf::model::VariableItem",
                                    "Set value of \"%1\" of \"%2\" to \"%3\" in \"%4\".")
            .arg(data(Name).toString(), m_block->data(Name).toString(),
                 QString::fromStdString(value.toString()), model()->data(ModelIndex(), Name).toString());
    model()->push(new actions::SetData(model(), getPtr(), QVariant::fromValue(value), ValueRefresh, text));
}

void VariableItem::forgetNotWritten() {
    {
        const QMutexLocker lock(&m_notWrittenLock);
        // With no text stored there is no change, so listeners are not told of one.
        if (m_notWritten.isEmpty())
            return;
        m_notWritten.clear();
    }
    notify(NotWritten);
}

QString VariableItem::notWrittenToolTip(const QString& refused) {
    return QCoreApplication::translate("tolvane::sdf::model::VariableItem",
                                       "The value \"%1\" was not written to the board.")
        .arg(refused);
}

zeb::core::variant::Variant VariableItem::property(const std::string& name) const {
    return variable()->getProperty(name);
}

bool VariableItem::setProperty(const std::string& name, const zeb::core::variant::Variant& value) {
    // Model properties become an undo command. The others go to the model as a VariableProperty
    // under the Property role, the case that setData() writes under the program lock. Both ways
    // return true.
    if (isModelProperty(name))
        model()->push(
            new actions::SetProperty(model(), std::static_pointer_cast<VariableItem>(getPtr()), name, value));
    else
        model()->setData(index(), QVariant::fromValue(VariableProperty{name, value}), Property);
    return true;
}

} // namespace tolvane::sdf::model
