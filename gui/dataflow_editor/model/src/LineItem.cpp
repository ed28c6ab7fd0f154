#include "tolvane/sdf/model/LineItem.h"

#include "tolvane/sdf/model/ConnectorItem.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/NetItem.h"

#include <QLineF>

namespace tolvane::sdf::model {

LineItem::LineItem(Model* model, ModelItem* parent, const ModelIndex& start, const ModelIndex& end)
    : ModelItem(model, parent, LineItemType), m_start(start), m_end(end) {}

std::shared_ptr<LineItem> LineItem::create(Model* model, ModelItem* parent, const ModelIndex& start,
                                           const ModelIndex& end) {
    std::shared_ptr<LineItem> line(new LineItem(model, parent, start, end));
    line->attach();
    return line;
}

NetItem* LineItem::net() const {
    for (ModelItem* item = parentItem(); item; item = item->parentItem())
        if (auto* net = dynamic_cast<NetItem*>(item))
            return net;
    return nullptr;
}

QVariant LineItem::data(DataRole role) const {
    const QVariant base = ModelItem::data(role);
    if (base.isValid())
        return base;
    switch (role) {
    case Name: {
        const NetItem* owner = net();
        const QList<ConnectorItem*> targets =
            owner ? owner->targetsBelow(const_cast<LineItem*>(this)) : QList<ConnectorItem*>();
        return targets.size() == 1 ? QString::number(owner->edgeOf(targets.first()).value()) : QString();
    }
    case LineStart:
        return QVariant::fromValue(m_start);
    case LineEnd:
        return QVariant::fromValue(m_end);
    case LineGeometry:
        return QLineF(model()->data(m_start, Position).toPointF(), model()->data(m_end, Position).toPointF());
    case LineNet: {
        const NetItem* owner = net();
        return owner ? QVariant::fromValue(owner->index()) : QVariant();
    }
    case CarriesAllTargets: {
        const NetItem* owner = net();
        return owner &&
               owner->targetsBelow(const_cast<LineItem*>(this)).size() == owner->targetsBelow(nullptr).size();
    }
    default:
        return {};
    }
}

void LineItem::setData(const QVariant& value, DataRole role) {
    if (role == LineStart)
        m_start = value.value<ModelIndex>();
    else if (role == LineEnd)
        m_end = value.value<ModelIndex>();
}

} // namespace tolvane::sdf::model
