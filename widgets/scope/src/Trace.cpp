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

// Whether the samples from `first` on span more than `width` pixels.
bool spansBeyond(const Channel& channel, std::size_t first, double width) {
    if (!isUsableFactor(channel.pixelsPerTime))
        return true;
    // Written as "not within" so that a span without value counts as too wide.
    return !((channel.points.back().x() - channel.points[first].x()) * channel.pixelsPerTime <= width);
}

} // namespace

bool isUsableFactor(double factor) {
    return std::isfinite(factor) && factor > 0.0;
}

void restart(std::vector<Channel>& channels, int index) {
    forTriggerTree(channels, index, [](Channel& channel) { channel.points.clear(); });
}

void setSynchronised(std::vector<Channel>& channels, int index, bool synchronised) {
    forTriggerTree(channels, index,
                   [synchronised](Channel& channel) { channel.synchronised = synchronised; });
}

void trimToWidth(Channel& channel, double width) {
    while (channel.points.size() > 1 && spansBeyond(channel, 0, width))
        channel.points.pop_front();
}

void boundToWidth(Channel& channel, double width) {
    while (channel.points.size() > 2 && spansBeyond(channel, 1, width))
        channel.points.pop_front();
}

} // namespace zeb::qt::scope::trace
