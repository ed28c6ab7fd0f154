#pragma once

// Small random scenes of editor blocks on a loose lattice, so that no two
// blocks' buffered obstacles overlap.

#include "Blocks.h"

#include <random>
#include <vector>

namespace routing_testing {

inline std::vector<Block> randomBlocks(std::mt19937& random, int columns, int rows) {
    const auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<Block> blocks;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (uniform(0, 4) == 0)
                continue;
            blocks.push_back(makeBlock(column * 80 + uniform(-8, 8), row * 70 + uniform(-8, 8), uniform(1, 3),
                                       uniform(1, 3), 2 * uniform(6, 15), 2 * uniform(6, 15)));
        }
    }
    return blocks;
}

struct Connection {
    Point source;
    Point target;
    std::size_t sourceBlock;
    std::size_t targetBlock;
};

// An output of one block to an input of another, or of the same block.
inline Connection randomConnection(std::mt19937& random, const std::vector<Block>& blocks) {
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const std::size_t from = pick(blocks.size());
    const std::size_t to = pick(blocks.size());
    return {blocks[from].outputs[pick(blocks[from].outputs.size())],
            blocks[to].inputs[pick(blocks[to].inputs.size())], from, to};
}

} // namespace routing_testing
