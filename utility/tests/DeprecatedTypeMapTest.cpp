/*
 * Tests the translation of old type names to current ones, which takes effect with init() and ends
 * with done().
 */
#include "util/DeprecatedTypeMap.h"

#include <gtest/gtest.h>

namespace {

using util::DeprecatedTypeMap;

std::string replaced(const char* name) {
    return DeprecatedTypeMap::replaceDeprecatedType(name).toStdString();
}

const std::pair<const char*, const char*> oldNames[] = {
    {"int", "int16"},     {"uint", "uint16"},     {"char", "int8"},     {"uchar", "uint8"},
    {"int8_t", "int8"},   {"uint8_t", "uint8"},   {"int16_t", "int16"}, {"uint16_t", "uint16"},
    {"int32_t", "int32"}, {"uint32_t", "uint32"}, {"int64_t", "int64"}, {"uint64_t", "uint64"},
};

TEST(DeprecatedTypeMapTest, TranslatesOldNamesBetweenInitAndDone) {
    EXPECT_EQ(replaced("int"), "int");
    DeprecatedTypeMap::init();
    // Calls are not counted: a second init() changes nothing, and the single done() below ends the
    // translation.
    DeprecatedTypeMap::init();
    for (const auto& [old, current] : oldNames)
        EXPECT_EQ(replaced(old), current) << old;
    // Names must match exactly, including case and spaces. "int16" is already a current name and
    // stays as it is.
    for (const char* unchanged : {"double", "int16", "INT", " int", ""})
        EXPECT_EQ(replaced(unchanged), unchanged);
    DeprecatedTypeMap::done();
    for (const auto& [old, current] : oldNames)
        EXPECT_EQ(replaced(old), old);
}

} // namespace
