#pragma once

#include "tolvane/project/Program.h"
#include "tolvane/project/Project.h"
#include "tolvane/sdf/model/ModelIndex.h"
#include "tolvane/sdf/model/NetItem.h"
#include "util/UniqueId.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QSize>
#include <QString>
#include <QVariant>
#include <memory>

class QUndoCommand;

namespace orvogen::sdf {
class Actor;
class ActorDevice;
class ActorType;
class ActorVariantDescriptor;
class Model;
} // namespace orvogen::sdf

namespace tolvane::sdf::model {

class ActorItem;
class ConnectorItem;
class ModelItem;
class TextItem;

// The GUI-side controller of one dataflow subprogram. It wraps the core
// subprogram and keeps a tree of items for its blocks, connectors, state
// variables, nets with their lines and free texts, with the layout the core
// does not hold. Every edit comes through an undo command that calls one of
// its changing operations; each change is announced as (index, role) through
// `dataChanged`, repeated as `modelChanged` for listeners of several
// controllers. GUI thread only.
class Model : public tolvane::project::Program {
    Q_OBJECT

public:
    // How values are shown on the schematic.
    enum ValueDisplay { NoValues = 0, ShowData = 1, ShowToolTips = 2 };

    // A controller with an empty item tree.
    static std::shared_ptr<Model> create(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                         tolvane::project::Project& project);
    ~Model() override;

    // Reading
    // Name on the root index, the grid size on any index, every index for
    // ItemIndices; otherwise the item's own answer, invalid without an item.
    QVariant data(const ModelIndex& index, DataRole role) const;
    std::shared_ptr<ModelItem> modelItem(const ModelIndex& index) const;
    std::shared_ptr<orvogen::sdf::Model> sdfModel() const { return m_sdfModel; }
    double gridSize() const { return m_gridSize; }
    const QByteArray& viewLayout() const { return m_viewLayout; }
    void setViewLayout(const QByteArray& layout) { m_viewLayout = layout; }
    bool showData() const { return m_valueDisplay == ShowData; }
    bool showToolTips() const { return m_valueDisplay == ShowToolTips; }
    int valueDisplay() const { return m_valueDisplay; }
    // Turning one mode off leaves the other one alone.
    void setShowData(bool show);
    void setShowToolTips(bool show);
    // Depth of the controller's own undo macros; 0 outside them.
    int macroDepth() const { return m_macroDepth; }
    bool isUniqueActorName(const QString& name, const ModelIndex& block) const;
    // Two connectors of opposite directions.
    bool isConnectable(const ModelIndex& a, const ModelIndex& b) const;

    // Changing; each change is announced.
    // Hands the value to the item, then announces the role, with or without an item.
    void setData(const ModelIndex& index, const QVariant& value, DataRole role);
    // A new block of the type and variant with its item; null when the core
    // makes no block.
    std::shared_ptr<ActorItem>
    createActor(const util::UniqueId<orvogen::sdf::ActorType>& type, const QPointF& position,
                const QSize& size, orvogen::sdf::ActorDevice* device,
                const util::UniqueId<orvogen::sdf::ActorVariantDescriptor>& variant, bool temporary);
    // The same with an item outside the tree, which announces nothing: for
    // an edit that takes the block out of the graph again and inserts it
    // through insertActorItem.
    std::shared_ptr<ActorItem>
    createDetachedActor(const util::UniqueId<orvogen::sdf::ActorType>& type, const QPointF& position,
                        const QSize& size, orvogen::sdf::ActorDevice* device,
                        const util::UniqueId<orvogen::sdf::ActorVariantDescriptor>& variant);
    // The item of a block the core graph holds; size -1 x -1 means none stored.
    std::shared_ptr<ActorItem> createActorItem(const std::shared_ptr<orvogen::sdf::Actor>& actor,
                                               const QPointF& position, const QSize& size, bool nameVisible,
                                               bool temporary);
    // Puts a removed block back into the graph and the tree, and takes it out.
    void insertActorItem(const std::shared_ptr<ActorItem>& block);
    void removeActorItem(const std::shared_ptr<ActorItem>& block);
    std::shared_ptr<TextItem> createTextItem(const QPointF& position, const QString& text);
    void insertTextItem(const std::shared_ptr<TextItem>& text);
    void removeTextItem(const std::shared_ptr<TextItem>& text);
    // A net from an output to an input; null, changing nothing, when the core
    // refuses the edge.
    std::shared_ptr<NetItem> addNet(ConnectorItem* source, ConnectorItem* target);
    // The net of an edge the core graph holds, with its first line.
    std::shared_ptr<NetItem> createNetItem(ConnectorItem* source, ConnectorItem* target,
                                           const util::UniqueId<orvogen::SDFedge>& edge);
    // Puts a removed net back with the numbers its edges had per target; a
    // refused edge leaves the net detached, and the result false.
    bool insertNet(const std::shared_ptr<NetItem>& net, const NetItem::EdgeNumbers& productions,
                   const NetItem::EdgeNumbers& consumptions, const NetItem::EdgeNumbers& delays);
    void removeNet(const std::shared_ptr<NetItem>& net);

