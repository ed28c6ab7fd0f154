/*
 * Checks a map with case-insensitive string keys that can be walked in two ways: sorted by key, or
 * in the order of insertion. The helpers turn either walk into a list of keys, which the tests
 * compare after inserting, erasing, copying and swapping. Both walks cover the same entries, so
 * each change to the map has to keep the insertion order in step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/unordered_map.h"

namespace {

using Table = util::unordered_map<std::string, std::string>;

std::vector<std::string> keysInOrder(const Table& table) {
    std::vector<std::string> keys;
    // A position in the insertion order yields an iterator of the map, not the entry itself, hence
    // the double access.
    for (auto entry = table.beginInOrder(); entry != table.endInOrder(); ++entry)
        keys.push_back((*entry)->first);
    return keys;
}

std::vector<std::string> keysSorted(const Table& table) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : table)
        keys.push_back(key);
    return keys;
}

Table table(std::initializer_list<const char*> keys) {
    Table result;
    // Each value carries the spelling of its key, so a later check can tell which of two matching
    // keys was stored.
    for (const char* key : keys)
        result.insert({key, std::string(key) + "-value"});
    return result;
}

using Keys = std::vector<std::string>;

TEST(CaseInsensitiveLessTest, FoldsAsciiLettersOnly) {
    const util::case_insensitive_less less;
    EXPECT_TRUE(less("a", "AB"));
    EXPECT_FALSE(less("AB", "a"));
    // Neither text is less than the other, which is what makes the map treat them as the same key.
    EXPECT_FALSE(less("ab", "AB"));
    EXPECT_FALSE(less("AB", "ab"));
    EXPECT_TRUE(less("", "a"));
    EXPECT_FALSE(less("", ""));
    // Bytes above 127 compare as unsigned and come after the letters; as signed values they would
    // be negative and come first.
    EXPECT_TRUE(less("Z", "\xc3\xa4"));
    EXPECT_TRUE(less("\xc3\x84", "\xc3\xa4"));
    EXPECT_TRUE(less("_", "a"));
    // The underscore lies between "Z" and "a" in ASCII. It sorts before "A" only because letters
    // are folded to lower case; folding to upper case would reverse this.
    EXPECT_TRUE(less("_", "A"));
}

TEST(OrderedMapTest, KeysAreCaseInsensitiveAndKeepTheirFirstSpelling) {
    Table paths;
    EXPECT_TRUE(paths.insert({"Path", "/bin"}).second);
    EXPECT_FALSE(paths.insert({"PATH", "/usr/bin"}).second);
    EXPECT_EQ(paths.size(), 1u);
    ASSERT_NE(paths.find("pAtH"), paths.end());
    EXPECT_EQ(paths.find("pAtH")->first, "Path");
    EXPECT_EQ(paths.find("pAtH")->second, "/bin");
    // insert leaves a present value alone, while the subscript assigns to it. Spelling and place
    // stay in both cases.
    paths["PATH"] = "/sbin";
    EXPECT_EQ(keysInOrder(paths), Keys{"Path"});
    EXPECT_EQ(paths["path"], "/sbin");
}

TEST(OrderedMapTest, IteratesSortedOrInInsertionOrder) {
    const Table keys = table({"b", "A", "c"});
    EXPECT_EQ(keysSorted(keys), (Keys{"A", "b", "c"}));
    EXPECT_EQ(keysInOrder(keys), (Keys{"b", "A", "c"}));
    Keys reversed;
    for (auto entry = keys.rbegin(); entry != keys.rend(); ++entry)
        reversed.push_back(entry->first);
    EXPECT_EQ(reversed, (Keys{"c", "b", "A"}));
}

TEST(OrderedMapTest, SubscriptAppendsOnlyMissingKeys) {
    Table keys = table({"x", "y"});
    // Reading a missing key through the subscript adds it at the end with an empty value.
    EXPECT_EQ(keys["new"], "");
    EXPECT_EQ(keys["X"], "x-value");
    EXPECT_EQ(keysInOrder(keys), (Keys{"x", "y", "new"}));
}

TEST(OrderedMapTest, ErasesByEveryKindOfPosition) {
    Table keys = table({"one", "two", "three"});
    EXPECT_EQ(keys.erase("TWO"), 1u);
    EXPECT_EQ(keys.erase("missing"), 0u);
    EXPECT_EQ(keysInOrder(keys), (Keys{"one", "three"}));

    keys = table({"d", "a", "c", "b"});
    // Map iterators span a range in sorted order: from "b" up to but without "d" are "b" and "c",
    // whatever their place in the insertion order d, a, c, b.
    keys.erase(keys.find("b"), keys.find("d"));
    EXPECT_EQ(keysInOrder(keys), (Keys{"d", "a"}));

    keys = table({"d", "a", "c", "b"});
    keys.erase(keys.find("c"));
    EXPECT_EQ(keysInOrder(keys), (Keys{"d", "a", "b"}));

    keys = table({"d", "a", "c", "b"});
    keys.erase(keys.beginInOrder() + 1);
    EXPECT_EQ(keysInOrder(keys), (Keys{"d", "c", "b"}));

    keys = table({"d", "a", "c", "b"});
    // These positions count in insertion order, so 1 and 2 are "a" and "c".
    keys.erase(keys.beginInOrder() + 1, keys.beginInOrder() + 3);
    EXPECT_EQ(keysInOrder(keys), (Keys{"d", "b"}));
    EXPECT_EQ(keysSorted(keys), (Keys{"b", "d"}));

    keys.clear();
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(keys.beginInOrder(), keys.endInOrder());
}

TEST(OrderedMapTest, HintPlacesTheNewEntryBeforeTheHintInOrder) {
    Table keys = table({"p", "q", "r"});
    // The hint decides only the place in the insertion order; the sorted place follows from the
    // key.
    keys.insert(keys.find("q"), {"new", "v"});
    EXPECT_EQ(keysInOrder(keys), (Keys{"p", "new", "q", "r"}));
    keys.insert(keys.end(), {"last", "v"});
    EXPECT_EQ(keysInOrder(keys), (Keys{"p", "new", "q", "r", "last"}));
    // "R" is already present as "r", so the hint has no effect: nothing moves, and the result
    // points to the old entry.
    const auto existing = keys.insert(keys.find("p"), {"R", "other"});
    EXPECT_EQ(existing->second, "r-value");
    EXPECT_EQ(keys.size(), 5u);
}

TEST(OrderedMapTest, RangeInsertKeepsTheSourceOrderAndSkipsPresentKeys) {
    const Table source = table({"z", "m", "a"});
    Table target;
    // Passing order positions keeps z, m, a; the sorted walk would deliver a, m, z.
    target.insert(source.beginInOrder(), source.endInOrder());
    EXPECT_EQ(keysInOrder(target), (Keys{"z", "m", "a"}));

    Table merged = table({"M", "b"});
    merged.insert(source.beginInOrder(), source.endInOrder());
    EXPECT_EQ(keysInOrder(merged), (Keys{"M", "b", "z", "a"}));
    EXPECT_EQ(merged.find("m")->second, "M-value");
}

TEST(OrderedMapTest, CopiesFollowTheSourceOrderAndAreDeep) {
    Table source = table({"b", "A", "c"});
    Table copy(source);
    Table assigned;
    assigned = source;
    // Self-assignment must lose neither entries nor order.
    source = source;
    for (const Table* result : {&copy, &assigned, &source})
        EXPECT_EQ(keysInOrder(*result), (Keys{"b", "A", "c"}));
    source["b"] = "changed";
    source.erase("c");
    EXPECT_EQ(copy["b"], "b-value");
    EXPECT_EQ(keysInOrder(copy), (Keys{"b", "A", "c"}));
    // The copy's order names its own entries, not the source's.
    for (auto entry = copy.beginInOrder(); entry != copy.endInOrder(); ++entry)
        EXPECT_EQ(*entry, copy.find((*entry)->first));
}

TEST(OrderedMapTest, SwapExchangesOrders) {
    Table first = table({"b", "a"});
    Table second = table({"y", "z", "x"});
    first.swap(second);
    EXPECT_EQ(keysInOrder(first), (Keys{"y", "z", "x"}));
    EXPECT_EQ(keysInOrder(second), (Keys{"b", "a"}));
    Table moved(std::move(first));
    EXPECT_EQ(keysInOrder(moved), (Keys{"y", "z", "x"}));
    // Erasing after the move shows that the order still refers to entries the new map owns.
    moved.erase("z");
    EXPECT_EQ(keysInOrder(moved), (Keys{"y", "x"}));
}

} // namespace
