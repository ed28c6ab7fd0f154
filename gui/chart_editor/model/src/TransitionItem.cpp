/*
 * Presents a transition of the core chart to the editor. The condition's text lives in the core
 * transition, while its validity is cached here and refreshed when the text is set or the core
 * reports a changed guard. Each refresh is announced, so a view can mark a faulty condition
 * without parsing it.
 */
#include "tolvane/sfc/model/TransitionItem.h"

#include "orvogen/sfc/SFCTransition.h"
#include "orvoutil/Log.h"
#include "tolvane/sfc/model/BranchItems.h"
#include "tolvane/sfc/model/Model.h"

namespace tolvane::sfc::model {

using CoreRole = orvogen::observer::DataRole;

namespace {

orvogen::sfc::SFCTransition& coreTransition(const ModelItem& item) {
    return static_cast<orvogen::sfc::SFCTransition&>(*item.orvogenItem());
}

} // namespace

TransitionItem::TransitionItem(Model& model, std::shared_ptr<orvogen::sfc::SFCItem> item)
    : ModelItem(model, ItemKind::Transition, std::move(item)) {
    m_conditionValid = conditionParses();
    emitDataChanged(DataRole::ConditionValid);
}

bool TransitionItem::conditionParses() const {
    // The core transition holds no expression when its text didn't parse.
    return coreTransition(*this).getExpr() != nullptr;
}

bool TransitionItem::startsBranch() const {
    const ModelItem* first = firstPredecessor();
    return (first && first->kind() == ItemKind::AlternativeBranchOpen) ||
           closesBranchOpener(first, ItemKind::ParallelBranchClose);
}

int TransitionItem::column() const {
    const ModelItem* first = firstPredecessor();
    if (first && first->kind() == ItemKind::AlternativeBranchOpen)
        return static_cast<const OpenItem*>(first)->columnOfBranch(this);
    return generalColumn();
}

// With height 0 the next item starts in the transition's own row: a transition in row 3 puts the
// parallel opening or alternative close after it in row 3 too, where any other successor would get
// row 4.
int TransitionItem::height() const {
    const ModelItemPtr next = successor(0);
    return next && (next->kind() == ItemKind::ParallelBranchOpen ||
                    next->kind() == ItemKind::AlternativeBranchClose)
               ? 0
               : 1;
}

int TransitionItem::width() const {
    return startsBranch() ? widthOfBranchRest() : 1;
}

QVariant TransitionItem::data(DataRole role) const {
    switch (role) {
    case DataRole::Condition:
        return coreTransition(*this).getExprStr().toQString();
    case DataRole::ConditionValid:
        return m_conditionValid;
    default:
        return ModelItem::data(role);
    }
}

void TransitionItem::setData(const QVariant& value, DataRole role) {
    switch (role) {
    case DataRole::Condition: {
        const QString text = value.toString();
        // The text is stored before it is checked, so a faulty condition stays available for
        // correction and is merely marked and logged.
        coreTransition(*this).setExprStr(util::XmlString(text));
        const bool parses = conditionParses();
        if (!parses)
            orvoutil::Log::singleton() << orvoutil::Log::Error << "Syntax error in transition condition \""
                                       << text.toStdString() << "\"!" << '\n';
        // Goes through the case below, which keeps the cached flag and its announcement together.
        setData(parses, DataRole::ConditionValid);
        break;
    }
    case DataRole::ConditionValid:
        m_conditionValid = value.toBool();
        emitDataChanged(DataRole::ConditionValid);
        break;
    default:
        ModelItem::setData(value, role);
        break;
    }
}

void TransitionItem::on_notify(const CoreRole& role, ObservableType* sender,
                               const zeb::core::variant::Variant& value) {
    // Takes the way through the controller with this item's index instead of setting the flag
    // here. Nothing is logged on this path.
    if (role == CoreRole::GuardChanged)
        model().setData(index(), conditionParses(), DataRole::ConditionValid);
    else
        ModelItem::on_notify(role, sender, value);
}

} // namespace tolvane::sfc::model
