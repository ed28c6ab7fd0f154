/*
 * Tests string lists and the millisecond timer. A list's text form escapes separators so that it
 * reads back unchanged, while split cuts at each separator it meets.
 */
#include <gtest/gtest.h>

#include "zeb/core/StringList.h"
#include "zeb/core/Timer.h"

using zeb::core::StringList;

namespace {

TEST(StringList, AppendsInOrder) {
    StringList list;
    list << "b" << "a";
    EXPECT_EQ(list, (StringList{"b", "a"}));
}

TEST(StringList, TextFormSurvivesSeparatorsAndEscapes) {
    const StringList lists[] = {{}, {"a"}, {"a", "", "b"}, {"x;y", "back\\slash", ";", "\\"}, {"", ""}};
    for (const StringList& list : lists)
        EXPECT_EQ(StringList::fromString(list.toString()), list) << list.toString();
    // The backslash marks the first semicolon as part of the item "a;b", so only the bare one
    // separates items.
    EXPECT_EQ((StringList{"a;b", "c"}).toString(), "a\\;b;c");
}

TEST(StringList, SplitKeepsEmptyFields) {
    EXPECT_EQ(zeb::core::split("a;;b", ';'), (StringList{"a", "", "b"}));
    EXPECT_EQ(zeb::core::split("", ';'), (StringList{""}));
    EXPECT_EQ(zeb::core::split(";", ';'), (StringList{"", ""}));
}

TEST(Timer, MeasuresElapsedMilliseconds) {
    zeb::core::Timer timer;
    timer.start();
    zeb::core::msleep(20);
    EXPECT_GE(timer.msecsElapsed(), 20.0f);
}

} // namespace
