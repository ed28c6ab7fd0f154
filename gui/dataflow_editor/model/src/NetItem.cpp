#include "tolvane/sdf/model/NetItem.h"

#include "tolvane/sdf/model/ConnectorItem.h"
#include "tolvane/sdf/model/Model.h"

#include <QQueue>

namespace tolvane::sdf::model {

NetItem::NetItem(Model* model, ModelItem* group, ConnectorItem* source, ConnectorItem* target,
                 const EdgeId& edge)
    : ModelItem(model, group, NetItemType), m_source(source) {
    m_targets.insert(target, edge);
}

std::shared_ptr<NetItem> NetItem::create(Model* model, ModelItem* group, ConnectorItem* source,
                                         ConnectorItem* target, const EdgeId& edge) {
    std::shared_ptr<NetItem> net(new NetItem(model, group, source, target, edge));
    // The line group hangs below the net before the net itself is announced.
    net->m_lines = ModelItem::create(model, net.get(), LineGroup);
    net->attach();
    return net;
}

QVariant NetItem::data(DataRole role) const {
    const QVariant base = ModelItem::data(role);
    if (base.isValid())
        return base;
    switch (role) {
    case NetLines: {
        ModelIndexList lines;
        for (const std::shared_ptr<ModelItem>& line : m_lines->children())
            lines.append(line->index());
        return QVariant::fromValue(lines);
    }
    case NetSource:
        return QVariant::fromValue(m_source->index());
    default:
        return {};
    }
}

QList<ConnectorItem*> NetItem::targetConnectors() const {
    QList<ConnectorItem*> targets;
    for (const ConnectorItem* target : m_targets.keys())
        targets.append(const_cast<ConnectorItem*>(target));
    return targets;
}

QList<NetItem::EdgeId> NetItem::edgeIds() const {
    return m_targets.values();
}

void NetItem::walk(QList<ModelItem*>* lines, QList<ConnectorItem*>* targets,
                   QMap<ConnectorItem*, ModelItem*>* targetLines, ModelItem* start) const {
    if (!start) {
        if (m_lines->children().isEmpty())
            return;
        start = m_lines->children().first().get();
    }
    QQueue<ModelItem*> queue;
    queue.enqueue(start);
    while (!queue.isEmpty()) {
        ModelItem* item = queue.dequeue();
        if (item->type() == LineItemType && lines)
            lines->append(item);
        if (!item->children().isEmpty()) {
            for (const std::shared_ptr<ModelItem>& child : item->children())
                queue.enqueue(child.get());
            continue;
        }
        if (!targets)
            continue;
        const ModelIndex end = model()->data(item->index(), LineEnd).value<ModelIndex>();
        if (auto* target = dynamic_cast<ConnectorItem*>(model()->modelItem(end).get())) {
            targets->append(target);
            if (targetLines)
                targetLines->insert(target, item);
        }
    }
}

QList<ConnectorItem*> NetItem::targetsBelow(ModelItem* item) const {
    QList<ConnectorItem*> targets;
    if (!item || item->type() == LineItemType)
        walk(nullptr, &targets, nullptr, item);
    return targets;
}

} // namespace tolvane::sdf::model
