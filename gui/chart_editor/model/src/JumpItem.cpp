/*
 * Presents a core jump as a graph item whose destination is read and written by step name. Reads
 * go to the core jump each time, so no copy of the destination is kept here. A write looks the
 * name up in the core model, and the core's notifications come back through on_notify as data
 * changes.
 */
#include "tolvane/sfc/model/JumpItem.h"

#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCSimple.h"
#include "tolvane/sfc/model/Model.h"

namespace tolvane::sfc::model {

using CoreRole = orvogen::observer::DataRole;

namespace {

const QString jumpReturn = QStringLiteral("RETURN");

// The unchecked cast relies on Model::itemFor, which makes a JumpItem only for a core item that is
// an SFCJump.
orvogen::sfc::SFCJump& coreJump(const ModelItem& item) {
    return static_cast<orvogen::sfc::SFCJump&>(*item.orvogenItem());
}

} // namespace

JumpItem::JumpItem(Model& model, std::shared_ptr<orvogen::sfc::SFCItem> item)
    : ModelItem(model, ItemKind::Jump, std::move(item)) {}

int JumpItem::height() const {
    const ModelItemPtr next = successor(0);
    return next && next->kind() == ItemKind::ParallelBranchClose ? 2 : 1;
}

QString JumpItem::destinationName() const {
    // A destination that is null or not an SFCSimple reads as RETURN.
    const auto* step = dynamic_cast<orvogen::sfc::SFCSimple*>(coreJump(*this).getJumpDestination().get());
    return step ? step->getName().toQString() : jumpReturn;
}

// The steps of the jump's own parallel branch; outside every parallel branch
// the steps outside them and "RETURN".
QStringList JumpItem::destinationNames() const {
    int branch = -1;
    const auto parallel = orvogenItem()->getSFCParentParallel(&branch);
    QStringList names;
    // Only items registered in the graph are offered, so a step that was withdrawn drops out of
    // the list.
    for (const ModelItemPtr& item : model().items()) {
        if (item->kind() != ItemKind::Step && item->kind() != ItemKind::InitialStep)
            continue;
        int itemBranch = -1;
        // Both the container and the branch number must match: a jump in branch 0 of a parallel
        // must not be offered a step from branch 1 of the same parallel.
        if (item->orvogenItem()->getSFCParentParallel(&itemBranch) == parallel && itemBranch == branch)
            names.append(model().data(item->index(), DataRole::Name).toString());
    }
    if (!parallel)
        names.append(jumpReturn);
    return names;
}

QVariant JumpItem::data(DataRole role) const {
    switch (role) {
    case DataRole::JumpDestination:
    case DataRole::Name:
        return destinationName();
    case DataRole::JumpDestinations:
        return destinationNames();
    default:
        return ModelItem::data(role);
    }
}

void JumpItem::setData(const QVariant& value, DataRole role) {
    if (role != DataRole::JumpDestination) {
        ModelItem::setData(value, role);
        return;
    }
    const QString name = value.toString();
    orvogen::sfc::SFCJump& jump = coreJump(*this);
    // An empty name passes a null destination, which destinationName then reads back as RETURN.
    // Other text is looked up among the core model's steps.
    jump.setJumpDestination(name.isEmpty() ? nullptr : jump.getModel()->findSFCSimple(name.toStdString()));
}

bool JumpItem::isValidDestination(const QString& name) const {
    return coreJump(*this).isValidJumpDestination(name.toStdString());
}

void JumpItem::on_notify(const CoreRole& role, ObservableType* sender,
                         const zeb::core::variant::Variant& value) {
    // Name and JumpDestination give the same text in data(), but each change is announced under
    // its own role.
    if (role == CoreRole::JumpDestinationChanged)
        emitDataChanged(DataRole::JumpDestination);
    else if (role == CoreRole::NameChanged)
        emitDataChanged(DataRole::Name);
    else
        ModelItem::on_notify(role, sender, value);
}

} // namespace tolvane::sfc::model
