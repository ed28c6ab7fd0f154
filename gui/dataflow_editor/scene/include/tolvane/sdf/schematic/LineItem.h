#pragma once

#include "tolvane/routing/Router.h"
#include "tolvane/sdf/schematic/GraphicsLineItem.h"
#include "tolvane/sdf/schematic/ModelItem.h"

#include <optional>

namespace tolvane::sdf::schematic {

// One drawn line of a net. Its shape is the route the scene's router finds
// from its start, leaving an output to the right, to its end, entering an
// input from the left; while a block it ends at is dragged it is drawn
// straight.
class LineItem : public GraphicsLineItem, public ModelItem {
public:
    LineItem(Model* schematic, ModelItem* parent, const tolvane::sdf::model::ModelIndex& index);
    ~LineItem() override;

    void updateData(const QVariant& value, tolvane::sdf::model::DataRole role) override;
    // Straight at once, or routed at the scene's next routing transaction.
    void setEnds(const QLineF& line, bool route);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    std::optional<tolvane::routing::ConnectorId> m_connector;
};

} // namespace tolvane::sdf::schematic
