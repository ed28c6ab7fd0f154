/*
 * Keeps a graphics scene in step with the chart's controller and turns mouse presses and edit
 * actions into selections and commands. The controller's signals create, update and delete the
 * items in m_items, which is keyed by chart index. Edits run the other way: the selected items
 * become a sorted list of indexes, a command is built from it, and the controller executes it.
 * m_selection holds plain pointers beside the items' own selected flags, so it has to be emptied
 * before a selected item is deleted.
 */
#include "tolvane/sfc/schematic/Model.h"

#include "orvoutil/Log.h"
#include "tolvane/Actions.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/ModelItem.h"
#include "tolvane/sfc/model/actions/InsertAlternativeBranch.h"
#include "tolvane/sfc/model/actions/InsertJump.h"
#include "tolvane/sfc/model/actions/InsertParallelBranch.h"
#include "tolvane/sfc/model/actions/InsertStepTransition.h"
#include "tolvane/sfc/model/actions/RemoveItem.h"
#include "tolvane/sfc/schematic/BranchItems.h"
#include "tolvane/sfc/schematic/ItemEditors.h"
#include "tolvane/sfc/schematic/JumpItem.h"
#include "tolvane/sfc/schematic/StepItem.h"
#include "tolvane/sfc/schematic/TransitionItem.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <algorithm>
#include <memory>
#include <utility>

