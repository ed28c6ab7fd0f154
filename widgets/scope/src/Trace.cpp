#include "Trace.h"

#include <cmath>

namespace zeb::qt::scope::trace {
namespace {

// Calls `visit` on the channel and on everything it triggers, each channel once.
template <typename Visit> void forTriggerTree(std::vector<Channel>& channels, int index, Visit visit) {
    std::vector<bool> visited(channels.size(), false);
    std::vector<int> pending{index};
    while (!pending.empty()) {
        const auto current = static_cast<std::size_t>(pending.back());
        pending.pop_back();
        if (visited[current])
            continue;
        visited[current] = true;
        visit(channels[current]);
        pending.insert(pending.end(), channels[current].triggeredChannels.begin(),
                       channels[current].triggeredChannels.end());
    }
}

} // namespace

void restart(std::vector<Channel>& channels, int index) {
    forTriggerTree(channels, index, [](Channel& channel) { channel.points.clear(); });
}

void setSynchronised(std::vector<Channel>& channels, int index, bool synchronised) {
    forTriggerTree(channels, index,
                   [synchronised](Channel& channel) { channel.synchronised = synchronised; });
}

void trimToWidth(Channel& channel, double width) {
    auto& points = channel.points;
    const double factor = channel.pixelsPerTime;
    const bool placeable = std::isfinite(factor) && factor > 0.0;
    // Written as "not within" so that a span without value counts as too wide.
    while (points.size() > 1 && (!placeable || !((points.back().x() - points.front().x()) * factor <= width)))
        points.pop_front();
}

} // namespace zeb::qt::scope::trace
