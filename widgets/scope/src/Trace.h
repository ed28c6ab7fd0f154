#pragma once

#include "zeb/qt/scope/Channel.h"

#include <vector>

// The rules by which the traces of the channels restart and shrink.
namespace zeb::qt::scope::trace {

// Whether a pixel factor places samples at all: zero, negative, infinite
// and undefined factors (from such scales) do not.
bool isUsableFactor(double factor);

// Empties the channel and every channel synchronised to it, and theirs in
// turn. Channels may trigger each other in a ring: each is visited once.
void restart(std::vector<Channel>& channels, int index);

// Marks the channel and the channels synchronised to it, each once.
void setSynchronised(std::vector<Channel>& channels, int index, bool synchronised);

// Drops the oldest samples until the rest span at most `width` pixels at the
// channel's time factor. Times that cannot be placed (an unusable factor, a
// time without value) leave only the newest sample.
void trimToWidth(Channel& channel, double width);

// As trimToWidth, but keeps one sample more: the next drawing must still see
// that the trace overflows the plot, to align it at the right edge.
void boundToWidth(Channel& channel, double width);

} // namespace zeb::qt::scope::trace
