#pragma once

#include "tolvane/sfc/model/DataRole.h"

#include <QGraphicsScene>
#include <QList>
#include <QVariant>
#include <map>
#include <memory>

class QGraphicsRectItem;

namespace tolvane::sfc::schematic {

class ModelItem;

using model::DataRole;
using model::ModelIndex;

// The chart scene: one scene item for every item the chart controller
// announces, placed in the controller's grid of cells 100 wide and 40 high.
// It keeps a selection of its own (in the order of selecting; Qt's selection
// stays empty), tells which editing actions the selection permits, and turns
// them into the controller's commands. GUI thread only.
class Model : public QGraphicsScene {
    Q_OBJECT

public:
    // What permittedActions lists; the chart tab's insert actions take the
    // codes 0 to 6 in this order.
    enum EditAction {
        InsertStepTransitionBefore = 0,
        InsertStepTransitionAfter = 1,
        InsertAlternativeBranchLeft = 2,
        InsertAlternativeBranchRight = 3,
        InsertParallelBranchLeft = 4,
        InsertParallelBranchRight = 5,
        InsertJumpAfter = 6,
        Remove = 7,
    };

    // A scene showing the whole chart at once.
    static std::shared_ptr<Model> create(const std::shared_ptr<model::Model>& controller);
    ~Model() override;

    const std::shared_ptr<model::Model>& model() const { return m_controller; }
    QVariant data(ModelIndex index, DataRole role) const;
    // The scene item of an index, null when there is none.
    ModelItem* item(ModelIndex index) const;

    QList<EditAction> permittedActions() const;
    // The selected items' indexes, by row and then column.
    QList<ModelIndex> selectedIndexes() const;
    // Selects exactly the items of these indexes; an index without item is
    // skipped.
    void select(const QList<ModelIndex>& indexes);

    void insertStepTransitionBefore();
    void insertStepTransitionAfter();
    void insertAlternativeBranchLeft();
    void insertAlternativeBranchRight();
    void insertParallelBranchLeft();
    void insertParallelBranchRight();
    void insertJumpAfter();
    void removeSelectedItems(bool wholeBranch);
    // The steps removeSelectedItems with the same flag would delete; whether
    // there are any.
    bool collectItemsToRemove(QList<ModelIndex>& steps, bool wholeBranch) const;

public slots:
    void on_dataChanged(tolvane::sfc::model::ModelIndex index, tolvane::sfc::model::DataRole role);
    void on_clearItems();
    void clearSelection();
    void selectAll();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    explicit Model(const std::shared_ptr<model::Model>& controller);

    void createItem(ModelIndex index);
    void withdrawItem(ModelIndex index);
    // Runs the insert command made for the sorted selection and selects the
    // same items in the rebuilt scene.
    template <class MakeCommand> void insert(MakeCommand makeCommand);
    void deleteItem(ModelItem* item);
    // Resets the marks and empties both selections, without telling.
    void unmarkSelection();

    const std::shared_ptr<model::Model> m_controller;
    std::map<ModelIndex, ModelItem*> m_items;
    QList<ModelItem*> m_selection;
};

} // namespace tolvane::sfc::schematic
