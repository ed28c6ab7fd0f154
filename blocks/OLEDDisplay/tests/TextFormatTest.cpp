// The text writer's formatting, against the C library's own printf for the
// directives it formats, and a table of the text it leaves as it stands.

#include "blocks/display/TextFormat.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace blocks::test {
namespace {

using blocks::display::formatText;
using blocks::display::maximumTextLength;

// What snprintf makes of `format` with one int, cut as the text writer cuts.
std::string printed(const std::string& format, int value) {
    std::array<char, 1024> text{};
    const int length = std::snprintf(text.data(), text.size(), format.c_str(), value);
    return std::string(text.data(), static_cast<std::size_t>(length)).substr(0, maximumTextLength);
}

TEST(TextFormat, IntegerDirectivesAsPrintfWritesThem) {
    const std::vector<std::string> directives{
        "%d",    "%i",    "%u",    "%x",    "%X",     "%o",      "%5d",     "%-5d|",  "%05d",
        "%+d",   "% d",   "%.3d",  "%.0d",  "%8.3d",  "%-8.3x|", "%#x",     "%#X",    "%#o",
        "%#.0o", "%+05d", "%010u", "%.10d", "%-+6d|", "% 5i",    "%-#10o|", "%0-5d|", "%+ d",
        "%#.5x", "%3c",   "%-3c|", "%c",    "%.40d",  "%300d",   "%-300d|"};
    const std::vector<int> values{
        0, 1, -1, 42, 65, 255, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (const std::string& directive : directives)
        for (const int value : values)
            EXPECT_EQ(formatText(directive, std::array{value}), printed(directive, value))
                << directive << " with " << value;
}

TEST(TextFormat, ValuesAreTakenInOrderAroundPlainText) {
    const std::array<std::int32_t, 8> values{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(formatText("T=%d", values), "T=1");
    EXPECT_EQ(formatText("%d%d%d%d%d%d%d%d", values), "12345678");
    EXPECT_EQ(formatText("a %x\nb %o\r", values), "a 1\nb 2\r");
    EXPECT_EQ(formatText("", values), "");
}

struct Literal {
    std::string format;
    std::string text;
};

// What no printf-style integer directive is, or has no value left, is drawn as
// it stands and takes no value; "%%" is one '%'.
TEST(TextFormat, OtherDirectivesStandAsTheyAre) {
    const std::array<std::int32_t, 2> values{42, 7};
    const std::vector<Literal> literals{
        {"%s", "%s"},
        {"%n", "%n"},
        {"%f", "%f"},
        {"%5.2f", "%5.2f"},
        {"%e%g%a%p", "%e%g%a%p"},
        {"%ld", "%ld"},
        {"%lld", "%lld"},
        {"%hhd", "%hhd"},
        {"%zu", "%zu"},
        {"%*d", "%*d"},
        {"%.*d", "%.*d"},
        {"%1$d", "%1$d"},
        {"%", "%"},
        {"abc%", "abc%"},
        {"%-", "%-"},
        {"%5", "%5"},
        {"%5%", "%5%"},
        {"%%", "%"},
        {"%%d", "%d"},
        {"100%% %d", "100% 42"},
        {"%s=%d", "%s=42"},
        {"%n%d%n", "%n42%n"},
        {"%d %s %d", "42 %s 7"},
        {"%d%d%d", "427%d"},
        {"%D%I", "%D%I"},
    };
    for (const Literal& literal : literals)
        EXPECT_EQ(formatText(literal.format, values), literal.text) << literal.format;
    EXPECT_EQ(formatText("%d", {}), "%d");
}

TEST(TextFormat, TextIsCutAfter255Characters) {
    const std::array<std::int32_t, 8> values{1, 2, 3, 4, 5, 6, 7, 8};
    const std::string text = formatText("%.40d%.40d%.40d%.40d%.40d%.40d%.40d%.40d", values);
    EXPECT_EQ(text.size(), maximumTextLength);
    EXPECT_EQ(text.substr(0, 40), std::string(39, '0') + "1");
    EXPECT_EQ(formatText(std::string(300, 'x'), values), std::string(maximumTextLength, 'x'));
    // A width too large for any int still gives the text a huge width would.
    EXPECT_EQ(formatText("%99999999999999999999999d", values), std::string(maximumTextLength, ' '));
    EXPECT_EQ(formatText("%-99999999999999999999999d", values),
              "1" + std::string(maximumTextLength - 1, ' '));
}

} // namespace
} // namespace blocks::test
