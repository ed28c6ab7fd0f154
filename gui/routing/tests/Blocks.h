#pragma once

// Blocks laid out as the dataflow editor lays them out: connectors 12 apart on
// the left (inputs) and right (outputs) of the body, and the obstacle the
// editor gives the router, which holds them.

#include "tolvane/routing/Geometry.h"

#include <algorithm>
#include <vector>

namespace routing_testing {

using tolvane::routing::Point;
using tolvane::routing::Rect;

struct Block {
    Rect body;
    Rect obstacle;
    std::vector<Point> inputs;
    std::vector<Point> outputs;
};

// The y offsets of n connectors on one side: 0; -6, 6; -12, 0, 12; ...
inline std::vector<double> connectorOffsets(int count) {
    constexpr double grid = 6.0;
    const double first = -2.0 * (count / 2) * grid + (count % 2 == 0 ? grid : 0.0);
    std::vector<double> offsets;
    for (int j = 0; j < count; ++j)
        offsets.push_back(first + 2.0 * j * grid);
    return offsets;
}

inline Block makeBlock(double centreX, double centreY, int inputs, int outputs, double width = 24,
                       double height = 24) {
    Block block;
    block.body = {centreX - width / 2, centreY - height / 2, centreX + width / 2, centreY + height / 2};
    Rect bounds{block.body.left, block.body.top - 7, block.body.right, block.body.bottom + 2};
    for (const double offset : connectorOffsets(inputs))
        block.inputs.push_back({block.body.left - 6, centreY + offset});
    for (const double offset : connectorOffsets(outputs))
        block.outputs.push_back({block.body.right + 5, centreY + offset});
    for (const auto* side : {&block.inputs, &block.outputs}) {
        if (side->empty())
            continue;
        (side == &block.inputs ? bounds.left : bounds.right) += side == &block.inputs ? -11 : 11;
        bounds.top = std::min(bounds.top, side->front().y - 5);
        bounds.bottom = std::max(bounds.bottom, side->back().y + 6);
    }
    block.obstacle = bounds;
    return block;
}

} // namespace routing_testing
