#pragma once

#include "tolvane/sdf/model/ModelItem.h"
#include "util/UniqueId.h"

#include <QMap>

namespace orvogen {
class SDFedge;
}

namespace tolvane::sdf::model {

class ConnectorItem;

// The item of one net: from an output connector to the input connectors it
// reaches, each through one core edge. Its line group holds the drawn lines
// as a tree: the first line starts at the source, a line without branches
// ends at a target.
class NetItem : public ModelItem {
public:
    using EdgeId = util::UniqueId<orvogen::SDFedge>;
    // A number per target connector: an edge's production, consumption or delay.
    using EdgeNumbers = QMap<const ConnectorItem*, unsigned>;

    // Attached under the group, with an empty line group.
    static std::shared_ptr<NetItem> create(Model* model, ModelItem* group, ConnectorItem* source,
                                           ConnectorItem* target, const EdgeId& edge);

    // NetLines and NetSource; nothing is set.
    QVariant data(DataRole role) const override;

    ConnectorItem* source() const { return m_source; }
    const std::shared_ptr<ModelItem>& lineGroup() const { return m_lines; }
    QList<ConnectorItem*> targetConnectors() const;
    QList<EdgeId> edgeIds() const;
    EdgeId edgeOf(const ConnectorItem* target) const { return m_targets.value(target); }

    // Breadth first from `start` (the first line when null): the lines, the
    // target connectors reached and, per target, its last line, each for
    // what is asked.
    void walk(QList<ModelItem*>* lines, QList<ConnectorItem*>* targets,
              QMap<ConnectorItem*, ModelItem*>* targetLines, ModelItem* start) const;
    // The targets reached from a line; empty for any other item.
    QList<ConnectorItem*> targetsBelow(ModelItem* item) const;

private:
    NetItem(Model* model, ModelItem* group, ConnectorItem* source, ConnectorItem* target, const EdgeId& edge);

    std::shared_ptr<ModelItem> m_lines;
    ConnectorItem* m_source;
    QMap<const ConnectorItem*, EdgeId> m_targets;
};

} // namespace tolvane::sdf::model
