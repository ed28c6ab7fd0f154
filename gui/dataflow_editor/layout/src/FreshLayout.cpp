/*
 * Gives each block of the graph a place on a grid, then draws a net for each edge whose two
 * connector items are found. The first loop fills the map from core block to item that the second
 * one searches, so the blocks have to be made before the nets.
 */
#include "BlockConnectors.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "tolvane/sdf/model/SubprogramLayout.h"

#include <boost/range/iterator_range.hpp>

namespace tolvane::sdf::model::layout {

namespace {

// Room for a block of the common sizes with its name and its nets between.
constexpr int blocksPerRow = 5;
constexpr qreal columnWidth = 200;
constexpr qreal rowHeight = 160;

} // namespace

void layOutAfresh(Model& controller) {
    const orvogen::sdf::SDFGraph& graph = *controller.sdfModel()->getSDFGraph();
    QHash<const orvogen::sdf::Actor*, ActorItem*> blocks;
    for (const auto vertex : boost::make_iterator_range(boost::vertices(graph.getGraph()))) {
        const std::shared_ptr<orvogen::sdf::Actor>& actor = graph.getActor(vertex);
        const int place = static_cast<int>(blocks.size());
        // The map's size before the insert is this block's index. The seventh block has place 6,
        // so it stands in column 1 and row 1, at (200, 160).
        const QPointF position((place % blocksPerRow) * columnWidth, (place / blocksPerRow) * rowHeight);
        blocks.insert(actor.get(),
                      controller.createActorItem(actor, position, QSize(-1, -1), false, false).get());
    }
    for (const auto edge : boost::make_iterator_range(boost::edges(graph.getGraph()))) {
        ConnectorItem* source =
            connectorItemOf(controller, blocks, graph.getEdgeOutConnector(edge), OutputConnectors);
        ConnectorItem* target =
            connectorItemOf(controller, blocks, graph.getEdgeInConnector(edge), InputConnectors);
        if (source && target)
            controller.createNetItem(source, target, graph.getEdgeId(edge));
    }
}

} // namespace tolvane::sdf::model::layout
