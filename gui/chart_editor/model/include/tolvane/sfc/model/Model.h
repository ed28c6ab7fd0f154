#pragma once

#include "tolvane/project/Program.h"
#include "tolvane/project/Project.h"
#include "tolvane/sfc/model/DataRole.h"

#include <QList>
#include <QVariant>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include <xercesc/util/XercesDefs.hpp>

class QUndoCommand;

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace orvogen::gen::session {
class SerializationIdSession;
}
namespace orvogen::sfc {
class Model;
class SFCItem;
} // namespace orvogen::sfc

namespace tolvane::sfc::model {

using SFCItemPtr = std::shared_ptr<orvogen::sfc::SFCItem>;

// The GUI-side controller of a project's main program. It mirrors the core
// chart as a graph of chart items, each with a stable index, answers and
// changes their data by role, tells the chart scene about every change, runs
// the chart's commands and marks the steps a running program is in. The
// controller changes the chart's structure only through its insertion
// operations; every structural change reaches it as a notification of the
// chart or of an item, after which the item graph follows. GUI thread only.
class Model : public tolvane::project::Program {
    Q_OBJECT

public:
    static std::shared_ptr<Model> create(const std::shared_ptr<orvogen::sfc::Model>& chart,
                                         tolvane::project::Project* project);
    ~Model() override;

    // For the null index and role Name the translated "Main program";
    // otherwise what the item of the index answers, invalid without item.
    QVariant data(ModelIndex index, DataRole role) const;
    ModelItemPtr item(ModelIndex index) const;
    // The item made for a core item (the open item for a container), null
    // when there is none.
    ModelItemPtr itemOf(const SFCItemPtr& item) const;
    // The registered items, by index.
    QList<ModelItemPtr> items() const;
    int itemCount() const { return static_cast<int>(m_items.size()); }
    ModelItemPtr rootItem() const { return m_rootItem; }
    std::shared_ptr<orvogen::sfc::Model> orvogenModel() const { return m_chart; }

    void setData(ModelIndex index, const QVariant& value, DataRole role);
    // Announces the whole chart again: clearItems, then every item depth
    // first from the root, then the active marks.
    void refresh();

    // A new core step, not yet in the chart, with the default time slice of
    // the settings.
    SFCItemPtr createStep() const;
    // Makes a step (with the default time slice of the settings) and a
    // transition and inserts them before or after `item`.
    void insertStepTransition(const ModelItemPtr& item, bool before, SFCItemPtr& step,
                              SFCItemPtr& transition);
    void insertPair(const ModelItemPtr& item, bool before, const SFCItemPtr& step,
                    const SFCItemPtr& transition);
    // Links the free item `item` in before `anchor`; before the chart's first
    // item it becomes the chart's first item, which the core leaves to its
    // caller.
    void insertBefore(const SFCItemPtr& anchor, const SFCItemPtr& item);
    // Appends a jump (after a new transition when the branch ends with a step)
    // at the end of the branch of `item`, leading to where that branch's
    // sequence starts over. The caller has checked that the branch takes one.
    void insertJump(const ModelItemPtr& item, SFCItemPtr& jump, SFCItemPtr& transition,
                    ModelItemPtr& endItem);
    void insertJumpAfter(const ModelItemPtr& endItem, const SFCItemPtr& jump, const SFCItemPtr& transition);
    // While set, the item graph waits with linking what stays in the chart
    // until the flag is cleared (what leaves it is withdrawn at once): a
    // command moving a sequence passes through states not worth mirroring.
    void setMergeSuspended(bool suspended);

    // Runs a chart command: the undoable kinds go onto the project's undo
    // stack, any other runs once and is deleted. Takes the command over.
    void execute(QUndoCommand* command);

    // Appends the chart's layout element "md:sfc" to `parent`.
    void generateDOMTree(xercesc::DOMElement* parent, orvogen::gen::session::SerializationIdSession& session,
                         bool active) const;

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

signals:
    void modelChanged(tolvane::sfc::model::Model* model, tolvane::sfc::model::ModelIndex index,
                      tolvane::sfc::model::DataRole role);
    void dataChanged(tolvane::sfc::model::ModelIndex index, tolvane::sfc::model::DataRole role);
    void clearItems();
    void raiseSDFView(tolvane::sfc::model::ModelItemPtr item);

public slots:
    void on_raiseSDFView(tolvane::sfc::model::ModelIndex index);

private slots:
    void on_project_modeChanged(tolvane::project::Project::Mode_t mode);
    void on_data_changed(tolvane::sfc::model::ModelIndex index, tolvane::sfc::model::DataRole role);

private:
    friend class ModelItem;
    class GraphRules;

    Model(const std::shared_ptr<orvogen::sfc::Model>& chart, tolvane::project::Project* project);

    // The item of a core item, made when there is none yet; null for a core
    // item of no kind the chart shows.
    ModelItemPtr itemFor(const SFCItemPtr& item);
    void makeRootItem(const SFCItemPtr& root);
    // The item leaves the graph for one of another kind that its core item
    // gets next; it is kept, as withdrawn items' links may still name it and
    // its core item may take it back.
    void replaceItem(const ModelItemPtr& item);
    // The replaced item of that kind, handed back once; null when none.
    ModelItemPtr formerItem(const SFCItemPtr& core, ItemKind kind);
    void registerItem(const ModelItemPtr& item);
    void unregisterItem(const ModelItemPtr& item);
    // Links the items of every top-level item, as each later change does.
    void buildGraph();
    bool inChart(const orvogen::sfc::SFCItem& item) const;
    // A structural change at `item` (inserted, or given a branch or a branch
    // less): the graph around it follows now, or once merging is no longer
    // suspended.
    void follow(const SFCItemPtr& item);
    void followRemoval(const SFCItemPtr& removed);
    void followBranchRemoval(orvogen::sfc::SFCItem& container, const SFCItemPtr& start);
    void relinkPending();
    void relinkRegion(orvogen::sfc::SFCItem& region);
    // The items of these core items leave the controller; their neighbours
    // are noted to be linked anew.
    void withdraw(const std::vector<orvogen::sfc::SFCItem*>& items);

    std::shared_ptr<orvogen::sfc::Model> m_chart;
    std::map<ModelIndex, ModelItemPtr> m_items;
    ModelItemPtr m_rootItem;
    // Every item ever made, so that a core item that returns (undo, redo)
    // gets its item and index back.
    std::map<SFCItemPtr, ModelItemPtr> m_itemMap;
    // Items whose core items have items of another kind now (a step that
    // became or stopped being the first item), by core item and kind, so
    // that a step keeps one item of each kind and its index.
    std::map<std::pair<SFCItemPtr, ItemKind>, ModelItemPtr> m_replacedItems;
    std::set<ModelIndex> m_activeSet;
    bool m_mergeSuspended = false;
    // Where the chart changed since the graph last followed.
    std::vector<SFCItemPtr> m_pending;
};

} // namespace tolvane::sfc::model