    // The block shown while one is dragged in from the block library, before
    // it is dropped: made (false when the core makes none), moved, thrown
    // away, or committed as one undoable addition at the drop position.
    bool createTemporaryActor(const util::UniqueId<orvogen::sdf::ActorType>& type,
                              const util::UniqueId<orvogen::sdf::ActorVariantDescriptor>& variant,
                              const QPointF& position);
    void moveTemporaryActor(const QPointF& position);
    void removeTemporaryActor();
    void commitTemporaryActor(const QPointF& position);

    // Undo: pushed commands run their redo at once. A macro holds the
    // subprogram's update open until it ends.
    void push(QUndoCommand* command);
    void beginMacro(const QString& text);
    void endMacro(bool update);

    // Copy and paste through the project's clipboard, which holds the copied
    // items themselves. A paste makes new blocks of the copied variants in
    // this subprogram with the copied names, values and properties, the nets
    // between them and the texts, as one undo step, and returns what to
    // select: texts first, then each block followed by the lines leaving it.
    // (Defined with the undo commands it pushes.)
    void copy(const QSet<ModelIndex>& blocks, const QSet<ModelIndex>& nets, const QSet<ModelIndex>& texts);
    // The blocks on the clipboard this subprogram cannot hold: no variant of
    // theirs here, or none left on the device.
    int countNotInsertable() const;
    // The same blocks, each named with why: "\"LED\": ...".
    QStringList notInsertable() const;
    // Shifted by (72, 72) times the pastes since the last copy from here.
    ModelIndexList paste();
    // The top-left copied item lands on the point.
    ModelIndexList pasteAt(const QPointF& point);
    int pasteCount() const { return m_pasteCount; }

    // Tells every block that the subprogram joined (true) or left its project.
    void notifyActors(bool joined);

    // The core subprogram's renames and delay changes.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

    // For the items: entering and forgetting them in the index table.
    void enter(const std::shared_ptr<ModelItem>& item);
    void forget(const ModelIndex& index);
    // The block items, in the order they were attached.
    QList<std::shared_ptr<ActorItem>> actorItems() const;

signals:
    void dataChanged(tolvane::sdf::model::ModelIndex index, tolvane::sdf::model::DataRole role);
    void modelChanged(tolvane::sdf::model::Model* model, tolvane::sdf::model::ModelIndex index,
                      tolvane::sdf::model::DataRole role);
    void temporaryActorDone(bool inserted);
    void globalVariableRefsChanged();

public slots:
    // Leaving a run: every connector and state variable redraws its value.
    void on_project_modeChanged(tolvane::project::Project::Mode_t mode);
    void on_project_executionModeChanged();
    // The blocks of the renamed device show its new name.
    void on_deviceNameChanged(tolvane::project::DevicePtr device);
    void on_data_changed(tolvane::sdf::model::ModelIndex index, tolvane::sdf::model::DataRole role);

private:
    Model(const std::shared_ptr<orvogen::sdf::Model>& subprogram, tolvane::project::Project& project);
    void init();
    void announceGlobalVariableUse(const orvogen::sdf::Actor& actor);
    bool nameVisibleOf(const util::UniqueId<orvogen::sdf::ActorVariantDescriptor>& variant) const;
    void dropTemporaryActor(bool inserted);
    ModelIndexList pasteShifted(const QPointF& offset, int factor);

    std::shared_ptr<ModelItem> m_root;
    std::shared_ptr<ModelItem> m_units;
    std::shared_ptr<ModelItem> m_nets;
    std::shared_ptr<ModelItem> m_texts;
    QHash<ModelIndex, std::shared_ptr<ModelItem>> m_items;
    // The entered block items by their core blocks: a rename in the core
    // finds its item without a walk over every block.
    QHash<const orvogen::sdf::Actor*, ModelIndex> m_blocksByActor;
    std::shared_ptr<ActorItem> m_temporaryItem;
    double m_gridSize = 6.0;
    std::shared_ptr<orvogen::sdf::Model> m_sdfModel;
    QByteArray m_viewLayout;
    int m_valueDisplay = ShowData;
    int m_macroDepth = 0;
    int m_pasteCount = 0;
};

} // namespace tolvane::sdf::model

Q_DECLARE_METATYPE(tolvane::sdf::model::Model*)
