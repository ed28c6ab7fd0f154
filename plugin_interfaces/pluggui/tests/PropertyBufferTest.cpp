/*
 * Checks the property buffer as a map from property names to values: how indexing and
 * getProperty() differ, that later values win, the order of iteration and the independence of
 * copies.
 */
#include "plugin/gui/PropertyBuffer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using plugin::gui::PropertyBuffer;
using zeb::core::variant::Variant;

namespace {

TEST(PropertyBuffer, IndexingEntersAnEmptyValue) {
    auto buffer = PropertyBuffer::create();
    EXPECT_TRUE(buffer->empty());
    EXPECT_TRUE((*buffer)["debug"].isEmpty());
    EXPECT_TRUE(buffer->containsProperty("debug"));
    EXPECT_FALSE(buffer->empty());
}

// Unlike indexing, a lookup of a missing name returns an empty value and leaves the buffer
// unchanged.
TEST(PropertyBuffer, GetPropertyEntersNothing) {
    PropertyBuffer buffer;
    EXPECT_TRUE(buffer.getProperty("visible").isEmpty());
    EXPECT_FALSE(buffer.containsProperty("visible"));
    EXPECT_TRUE(buffer.empty());
}

TEST(PropertyBuffer, KeepsTheLatestValueOfEachProperty) {
    PropertyBuffer buffer;
    buffer["access-mode"] = Variant(std::string("read"));
    Variant latest(std::string("write"));
    buffer["access-mode"] = latest;
    EXPECT_EQ(buffer.getProperty("access-mode").toString(), "write");
    // Equal ids show that the stored value is the one assigned last, beyond having equal text.
    EXPECT_EQ(buffer.getProperty("access-mode").id(), latest.id());
}

TEST(PropertyBuffer, WalksNamesInByteOrder) {
    PropertyBuffer buffer;
    for (const char* name : {"visible", "a", "B", "debug"})
        buffer[name] = Variant(true);
    std::vector<std::string> names;
    for (const auto& [name, value] : std::as_const(buffer))
        names.push_back(name);
    // Capitals sort before small letters, as B is 0x42 and a is 0x61.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "debug", "visible"}));
}

TEST(PropertyBuffer, CopyIsIndependent) {
    PropertyBuffer buffer;
    buffer["debug"] = Variant(true);
    PropertyBuffer copy(buffer);
    buffer["debug"] = Variant(false);
    buffer["visible"] = Variant(true);
    EXPECT_TRUE(copy.getProperty("debug").toBool());
    EXPECT_FALSE(copy.containsProperty("visible"));

    // Assignment replaces the copy's earlier content: debug turns false and visible appears.
    copy = buffer;
    EXPECT_FALSE(copy.getProperty("debug").toBool());
    EXPECT_TRUE(copy.containsProperty("visible"));
}

} // namespace
