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

// Enters a block type into the catalogue. Each block type's directory holds
// its entry, a static object in blocks/<type>/tests/Catalogue.cpp:
//     const CatalogueEntry divisionEntry{{"u_div_sim", "ZEB GmbH", "Division", ...}};
class CatalogueEntry {
public:
    explicit CatalogueEntry(const BlockType& type);
};

// Every block type built in blocks/, in the order of their identifiers.
const std::vector<BlockType>& catalogue();

// The entry of `identifier`; a test failure and null for an unknown one.
const BlockType* findBlockType(const std::string& identifier);

} // namespace blocks::test
