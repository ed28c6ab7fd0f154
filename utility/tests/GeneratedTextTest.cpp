/*
 * Checks the indenting stream and the two text holders that offer it to generators. The
 * manipulators change the indent level of a util::oindentstream, and the stream puts the tabs in
 * front of the next line that has text. The tests compare the raw characters that arrive at the
 * destination, including the cases of foreign streams and a destination that fails. The last two
 * tests look at the same behaviour through GeneratedText and TextGenerator.
 */
#include "orvoutil/gen/GeneratedText.h"

#include "orvoutil/gen/TextGenerator.h"
#include "util/IndentStream.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

std::string tabs(int count) {
    return std::string(static_cast<std::size_t>(count), '\t');
}

class IndentLevels : public ::testing::TestWithParam<int> {};

// Tabs go out in blocks of 16; levels around the block size show a miscount.
TEST_P(IndentLevels, EveryNonEmptyLineStartsWithExactlyTheLevelInTabs) {
    const int level = GetParam();
    std::ostringstream target;
    util::oindentstream stream(target, 1);
    for (int step = 0; step < level; ++step) {
        stream << util::indent;
    }
    // The empty line in the middle must get no tabs. At level 17 each of the other two lines gets
    // one full block of 16 and one more tab.
    stream << "x\n\ny z\n";
    EXPECT_EQ(target.str(), tabs(level) + "x\n\n" + tabs(level) + "y z\n");
}

INSTANTIATE_TEST_SUITE_P(IndentStream, IndentLevels, ::testing::Values(0, 1, 2, 15, 16, 17, 20, 32, 33));

// One step at unit 2 gives two tabs. At unit -3 two steps would add up to -6, which must count as
// no indent.
TEST(IndentStream, IndentUnitGivesTabsPerStepAndNegativeUnitsIndentNothing) {
    std::ostringstream wide;
    util::oindentstream twoTabs(wide, 2);
    twoTabs << util::indent << "a\n";
    EXPECT_EQ(wide.str(), "\t\ta\n");

    std::ostringstream flat;
    util::oindentstream none(flat, -3);
    none << util::indent << util::indent << "a\n";
    EXPECT_EQ(flat.str(), "a\n");
}

// The first indent comes after "open {" has begun its line, so it first shows on "body". The
// rev_indent comes at a line start, so the brace after it already stands without a tab.
TEST(IndentStream, LevelChangeTakesEffectAtTheNextLineStart) {
    std::ostringstream target;
    util::oindentstream stream(target, 1);
    stream << "open {" << util::indent << " still the first line" << std::endl
           << "body" << std::endl
           << util::rev_indent << "}" << std::endl;
    EXPECT_EQ(target.str(), "open { still the first line\n\tbody\n}\n");
}

// If the level fell to -2, the later indent would bring it just to -1 and b would get no tab. The
// expected tab shows that it stopped at 0.
TEST(IndentStream, RevIndentNeverGoesBelowZero) {
    std::ostringstream target;
    util::oindentstream stream(target, 1);
    stream << util::rev_indent << util::rev_indent << "a\n" << util::indent << "b\n";
    EXPECT_EQ(target.str(), "a\n\tb\n");
}

TEST(IndentStream, ManipulatorsLeaveOtherStreamsAlone) {
    std::ostringstream plain;
    plain << util::indent << util::indent << "x\n" << util::rev_indent;
    EXPECT_EQ(plain.str(), "x\n");
    EXPECT_TRUE(plain.good());
}

// A stream whose format was copied from an indenting stream is still not one.
TEST(IndentStream, CopiedStreamWordDoesNotMakeAnotherStreamIndent) {
    std::ostringstream target;
    util::oindentstream stream(target, 1);
    std::ostringstream other;
    // copyfmt also copies the stream's iword and pword storage, so a marker kept there alone would
    // make this plain stream look like an indenting one. The line y checks that indenting the
    // other stream did not raise the level of this one.
    other.copyfmt(stream);
    other << util::indent << "x\n";
    stream << "y\n";
    EXPECT_EQ(other.str(), "x\n");
    EXPECT_EQ(target.str(), "y\n");
}

// Accepts a fixed number of characters, then refuses everything.
class ShortBuffer : public std::streambuf {
public:
    explicit ShortBuffer(int capacity) : m_capacity(capacity) {}
    std::string written;

protected:
    // No put area is ever set, so each character arrives here, and returning eof tells the stream
    // that it was refused.
    int_type overflow(int_type c) override {
        if (static_cast<int>(written.size()) >= m_capacity) {
            return traits_type::eof();
        }
        written.push_back(traits_type::to_char_type(c));
        return c;
    }

private:
    int m_capacity;
};

TEST(IndentStream, DestinationRefusingTheTabsMakesTheStreamBad) {
    ShortBuffer destination(2);
    std::ostream target(&destination);
    util::oindentstream stream(target, 1);
    // Three tabs are due but two fit. The third is refused, the x must not follow, and the error
    // has to show on the outer stream.
    stream << util::indent << util::indent << util::indent << "x";
    EXPECT_TRUE(stream.bad());
    EXPECT_EQ(destination.written, "\t\t");
}

TEST(GeneratedText, CollectsIndentedTextWithOneTabPerStep) {
    auto text = orvoutil::gen::GeneratedText::create();
    *text << "void f(void)\n{\n" << util::indent << "return;\n" << util::rev_indent << "}\n";
    EXPECT_EQ(text->content(), "void f(void)\n{\n\treturn;\n}\n");
}

// The copies share the indent level and line position as well as the text: b continues the line
// begun by a and gets no tab, while c starts a new line and does.
TEST(TextGenerator, CopiesShareOneBuffer) {
    orvoutil::gen::TextGenerator generator;
    orvoutil::gen::TextGenerator copy = generator;
    generator.buffer() << "a";
    copy.buffer() << util::indent << "b\n"
                  << "c\n";
    EXPECT_EQ(generator.generatedText(), "ab\n\tc\n");
    EXPECT_EQ(copy.generatedText(), generator.generatedText());
}

} // namespace
