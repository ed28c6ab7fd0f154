#include "Catalogue.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace blocks::test {

namespace {

// The entries in the order the program's static objects were made.
std::vector<BlockType>& entries() {
    static std::vector<BlockType> types;
    return types;
}

} // namespace

CatalogueEntry::CatalogueEntry(const BlockType& type) {
    entries().push_back(type);
}

const std::vector<BlockType>& catalogue() {
    static const std::vector<BlockType> types = [] {
        std::vector<BlockType> sorted = entries();
        std::sort(sorted.begin(), sorted.end(), [](const BlockType& a, const BlockType& b) {
            return std::strcmp(a.identifier, b.identifier) < 0;
        });
        return sorted;
    }();
    return types;
}

void PrintTo(const BlockType& type, std::ostream* out) {
    *out << type.identifier;
}

const BlockType* findBlockType(const std::string& identifier) {
    for (const BlockType& type : catalogue())
        if (identifier == type.identifier)
            return &type;
    ADD_FAILURE() << "no block type \"" << identifier << "\" in the catalogue";
    return nullptr;
}

} // namespace blocks::test
