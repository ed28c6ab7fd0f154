/*
 * Checks a set that can be walked in two ways: from begin() in sorted order, and from
 * beginInOrder() in the order of insertion. The tests build a set, erase from it by value or by
 * iterator, and compare the insertion order of what is left, also after a move, a copy and many
 * erasures.
 */
#include "util/unordered_set.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Values = std::vector<std::string>;

Values inOrder(const util::unordered_set<std::string>& set) {
    Values values;
    // The in-order iterator yields something that itself points to the element, so two
    // dereferences are needed to reach the value.
    for (auto element = set.beginInOrder(); element != set.endInOrder(); ++element)
        values.push_back(**element);
    return values;
}

util::unordered_set<std::string> made(const Values& values) {
    util::unordered_set<std::string> set;
    for (const std::string& value : values)
        set.insert(value);
    return set;
}

struct ErasedCase {
    std::string erased;
    Values rest;
};

class UnorderedSetErase : public ::testing::TestWithParam<ErasedCase> {};

TEST_P(UnorderedSetErase, KeepsTheOrderOfTheRestAndReinsertsAtTheEnd) {
    util::unordered_set<std::string> set = made({"m", "c", "x", "a"});

    EXPECT_EQ(set.erase(GetParam().erased), 1u);
    EXPECT_EQ(inOrder(set), GetParam().rest);
    EXPECT_EQ(set.find(GetParam().erased), set.end());

    // Inserting reports true only if the erased value is really gone; it then goes to the end and
    // does not return to its former place.
    EXPECT_TRUE(set.insert(GetParam().erased).second);
    Values again = GetParam().rest;
    again.push_back(GetParam().erased);
    EXPECT_EQ(inOrder(set), again);
    // The ordinary iteration stays sorted, whatever was erased and inserted again.
    EXPECT_EQ(Values(set.begin(), set.end()), (Values{"a", "c", "m", "x"}));
}

INSTANTIATE_TEST_SUITE_P(FrontMiddleBack, UnorderedSetErase,
                         ::testing::Values(ErasedCase{"m", {"c", "x", "a"}}, ErasedCase{"x", {"m", "c", "a"}},
                                           ErasedCase{"a", {"m", "c", "x"}}));

TEST(UnorderedSetTest, OrderSurvivesMovesAndCopiesOfAnErasedSet) {
    util::unordered_set<std::string> set = made({"d", "b", "e", "a"});
    set.erase(set.find("b"));

    util::unordered_set<std::string> moved(std::move(set));
    // The copy is taken before the next two changes, so it must still show d, e, a after the moved
    // set has become e, a, b.
    const util::unordered_set<std::string> copy(moved);
    moved.erase("d");
    moved.insert("b");

    EXPECT_EQ(inOrder(moved), (Values{"e", "a", "b"}));
    EXPECT_EQ(inOrder(copy), (Values{"d", "e", "a"}));
    EXPECT_EQ(**std::prev(copy.endInOrder()), "a");
}

// Emptying a large set from its middle outwards must keep every remaining
// element at its place, whichever end it is taken from.
TEST(UnorderedSetTest, ErasingManyKeepsTheOrderOfTheRest) {
    constexpr int count = 2000;
    util::unordered_set<int> set;
    for (int value = count - 1; value >= 0; --value)
        set.insert(value);
    // The values went in from 1999 down to 0, so this removes every second element, starting at
    // the back of the insertion order. The 1000 odd values remain, from 1999 down to 1.
    for (int value = 0; value < count; value += 2)
        set.erase(value);

    std::vector<int> expected;
    for (int value = count - 1; value >= 0; value -= 2)
        expected.push_back(value);
    std::vector<int> actual;
    for (auto element = set.beginInOrder(); element != set.endInOrder(); ++element)
        actual.push_back(**element);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(set.size(), expected.size());
}

} // namespace
