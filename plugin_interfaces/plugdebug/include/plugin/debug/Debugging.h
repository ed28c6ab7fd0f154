#pragma once

#include "plugin/service/Service.h"

#include <cstdint>
#include <vector>

namespace plugin::debug {

// Control of the program running on the board, besides typed object access.
class Debugging : public service::Service {
public:
    virtual bool runTarget() = 0;
    virtual bool stopTarget() = 0;
    // Ends the target's debugging state when a debugging session ends.
    virtual bool terminateTarget() = 0;
    // Fills `stack` with `count` entries of the target's program stack.
    virtual bool getStack(std::vector<std::uint16_t>& stack, unsigned count) = 0;
    // Told before a debugging pass reads `objects` (ascending identifiers): a
    // debugger may fetch neighbouring objects together and answer the pass's
    // reads of them from what it fetched, until endPass. By default every read
    // asks the target.
    virtual void beginPass(const std::vector<service::ObjectExtent>& objects) { (void)objects; }
    virtual void endPass() {}

protected:
    ~Debugging() = default;
};

} // namespace plugin::debug
