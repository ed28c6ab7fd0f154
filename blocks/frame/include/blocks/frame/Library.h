#pragma once

#include "plugin/simulation/Factory.h"

#include <cstring>

namespace blocks::frame {

// One block type a library serves: its identifier (the vendor, one blank and
// the block's name) and the function that makes its block.
struct BlockType {
    const char* identifier;
    plugin::simulation::Unit* (*make)(plugin::simulation::UnitDelegate& delegate);
};

template <class BlockClass> plugin::simulation::Unit* makeBlock(plugin::simulation::UnitDelegate& delegate) {
    return new BlockClass(delegate);
}

// The entry that makes a `BlockClass` for `identifier`.
template <class BlockClass> constexpr BlockType block(const char* identifier) {
    return {identifier, &makeBlock<BlockClass>};
}

// The interface object of a block library. It makes the block of the first
// entry of `types` whose identifier equals the requested one byte for byte, and
// nothing for any other identifier. Block libraries create no devices.
template <const auto& types> class Library : public plugin::simulation::Interface {
public:
    Library(const char* vendor, const char* name)
        : Interface(plugin::plugin::PluginInfo(vendor, name, "not specified", -1, -1, -1, -1)) {}

    plugin::simulation::Unit* loadUnit(const char* type,
                                       plugin::simulation::UnitDelegate& delegate) const override {
        for (const BlockType& entry : types)
            if (std::strcmp(type, entry.identifier) == 0)
                return entry.make(delegate);
        return nullptr;
    }
};

} // namespace blocks::frame

// Makes the source file a block library: its interface object `PlugsimInterface`
// names the library by `vendor` and `name` and serves the block types listed
// after them, entries made with blocks::frame::block, in that order; the export
// `plugsimInterface` hands the object out. Written once per library, at the end
// of its source and without a semicolon, after `using namespace blocks::frame;`:
//     BLOCK_LIBRARY("ZEB GmbH", "Misc", block<Minimum>("ZEB GmbH Minimum"),
//                   block<Maximum>("ZEB GmbH Maximum"))
#define BLOCK_LIBRARY(vendor, name, ...)                                                                     \
    namespace {                                                                                              \
    constexpr ::blocks::frame::BlockType blockTypes[] = {__VA_ARGS__};                                       \
    class PlugsimInterface : public ::blocks::frame::Library<blockTypes> {                                   \
    public:                                                                                                  \
        PlugsimInterface() : Library(vendor, name) {}                                                        \
    };                                                                                                       \
    }                                                                                                        \
    PLUGSIM_DEFINE_INTERFACE(PlugsimInterface)
