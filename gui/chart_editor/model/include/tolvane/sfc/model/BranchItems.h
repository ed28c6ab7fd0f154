#pragma once

#include "tolvane/sfc/model/ModelItem.h"

namespace tolvane::sfc::model {

class CloseItem;

// The divergence line of a branch container. Nested containers of its kind
// that open one of its branches are folded into it: their branches become
// its successors, and it lists their close items too.
class OpenItem : public ModelItem {
public:
    using ModelItem::ModelItem;

    // The close item that ends the branches of its own container.
    ModelItem* closeItem() const;
    // The listed close item with the greatest row.
    ModelItem* lastCloseItem() const;
    const QList<ModelItemPtr>& closeItems() const { return m_closeItems; }
    // The controller links the graph with this.
    void setCloseItems(const QList<ModelItemPtr>& closeItems) { m_closeItems = closeItems; }
    // The close item made together with this one for the same container.
    const std::shared_ptr<CloseItem>& pairedClose() const { return m_pairedClose; }

    int width() const override;
    int columnSpan() const override;
    // The open item's column plus the widths of the branches before the one
    // that `entry` starts.
    int columnOfBranch(const ModelItem* entry) const;
    // The width of the branch whose entry is successor `i`, counting the
    // branches of a container folded in there as one; moves `i` past them.
    // `stop`, when given, ends the measure inside a folded container.
    int branchWidth(const orvogen::sfc::SFCItem* container, int& i, int end, const ModelItem* stop) const;

private:
    friend class Model;

    std::shared_ptr<CloseItem> m_pairedClose;
    QList<ModelItemPtr> m_closeItems;
};

// The convergence line of a branch container; close items of nested
// containers of its kind that end one of its branches are folded into it.
class CloseItem : public ModelItem {
public:
    using ModelItem::ModelItem;

    const QList<ModelItem*>& openItems() const { return m_openItems; }
    // The controller links the graph with this.
    void setOpenItems(const QList<ModelItem*>& openItems) { m_openItems = openItems; }
    OpenItem* pairedOpen() const { return m_pairedOpen; }

    int column() const override;
    int width() const override { return 0; }
    int columnSpan() const override;
    // The open item reacts to the container's notifications.
    void on_notify(const orvogen::observer::DataRole&, ObservableType*,
                   const zeb::core::variant::Variant&) override {}

private:
    friend class Model;

    OpenItem* m_pairedOpen = nullptr;
    QList<ModelItem*> m_openItems;
};

class ParallelBranchOpenItem : public OpenItem {
public:
    ParallelBranchOpenItem(Model& model, std::shared_ptr<orvogen::sfc::SFCItem> item)
        : OpenItem(model, ItemKind::ParallelBranchOpen, std::move(item)) {}
    int height() const override { return 1; }
};

class ParallelBranchCloseItem : public CloseItem {
public:
    ParallelBranchCloseItem(Model& model, std::shared_ptr<orvogen::sfc::SFCItem> item)
        : CloseItem(model, ItemKind::ParallelBranchClose, std::move(item)) {}
    int height() const override { return 0; }
};

class AlternativeBranchOpenItem : public OpenItem {
public:
    AlternativeBranchOpenItem(Model& model, std::shared_ptr<orvogen::sfc::SFCItem> item)
        : OpenItem(model, ItemKind::AlternativeBranchOpen, std::move(item)) {}
    int height() const override { return 0; }
};

class AlternativeBranchCloseItem : public CloseItem {
public:
    AlternativeBranchCloseItem(Model& model, std::shared_ptr<orvogen::sfc::SFCItem> item)
        : CloseItem(model, ItemKind::AlternativeBranchClose, std::move(item)) {}
    // A parallel divergence right after the convergence shares its row.
    int height() const override;
};

} // namespace tolvane::sfc::model
