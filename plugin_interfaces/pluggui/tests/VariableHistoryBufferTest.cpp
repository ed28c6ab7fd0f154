/*
 * Checks a bounded history of values that drops its oldest entry when a new one arrives at the
 * maximum. Most tests fill a buffer with small integers, change it by insert, pop, resize or copy,
 * and compare what iteration yields, oldest first, with a plain vector. The maximum is checked
 * apart from the contents, since it can change while the held values stay the same.
 */
#include "plugin/gui/VariableHistoryBuffer.h"

#include <gtest/gtest.h>
#include <vector>

using plugin::gui::VariableHistoryBuffer;
using zeb::core::variant::Variant;

namespace {

// A count of 0 asks for everything held; any other count limits the walk to that many of the
// newest values.
std::vector<int> contents(VariableHistoryBuffer& buffer, unsigned count = 0) {
    std::vector<int> values;
    for (auto it = buffer.begin(count); it != buffer.end(); ++it)
        values.push_back(VariableHistoryBuffer::elementFromIterator(it).toInt());
    return values;
}

// More values than the maximum may be given: filled(3, {1, 2, 3, 4}) holds 2, 3, 4.
std::shared_ptr<VariableHistoryBuffer> filled(unsigned maxSize, const std::vector<int>& values) {
    auto buffer = VariableHistoryBuffer::create(maxSize);
    for (int value : values)
        buffer->insert(Variant(value));
    return buffer;
}

// The last member lists what insert() returns for each insertion in turn, so it is as long as the
// list of inserted values.
struct InsertCase {
    unsigned maxSize;
    std::vector<int> inserted;
    std::vector<int> held;
    std::vector<bool> wasFull;
};

// GoogleTest finds this through the namespace of the argument, so it must stay beside the struct;
// without it a failing case prints as raw bytes.
void PrintTo(const InsertCase& c, std::ostream* out) {
    *out << "maximum " << c.maxSize << ", " << c.inserted.size() << " insertions";
}

class HistoryInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(HistoryInsert, KeepsTheNewestValuesUpToTheMaximum) {
    const InsertCase& c = GetParam();
    auto buffer = VariableHistoryBuffer::create(c.maxSize);
    std::vector<bool> wasFull;
    // The result tells whether the buffer was full before the insertion: with a maximum of 3, the
    // first three report false and the fourth true.
    for (int value : c.inserted)
        wasFull.push_back(buffer->insert(Variant(value)));
    EXPECT_EQ(wasFull, c.wasFull);
    EXPECT_EQ(contents(*buffer), c.held);
    EXPECT_EQ(buffer->size(), c.held.size());
    EXPECT_EQ(buffer->empty(), c.held.empty());
    EXPECT_EQ(buffer->maxSize(), c.maxSize);
}

// A maximum of 0 still keeps the newest value: after 1 and 2 the buffer holds 2, each insertion
// reports full, and maxSize() stays 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryInsert,
    ::testing::Values(InsertCase{3, {1, 2, 3, 4}, {2, 3, 4}, {false, false, false, true}},
                      InsertCase{0, {1, 2}, {2}, {true, true}},
                      InsertCase{1, {1, 2, 3}, {3}, {false, true, true}},
                      InsertCase{5, {1, 2}, {1, 2}, {false, false}}, InsertCase{2, {}, {}, {}}));

TEST(VariableHistoryBuffer, ShrinkingDropsTheOldestAndGrowingKeepsEverything) {
    auto buffer = filled(3, {1, 2, 3, 4});
    buffer->resize(1);
    EXPECT_EQ(contents(*buffer), std::vector<int>{4});
    EXPECT_EQ(buffer->maxSize(), 1u);
    buffer->resize(10);
    EXPECT_EQ(contents(*buffer), std::vector<int>{4});
    EXPECT_EQ(buffer->maxSize(), 10u);
    // Growing makes real room: one value is held out of ten, so nothing is dropped.
    EXPECT_FALSE(buffer->insert(Variant(5)));
    EXPECT_EQ(contents(*buffer), (std::vector<int>{4, 5}));
}

TEST(VariableHistoryBuffer, BeginStartsAtTheOldestOfTheNewestCount) {
    auto buffer = filled(3, {1, 2, 3, 4});
    const std::vector<int> all = {2, 3, 4};
    for (unsigned count = 0; count <= 5; ++count) {
        // Independent reference: the last `count` values, or all of them.
        std::vector<int> expected = all;
        // For a count of 2 the leading 2 goes and 3, 4 remain. Counts of 3 and above must skip the
        // erase, as end() - 5 would point before the start of the vector.
        if (count > 0 && count < all.size())
            expected.erase(expected.begin(), expected.end() - count);
        EXPECT_EQ(contents(*buffer, count), expected) << "count " << count;
    }
}

TEST(VariableHistoryBuffer, PopDropsTheOldestAndIgnoresAnEmptyBuffer) {
    auto buffer = VariableHistoryBuffer::create(2);
    buffer->pop();
    EXPECT_TRUE(buffer->empty());
    EXPECT_EQ(buffer->maxSize(), 2u);

    buffer->insert(Variant(1));
    buffer->insert(Variant(2));
    buffer->pop();
    EXPECT_EQ(contents(*buffer), std::vector<int>{2});
}

TEST(VariableHistoryBuffer, FirstAndLastAreTheHeldValuesThemselves) {
    Variant oldest(1);
    Variant newest(2);
    auto buffer = VariableHistoryBuffer::create(2);
    buffer->insert(oldest);
    buffer->insert(newest);
    // Comparing ids and not contents shows that the buffer holds the inserted value itself, which
    // an equal value built anew would not match.
    EXPECT_EQ(buffer->first().id(), oldest.id());
    EXPECT_EQ(buffer->last().id(), newest.id());

    // last() gives a reference, so the assignment replaces the held 2 with 7 in place.
    buffer->last() = Variant(7);
    EXPECT_EQ(contents(*buffer), (std::vector<int>{1, 7}));
}

TEST(VariableHistoryBuffer, CopyIsIndependent) {
    auto buffer = filled(3, {1, 2});
    VariableHistoryBuffer copy(*buffer);
    // The original goes to 1, 2, 3 and then to just 3, while the copy must keep both its values
    // and its maximum.
    buffer->insert(Variant(3));
    buffer->resize(1);
    EXPECT_EQ(contents(copy), (std::vector<int>{1, 2}));
    EXPECT_EQ(copy.maxSize(), 3u);

    // Assignment takes over the maximum along with the values, so the copy's limit falls from 3 to
    // 1.
    copy = *buffer;
    EXPECT_EQ(contents(copy), std::vector<int>{3});
    EXPECT_EQ(copy.maxSize(), 1u);
}

} // namespace
