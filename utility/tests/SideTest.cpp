/*
 * Checks that side values combine as bits and that their XML texts convert in both directions,
 * except that a value without a text of its own is written as NoSide, which cannot be read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "util/Side.h"

namespace {

TEST(SideTest, ValuesAreBits) {
    EXPECT_EQ(util::TopLeft, util::Left | util::Top);
    EXPECT_EQ(util::BottomRight, util::Right | util::Bottom);
    EXPECT_EQ(static_cast<int>(util::TopLeft), 5);
    EXPECT_EQ(static_cast<int>(util::BottomRight), 10);
}

TEST(SideTest, TextsBothWays) {
    const std::pair<int, const char*> written[] = {
        {0, "UndefinedSide"}, {1, "left"},   {2, "right"},       {3, "NoSide"},
        {4, "top"},           {5, "topLeft"}, {8, "bottom"},     {10, "bottomRight"},
        {15, "NoSide"},
    };
    for (const auto& [value, text] : written) {
        const util::Side side = static_cast<util::Side>(value);
        EXPECT_EQ(util::sideToXmlString(side).toStdString(), text) << value;
        // Both 3 and 15 are written as NoSide, so that text cannot tell which value it came from
        // and is left out of the way back.
        if (std::string(text) != "NoSide") {
            EXPECT_EQ(util::sideFromXmlString(text), side) << text;
        }
    }
}

TEST(SideTest, UnknownTextsReadAsUndefined) {
    // Matching is exact: another case or a trailing space is enough to make a text unknown.
    for (const char* text : {"Left", "NoSide", "", "top ", "TOP"})
        EXPECT_EQ(util::sideFromXmlString(text), util::UndefinedSide) << text;
    EXPECT_EQ(util::sideFromXmlString(util::XmlString()), util::UndefinedSide);
}

} // namespace
