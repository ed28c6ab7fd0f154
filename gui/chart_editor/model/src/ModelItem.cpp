/*
 * Ties an item of the core chart to its place in a grid and to its neighbours along the chart's
 * edges. Row and column are derived from the predecessors on first request, recursively, and then
 * kept until resetLayoutCache, so changing the edges alone leaves old positions standing. The
 * branch helpers walk down the first successors instead and serve the widths and branch checks of
 * steps and transitions. Notices from the core item arrive in on_notify, which hands changes of
 * the chart's structure to the controller.
 */
#include "tolvane/sfc/model/ModelItem.h"

#include "orvogen/sfc/SFCItem.h"
#include "tolvane/sfc/model/BranchItems.h"
#include "tolvane/sfc/model/Model.h"

#include <algorithm>

namespace tolvane::sfc::model {

using CoreRole = orvogen::observer::DataRole;

ModelItem::ModelItem(Model& model, ItemKind kind, std::shared_ptr<orvogen::sfc::SFCItem> item)
    : m_model(model), m_kind(kind), m_orvogenItem(std::move(item)) {
    // Undone by the destructor, so that the core item doesn't notify an observer that is gone.
    m_orvogenItem->registerObserver(this);
}

ModelItem::~ModelItem() {
    detachFromObservables();
}

ModelItemPtr ModelItem::successor(int i) const {
    return i >= 0 && i < m_successors.size() ? m_successors[i] : nullptr;
}

ModelItem* ModelItem::firstPredecessor() const {
    return m_predecessors.isEmpty() ? nullptr : m_predecessors.first();
}

int ModelItem::indexOfSuccessor(const ModelItem* item) const {
    for (int i = 0; i < m_successors.size(); ++i) {
        if (m_successors[i].get() == item)
            return i;
    }
    return -1;
}

int ModelItem::indexOfPredecessor(const ModelItem* item) const {
    return static_cast<int>(m_predecessors.indexOf(item));
}

void ModelItem::clearEdges() {
    m_successors.clear();
    m_predecessors.clear();
}

// The predecessor that ends lowest decides: predecessors ending at 4 and 6 give row 6. Without
// predecessors the row is 0; -1 marks a row not yet computed.
int ModelItem::row() const {
    if (m_row < 0) {
        int row = 0;
        for (const ModelItem* predecessor : m_predecessors)
            row = std::max(row, predecessor->row() + predecessor->height());
        m_row = row;
    }
    return m_row;
}

int ModelItem::column() const {
    return generalColumn();
}

// Each predecessor offers its own column plus this item's position among its successors, and the
// leftmost offer wins: offers of 2+0 and 3+0 give column 2.
int ModelItem::generalColumn() const {
    if (m_column < 0) {
        int column = 0;
        for (int i = 0; i < m_predecessors.size(); ++i) {
            const ModelItem* predecessor = m_predecessors[i];
            const int candidate = predecessor->column() + predecessor->indexOfSuccessor(this);
            column = i == 0 ? candidate : std::min(column, candidate);
        }
        m_column = column;
    }
    return m_column;
}

// Counts nesting along the first successors. Starting inside a branch, a nested container with one
// close item raises the depth to 1 and its close brings it back to 0; the next close makes it -1
// and is the one sought. Null if the chain ends before that.
ModelItem* ModelItem::closeOfBranch() const {
    int depth = 0;
    for (const ModelItem* item = this; item; item = item->successor(0).get()) {
        if (const auto* open = dynamic_cast<const OpenItem*>(item))
            depth += static_cast<int>(open->closeItems().size());
        else if (const auto* close = dynamic_cast<const CloseItem*>(item)) {
            depth -= static_cast<int>(close->openItems().size());
            if (depth < 0)
                return const_cast<ModelItem*>(item);
        }
    }
    return nullptr;
}

// The widest item after this one, up to the end of the branch and at least 1. A nested container
// counts with the width of its open item; the walk then jumps to its last close item, past its
// contents.
int ModelItem::widthOfBranchRest() const {
    const ModelItem* end = closeOfBranch();
    int width = 1;
    for (const ModelItem* item = successor(0).get(); item && item != end;) {
        width = std::max(width, item->width());
        const auto* open = dynamic_cast<const OpenItem*>(item);
        item = open && open->lastCloseItem() ? open->lastCloseItem() : item->successor(0).get();
    }
    return width;
}

bool ModelItem::closesBranchOpener(const ModelItem* item, ItemKind kind) {
    if (!item || item->kind() != kind)
        return false;
    const auto& container = item->orvogenItem();
    // The first item of a branch has its container as previous item. The parent is checked first
    // because a container at the very start of the chart has neither, and two nulls would compare
    // equal.
    return container->getParent() && container->getPrev().get() == container->getParent();
}

void ModelItem::resetLayoutCache() {
    m_row = -1;
    m_column = -1;
}

bool ModelItem::itemLessThan(const ModelItemPtr& a, const ModelItemPtr& b) {
    return a->row() < b->row() || (a->row() == b->row() && a->column() < b->column());
}

QVariant ModelItem::data(DataRole role) const {
    const auto indexes = [](const auto& items) {
        QVariantList list;
        for (const auto& item : items)
            list.append(item->index().value());
        return list;
    };
    switch (role) {
    case DataRole::Kind:
        return static_cast<int>(m_kind);
    case DataRole::Column:
        return column();
    case DataRole::Row:
        return row();
    case DataRole::Predecessors:
        return indexes(m_predecessors);
    case DataRole::Successors:
        return indexes(m_successors);
    case DataRole::Active:
        return m_active;
    case DataRole::ColumnSpan:
        return columnSpan();
    case DataRole::RowSpan:
        return rowSpan();
    default:
        return {};
    }
}

void ModelItem::setData(const QVariant& value, DataRole role) {
    if (role == DataRole::Active)
        m_active = value.toBool();
}

void ModelItem::emitDataChanged(DataRole role) {
    emit m_model.dataChanged(m_index, role);
}

void ModelItem::on_notify(const CoreRole& role, ObservableType* sender, const zeb::core::variant::Variant&) {
    auto* item = dynamic_cast<orvogen::sfc::SFCItem*>(sender);
    switch (role) {
    case CoreRole::ItemInsertedAfter:
    case CoreRole::ItemInsertedBefore:
    case CoreRole::BranchAdded:
        // The sender is the item now in the chart.
        if (item)
            m_model.follow(item->getPtr());
        break;
    case CoreRole::BranchRemoved:
        if (item)
            m_model.followBranchRemoval(*m_orvogenItem, item->getPtr());
        break;
    default:
        break;
    }
}

} // namespace tolvane::sfc::model