namespace tolvane::sfc::schematic {

namespace actions = model::actions;

namespace {

bool magnifierOn() {
    return tolvane::Actions::singleton().magnifier.isChecked();
}

} // namespace

std::shared_ptr<Model> Model::create(const std::shared_ptr<model::Model>& controller) {
    return std::shared_ptr<Model>(new Model(controller));
}

Model::Model(const std::shared_ptr<model::Model>& controller) : m_controller(controller) {
    // Both signals are connected before refresh() is called, so that whatever it reports reaches
    // the scene.
    connect(m_controller.get(), &model::Model::dataChanged, this, &Model::on_dataChanged);
    connect(m_controller.get(), &model::Model::clearItems, this, &Model::on_clearItems);
    m_controller->refresh();
    // Invisible; it keeps a margin of 10 at the chart's top and left, which
    // stays after the first rebuild deletes it, since the scene rectangle
    // only grows.
    auto* anchor = new QGraphicsRectItem(-10, -10, 1, 1);
    anchor->setPen(Qt::NoPen);
    addItem(anchor);
    setFocusItem(nullptr, Qt::OtherFocusReason);
}

Model::~Model() {
    // The items read through the scene while they go.
    m_selection.clear();
    // The map is emptied first, so item() returns none of those being deleted. They go here and
    // not in the base class's destructor, which runs only after m_controller has been destroyed.
    for (const auto& [index, item] : std::exchange(m_items, {}))
        delete item;
}

QVariant Model::data(ModelIndex index, DataRole role) const {
    return m_controller->data(index, role);
}

ModelItem* Model::item(ModelIndex index) const {
    const auto found = m_items.find(index);
    return found == m_items.end() ? nullptr : found->second;
}

// The signal names only the index and the role, so the value is read from the controller. A change
// for an index that has no item is ignored.
void Model::on_dataChanged(ModelIndex index, DataRole role) {
    switch (role) {
    case DataRole::ItemAnnounced:
        createItem(index);
        break;
    case DataRole::ItemWithdrawn:
        withdrawItem(index);
        break;
    default:
        if (ModelItem* shown = item(index))
            shown->setData(data(index, role), role);
        break;
    }
}

// Announcing an index twice keeps the first item, and an index the controller does not know
// creates none.
void Model::createItem(ModelIndex index) {
    const model::ModelItemPtr chartItem = m_controller->item(index);
    if (!chartItem || item(index))
        return;
    ModelItem* created = nullptr;
    switch (chartItem->kind()) {
    case ItemKind::InitialStep:
    case ItemKind::Step: {
        auto* step = new StepItem(*this, index);
        connect(step, &StepItem::raiseSDFView, m_controller.get(), &model::Model::on_raiseSDFView);
        created = step;
        break;
    }
    case ItemKind::Transition:
        created = new TransitionItem(*this, index);
        break;
    case ItemKind::ParallelBranchOpen:
        created = new ParallelBranchOpenItem(*this, index);
        break;
    case ItemKind::ParallelBranchClose:
        created = new ParallelBranchCloseItem(*this, index);
        break;
    case ItemKind::AlternativeBranchOpen:
        created = new AlternativeBranchOpenItem(*this, index);
        break;
    case ItemKind::AlternativeBranchClose:
        created = new AlternativeBranchCloseItem(*this, index);
        break;
    case ItemKind::Jump:
        created = new JumpItem(*this, index);
        break;
    }
    // Reached with null for a kind that has no case above; nothing is registered then.
    if (!created)
        return;
    m_items[index] = created;
    addItem(created);
    for (QGraphicsView* view : views())
        view->viewport()->update();
}

void Model::withdrawItem(ModelIndex index) {
    ModelItem* withdrawn = item(index);
    if (!withdrawn)
        return;
    // Empties the whole selection, not just this item's part, while the item still exists:
    // unmarking calls setSelected() on each selected item.
    clearSelection();
    m_items.erase(index);
    deleteItem(withdrawn);
}

void Model::deleteItem(ModelItem* item) {
    // removeItem() gives the ownership back to the caller, who then has to delete the item.
    removeItem(item);
    delete item;
}

void Model::on_clearItems() {
    // Taken out of the map before clearSelection() emits its signal, so that receivers find
    // neither selected nor shown items while the old ones are about to go.
    const auto items = std::exchange(m_items, {});
    clearSelection();
    for (const auto& [index, item] : items)
        deleteItem(item);
    // What is left at the top level: the anchor, an editor that stood
    // detached from its item.
    const QList<QGraphicsItem*> rest = this->items();
    // items() returns the topmost first, and children normally stack above their parent. A child
    // is therefore looked at before its parent is deleted and takes it along.
    for (QGraphicsItem* item : rest) {
        if (!item->parentItem())
            delete item;
    }
}

void Model::selectAll() {
    unmarkSelection();
    for (const auto& [index, item] : m_items) {
        item->setSelected(true);
        m_selection.append(item);
    }
    emit selectionChanged();
}

void Model::clearSelection() {
    unmarkSelection();
    emit selectionChanged();
}

// Leaves the signal to the caller: selectAll() and select() emit it only once the new selection is
// complete.
void Model::unmarkSelection() {
    for (ModelItem* item : std::as_const(m_selection))
        item->setSelected(false);
    m_selection.clear();
    QGraphicsScene::clearSelection();
}

// Indexes without an item are skipped, so a list from before a change of the chart can be passed.
// An index given twice is added once, since its item is already selected the second time.
void Model::select(const QList<ModelIndex>& indexes) {
    unmarkSelection();
    for (ModelIndex index : indexes) {
        ModelItem* selected = item(index);
        if (selected && !selected->isSelected()) {
            selected->setSelected(true);
            m_selection.append(selected);
        }
    }
    emit selectionChanged();
}

// m_selection is in the order of the clicks, while the commands get the order of itemLessThan().
// Items whose index the controller no longer knows are left out.
QList<ModelIndex> Model::selectedIndexes() const {
    QList<model::ModelItemPtr> chartItems;
    for (const ModelItem* item : m_selection) {
        if (model::ModelItemPtr chartItem = m_controller->item(item->index()))
            chartItems.append(chartItem);
    }
    std::sort(chartItems.begin(), chartItems.end(), &model::ModelItem::itemLessThan);
    QList<ModelIndex> indexes;
    for (const model::ModelItemPtr& chartItem : chartItems)
        indexes.append(chartItem->index());
    return indexes;
}

// Asks the command classes with the same sorted selection that insert() and removeSelectedItems()
// use.
QList<Model::EditAction> Model::permittedActions() const {
    const QList<ModelIndex> selection = selectedIndexes();
    QList<EditAction> permitted;
    if (actions::InsertBranch::isApplicable(m_controller, selection, ItemKind::Transition))
        permitted << InsertAlternativeBranchLeft << InsertAlternativeBranchRight;
    if (actions::InsertParallelBranch::isApplicable(m_controller, selection))
        permitted << InsertParallelBranchLeft << InsertParallelBranchRight;
    // The flag has the meaning it has in the insert functions below: false for before, true for
    // after.
    if (actions::InsertStepTransition::isApplicable(m_controller, selection, false))
        permitted << InsertStepTransitionBefore;
    if (actions::InsertStepTransition::isApplicable(m_controller, selection, true))
        permitted << InsertStepTransitionAfter;
    if (actions::InsertJump::isApplicable(m_controller, selection))
        permitted << InsertJumpAfter;
    if (actions::RemoveItem::isApplicable(m_controller, selection, false))
        permitted << Remove;
    return permitted;
}

// Shared course of the insertions. The command is built first and then asked for a refusal; a
// refused one is logged and deleted by the unique_ptr without having been executed.
template <class MakeCommand> void Model::insert(MakeCommand makeCommand) {
    const QList<ModelIndex> selection = selectedIndexes();
    std::unique_ptr<actions::Action> command(makeCommand(selection));
    if (const QString refusal = command->refusal(); !refusal.isEmpty()) {
        orvoutil::Log::singleton() << orvoutil::Log::Error << refusal.toStdString() << '\n';
        return;
    }
    // release() hands the command to the controller; the unique_ptr must not delete it as well.
    m_controller->execute(command.release());
    // Executing may have replaced items, so the selection is restored from the indexes and not
    // from the old pointers.
    select(selection);
}

void Model::insertStepTransitionBefore() {
    insert([this](const QList<ModelIndex>& selection) {
        return new actions::InsertStepTransition(*m_controller, selection, false);
    });
}

void Model::insertStepTransitionAfter() {
    insert([this](const QList<ModelIndex>& selection) {
        return new actions::InsertStepTransition(*m_controller, selection, true);
    });
}

// The last argument picks the side: false here, true in insertAlternativeBranchRight(). The
// parallel branches use it in the same way.
void Model::insertAlternativeBranchLeft() {
    insert([this](const QList<ModelIndex>& selection) {
        return new actions::InsertAlternativeBranch(*m_controller, selection, false);
    });
}

void Model::insertAlternativeBranchRight() {
    insert([this](const QList<ModelIndex>& selection) {
        return new actions::InsertAlternativeBranch(*m_controller, selection, true);
    });
}

void Model::insertParallelBranchLeft() {
    insert([this](const QList<ModelIndex>& selection) {
        return new actions::InsertParallelBranch(*m_controller, selection, false);
    });
}

void Model::insertParallelBranchRight() {
    insert([this](const QList<ModelIndex>& selection) {
        return new actions::InsertParallelBranch(*m_controller, selection, true);
    });
}

void Model::insertJumpAfter() {
    insert([this](const QList<ModelIndex>& selection) {
        return new actions::InsertJump(*m_controller, selection);
    });
}

void Model::removeSelectedItems(bool wholeBranch) {
    // Unlike insert(), a removal that does not apply is dropped without a log line, and no
    // selection is restored afterwards.
    const QList<ModelIndex> selection = selectedIndexes();
    if (actions::RemoveItem::isApplicable(m_controller, selection, wholeBranch))
        m_controller->execute(new actions::RemoveItem(*m_controller, selection, wholeBranch));
}

bool Model::collectItemsToRemove(QList<ModelIndex>& steps, bool wholeBranch) const {
    return actions::RemoveItem::removedSteps(m_controller, selectedIndexes(), steps, wholeBranch);
}

void Model::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (magnifierOn())
        return;
    const QList<QGraphicsItem*> hit = items(event->scenePos());
    // A condition being edited keeps the focus; the press may go on into it.
    if (focusItem() && !dynamic_cast<TransitionItemEditor*>(focusItem()))
        setFocusItem(nullptr, Qt::OtherFocusReason);
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool right = event->button() == Qt::RightButton;
    // A left press on an editor is for the editor. A right press opens the
    // menu of the item under it, whose removals act on the selection: it
    // selects that item, and keeps a selection the item already belongs to.
    ModelItem* pressed = nullptr;
    for (QGraphicsItem* item = hit.isEmpty() ? nullptr : hit.first(); item && !pressed;
         item = right ? item->parentItem() : nullptr)
        pressed = dynamic_cast<ModelItem*>(item);
    // Without Ctrl, a left press on an editor or on empty space leaves `pressed` null and so just
    // clears the selection.
    if (!control && !(right && pressed && pressed->isSelected()))
        clearSelection();
    // With A and B selected, a left press on A leaves A alone, since the selection was cleared
    // above; Ctrl with a press on A leaves B; a right press on A keeps both.
    if (pressed) {
        if (!pressed->isSelected()) {
            m_selection.append(pressed);
            pressed->setSelected(true);
        } else if (control) {
            m_selection.removeOne(pressed);
            pressed->setSelected(false);
        }
    }
    emit selectionChanged();
    // Passed on last, so that an item's menu or editor opened by this press already meets the new
    // selection.
    QGraphicsScene::mousePressEvent(event);
}

// With the magnifier on, the press was kept from the items, so the moves, releases and double
// clicks that belong to it are kept from them too.
void Model::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!magnifierOn())
        QGraphicsScene::mouseMoveEvent(event);
}

void Model::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (!magnifierOn())
        QGraphicsScene::mouseReleaseEvent(event);
}

void Model::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    if (!magnifierOn())
        QGraphicsScene::mouseDoubleClickEvent(event);
}

} // namespace tolvane::sfc::schematic
