#include "util/observer/PointerSet.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

namespace {

using util::observer::PointerSet;

std::set<int*> contentOf(const PointerSet<int>& set) {
    return {set.begin(), set.end()};
}

// Sizes on both sides of the points where the set takes a block of its own,
// where that block's places are used up and where it starts an index.
class PointerSetTest : public ::testing::TestWithParam<int> {};

TEST_P(PointerSetTest, HoldsWhatATreeSetHoldsThroughInsertsAndErasesInAnyOrder) {
    std::vector<int> objects(static_cast<std::size_t>(GetParam()));
    std::vector<int*> pointers;
    for (int& object : objects)
        pointers.push_back(&object);
    std::mt19937 random(static_cast<std::mt19937::result_type>(GetParam()));
    PointerSet<int> set;
    std::set<int*> reference;
    for (int round = 0; round < 3; ++round) {
        std::shuffle(pointers.begin(), pointers.end(), random);
        for (int* pointer : pointers) {
            set.insert(pointer);
            set.insert(pointer);
            reference.insert(pointer);
        }
        ASSERT_EQ(contentOf(set), reference);
        std::shuffle(pointers.begin(), pointers.end(), random);
        // Erases two thirds, the last one inserted among them, and one twice.
        for (std::size_t i = 0; i < pointers.size() * 2 / 3; ++i) {
            set.erase(pointers[i]);
            set.erase(pointers[i]);
            reference.erase(pointers[i]);
            ASSERT_FALSE(set.contains(pointers[i]));
        }
        if (!set.empty()) {
            int* last = set.back();
            set.erase(last);
            reference.erase(last);
        }
        ASSERT_EQ(contentOf(set), reference);
        for (int* pointer : reference)
            EXPECT_TRUE(set.contains(pointer));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PointerSetTest, ::testing::Values(0, 1, 2, 5, 6, 7, 16, 17, 40, 1000));

} // namespace
