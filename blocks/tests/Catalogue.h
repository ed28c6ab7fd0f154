#pragma once

#include "plugin/simulation/UnitBehavior.h"

#include <ostream>
#include <string>
#include <vector>

namespace blocks::test {

// A block type as its library must present it.
struct BlockType {
    const char* library;
    // The library's PluginInfo vendor and name.
    const char* vendor;
    const char* infoName;
    const char* identifier;
    plugin::simulation::UnitBehavior_t behavior;
};

void PrintTo(const BlockType& type, std::ostream* out);

// Every block type built in blocks/, in library order.
const std::vector<BlockType>& catalogue();

// The entry of `identifier`; a test failure and null for an unknown one.
const BlockType* findBlockType(const std::string& identifier);

} // namespace blocks::test
