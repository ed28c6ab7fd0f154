/*
 * Mirrors a core chart as a graph of items and is where reads, writes, commands and change signals
 * for that graph meet. m_itemMap finds an item by its core item, while m_items holds by index
 * those registered in the graph, so folded branch lines are missing from it. Changes in the core
 * chart arrive in on_notify and lead to relinking. Each dataChanged signal sent after construction
 * is passed on as modelChanged. The indexes of active steps are kept here so that refresh can
 * announce them again.
 */
#include "tolvane/sfc/model/Model.h"

#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCItem.h"
#include "orvogen/sfc/SFCSimple.h"
#include "tolvane/Actions.h"
#include "tolvane/sfc/model/ModelItem.h"
#include "tolvane/sfc/model/actions/Action.h"
#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

#include <QUndoCommand>
#include <QUndoStack>
#include <vector>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

namespace tolvane::sfc::model {

using CoreRole = orvogen::observer::DataRole;

namespace {

// The command kinds that enter the project's undo history: the insertions of
// branches, steps and jumps, the removal and the data changes.
bool isUndoable(int kind) {
    switch (kind) {
    case actions::InsertAlternativeBranchKind:
    case actions::InsertParallelBranchKind:
    case actions::InsertStepTransitionKind:
    case actions::InsertJumpKind:
    case actions::RemoveItemKind:
    case actions::SetDataKind:
        return true;
    // A kind not listed above runs without history, so a new undoable command must be added to the
    // cases.
    default:
        return false;
    }
}

} // namespace

Model::Model(const std::shared_ptr<orvogen::sfc::Model>& chart, tolvane::project::Project* project)
    : Program(std::static_pointer_cast<orvogen::model::Program>(chart), project), m_chart(chart) {
    m_chart->registerObserver(CoreRole::ItemRemoved, this);
    m_chart->registerObserver(CoreRole::RootItemChanged, this);
    // The root item must exist before the graph is built, because itemFor would otherwise give the
    // first step a plain Step item instead of an InitialStep one.
    makeRootItem(m_chart->getRootItem());
    buildGraph();
    connect(project, &tolvane::project::Project::modeChanged, this, &Model::on_project_modeChanged);
    // Connected after buildGraph, so the announcements made while building are not passed on as
    // modelChanged.
    connect(this, &Model::dataChanged, this, &Model::on_data_changed);
}

std::shared_ptr<Model> Model::create(const std::shared_ptr<orvogen::sfc::Model>& chart,
                                     tolvane::project::Project* project) {
    return std::shared_ptr<Model>(new Model(chart, project));
}

Model::~Model() {
    detachFromObservables();
    // The graph's own links would release long chains recursively.
    for (const auto& entry : m_itemMap)
        entry.second->clearEdges();
}

QVariant Model::data(ModelIndex index, DataRole role) const {
    // An invalid index stands for the program as a whole, which has only a name.
    if (!index.isValid())
        return role == DataRole::Name ? QVariant(tr("Main program")) : QVariant();
    const ModelItemPtr found = item(index);
    return found ? found->data(role) : QVariant();
}

ModelItemPtr Model::item(ModelIndex index) const {
    const auto found = m_items.find(index);
    return found == m_items.end() ? nullptr : found->second;
}

ModelItemPtr Model::itemOf(const SFCItemPtr& item) const {
    const auto found = m_itemMap.find(item);
    return found == m_itemMap.end() ? nullptr : found->second;
}

QList<ModelItemPtr> Model::items() const {
    QList<ModelItemPtr> list;
    for (const auto& entry : m_items)
        list.append(entry.second);
    return list;
}

void Model::setData(ModelIndex index, const QVariant& value, DataRole role) {
    if (role == DataRole::Active && !index.isValid()) {
        // An invalid index sets the state on every registered item, whatever its kind. m_activeSet
        // is left alone here, so a caller that resets all items must clear it too. items() returns
        // a separate list, so the loop does not depend on m_items staying unchanged while
        // listeners run.
        for (const ModelItemPtr& registered : items()) {
            registered->setData(value, role);
            emit dataChanged(registered->index(), role);
        }
        return;
    }
    const ModelItemPtr target = item(index);
    if (!target)
        return;
    // Only steps can be active. The set is updated before the item and the listeners hear of the
    // change, so it already agrees with the signal.
    if (role == DataRole::Active) {
        if (target->kind() != ItemKind::InitialStep && target->kind() != ItemKind::Step)
            return;
        if (value.toBool())
            m_activeSet.insert(index);
        else
            m_activeSet.erase(index);
    }
    target->setData(value, role);
    emit dataChanged(index, role);
}

// Announces the whole graph again to listeners that have just been told to clear. Layout caches
// are reset first, so that positions read during the signals are computed anew.
void Model::refresh() {
    for (const auto& entry : m_items)
        entry.second->resetLayoutCache();
    emit clearItems();
    std::set<const ModelItem*> visited;
    std::vector<ModelItemPtr> pending;
    if (m_rootItem)
        pending.push_back(m_rootItem);
    while (!pending.empty()) {
        const ModelItemPtr next = pending.back();
        pending.pop_back();
        // Branches meet again at their close item, which is reached once per branch but must be
        // announced only once.
        if (!visited.insert(next.get()).second)
            continue;
        emit dataChanged(next->index(), DataRole::ItemAnnounced);
        emit dataChanged(next->index(), DataRole::Relayout);
        const auto& successors = next->successors();
        // Pushed in reverse so that the first branch is popped first: for successors A and B, A
        // and what follows it are announced before B.
        for (auto successor = successors.rbegin(); successor != successors.rend(); ++successor)
            pending.push_back(*successor);
    }
    // Works on a copy because setData writes to m_activeSet during the loop. Indexes that no
    // longer have an item are ignored there.
    for (const ModelIndex& index : std::set<ModelIndex>(m_activeSet))
        setData(index, true, DataRole::Active);
}

void Model::on_project_modeChanged(tolvane::project::Project::Mode_t mode) {
    if (mode != tolvane::project::Project::EditingMode)
        return;
    // The set is emptied first, because setting all items at once does not touch it and a later
    // refresh would mark the old steps active again.
    m_activeSet.clear();
    setData(ModelIndex::nullId, false, DataRole::Active);
}

void Model::on_data_changed(ModelIndex index, DataRole role) {
    emit modelChanged(this, index, role);
}

void Model::on_raiseSDFView(ModelIndex index) {
    const ModelItemPtr step = item(index);
    if (!step)
        return;
    emit raiseSDFView(step);
    const auto* core = dynamic_cast<orvogen::sfc::SFCSimple*>(step->orvogenItem().get());
    if (core && core->getSDFModel())
        emit dataChanged(index, DataRole::Active);
}

// Callers must not use the command afterwards: one outside the history is run once and deleted
// here, the others are handed to the project without being run first.
void Model::execute(QUndoCommand* command) {
    // An in-scene editor may have taken the edit actions' shortcuts.
    tolvane::Actions::singleton().bindEditActions();
    if (isUndoable(command->id())) {
        project()->push(command);
        return;
    }
    command->redo();
    delete command;
}

// Writes only a reference to the chart, by its session id, not the chart's contents. The active
// attribute is left out when the program is not active.
void Model::generateDOMTree(xercesc::DOMElement* parent,
                            orvogen::gen::session::SerializationIdSession& session, bool active) const {
    const util::XmlString vocabulary(util::vocabularyNamespace("model"));
    xercesc::DOMElement* element =
        parent->getOwnerDocument()->createElementNS(vocabulary, util::XmlString("md:sfc"));
    element->setAttributeNS(vocabulary, util::XmlString("md:sfcmodel"),
                            util::XmlString(session.getSFCModelId(m_chart.get())));
    if (active)
        element->setAttributeNS(vocabulary, util::XmlString("md:active"), util::XmlString("true"));
    parent->appendChild(element);
}

void Model::on_notify(const CoreRole& role, ObservableType* sender,
                      const zeb::core::variant::Variant& value) {
    if (role == CoreRole::RootItemChanged) {
        // The sender is the new root item, not the chart; a sender that is no SFCItem leaves the
        // model without a root. The root's item is made before follow, so that relinking finds it
        // with its InitialStep kind.
        auto* root = dynamic_cast<orvogen::sfc::SFCItem*>(sender);
        makeRootItem(root ? root->getPtr() : nullptr);
        if (root)
            follow(root->getPtr());
    } else if (role == CoreRole::ItemRemoved) {
        // A notification that carries no item is ignored.
        if (const auto removed = value.get<SFCItemPtr>())
            followRemoval(removed);
    }
}

} // namespace tolvane::sfc::model
