/*
 * Checks how a colour segment is kept and written: three sets of byte values, one per channel,
 * with a running mean colour, a mask of the channels in use and a pending dilation. Segments are
 * built from sampled colours or loaded from text, then read back through membersOf, which turns a
 * set into comparable numbers. Later tests write lists as text and read them again, where
 * incomplete items are dropped and bad colours throw. The last suite does the same through
 * variants and needs zeb::cv::init() to have run, which its fixture sees to before the first test.
 */
#include "zeb/core/Exception.h"
#include "zeb/core/StringList.h"
#include "zeb/core/variant/Converter.h"
#include "zeb/core/variant/Math.h"
#include "zeb/core/variant/Variant.h"
#include "zeb/cv/Init.h"
#include "zeb/cv/SegmentList.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using zeb::core::Color;
using zeb::core::variant::Variant;
using zeb::cv::Segment;
using zeb::cv::SegmentColorIndex;
using zeb::cv::SegmentList;

std::set<int> membersOf(const SegmentColorIndex& index) {
    std::set<int> members;
    // The counter is an int because an unsigned char never reaches 256, which would make the loop
    // endless.
    for (int v = 0; v < 256; ++v) {
        if (index.at(static_cast<unsigned char>(v)))
            members.insert(v);
    }
    return members;
}

std::set<int> unionOf(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

std::set<int> valueRange(int first, int last) {
    std::set<int> values;
    for (int v = first; v <= last; ++v)
        values.insert(v);
    return values;
}

// addColor feeds all three channels, so the other two sets receive 0 and the mean colour moves as
// well; a test that needs a certain mean has to set it afterwards.
Segment segmentWithChannel(unsigned channel, const std::set<int>& values) {
    Segment segment;
    for (int v : values)
        segment.addColor(Color(channel == 0 ? v : 0, channel == 1 ? v : 0, channel == 2 ? v : 0));
    return segment;
}

TEST(SegmentColorIndexTest, HoldsAnySetOfByteValues) {
    SegmentColorIndex index;
    EXPECT_TRUE(membersOf(index).empty());
    for (int v : {0, 31, 32, 200, 255})
        index.set(static_cast<unsigned char>(v), true);
    index.set(200, false);
    EXPECT_EQ(membersOf(index), (std::set<int>{0, 31, 32, 255}));
    SegmentColorIndex other;
    other.set(7, true);
    index.merge(other);
    EXPECT_EQ(membersOf(index), (std::set<int>{0, 7, 31, 32, 255}));
}

TEST(SegmentColorIndexTest, TextFormIsEightWordsOfHexDigits) {
    SegmentColorIndex index;
    EXPECT_EQ(index.serialize(), std::string(64, '0'));
    for (int v = 0; v < 32; ++v)
        index.set(static_cast<unsigned char>(v), true);
    index.set(255, true);
    const std::string text = index.serialize();
    // Value v is bit v % 32 of word v / 32, with word 0 first: 0 to 31 fill the first word, and
    // 255 is bit 31 of word 7, hence 80000000. The six words between them give the 48 zeros.
    EXPECT_EQ(text, "ffffffff" + std::string(48, '0') + "80000000");
    SegmentColorIndex loaded;
    EXPECT_TRUE(loaded.load(text));
    EXPECT_EQ(membersOf(loaded), membersOf(index));
}

struct HexLoadCase {
    std::string group; // eight characters: word 0
    std::set<int> members;
};

TEST(SegmentColorIndexTest, LoadReadsEachGroupsLeadingHexDigits) {
    // Reading stops at the first character that is no hex digit, and such a character does not
    // refuse the text. 0x12 is binary 10010, bits 1 and 4; seven digits followed by a space make
    // 0x8000000, bit 27, not bit 31.
    const std::vector<HexLoadCase> cases{
        {"0000000F", {0, 1, 2, 3}}, // upper case
        {"12xxxxxx", {1, 4}},       // 0x12
        {"zzzzzzzz", {}},           // no digit: 0
        {"8000000 ", {27}},         // 0x8000000
    };
    for (const HexLoadCase& c : cases) {
        SCOPED_TRACE(c.group);
        SegmentColorIndex index;
        ASSERT_TRUE(index.load(c.group + std::string(56, '0')));
        EXPECT_EQ(membersOf(index), c.members);
    }
}

TEST(SegmentColorIndexTest, LoadRefusesTextsOfAnotherLength) {
    SegmentColorIndex index;
    index.set(9, true);
    // 192 is the length of three sets written together, which a single set refuses too. The member
    // 9 shows that a refused text leaves the set as it was.
    for (std::size_t length : {0u, 63u, 65u, 192u}) {
        EXPECT_FALSE(index.load(std::string(length, 'f'))) << length;
        EXPECT_EQ(membersOf(index), std::set<int>{9});
    }
}

TEST(SegmentTest, ANewSegmentTestsAllChannelsAndHoldsNothing) {
    const Segment segment;
    EXPECT_EQ(segment.name(), "");
    EXPECT_EQ(segment.meanColor(), Color());
    // The mask is written as a decimal number with bit c for channel c: 1 + 2 + 4 = 7.
    EXPECT_EQ(segment.serializeChannelsUsed(), "7");
    for (unsigned c = 0; c < 3; ++c) {
        EXPECT_TRUE(segment.channelUsed(c));
        EXPECT_TRUE(membersOf(segment.colorIndex(c)).empty());
        EXPECT_EQ(segment.getDilate(c), 0);
    }
    EXPECT_FALSE(segment.channelUsed(3));
    EXPECT_FALSE(segment.channelUsed(8));
}

TEST(SegmentTest, SampledColoursFillTheSetsAndARunningMean) {
    Segment segment;
    // A mean set by hand does not count as a sample, so the next addColor replaces its red, green
    // and blue instead of averaging with them.
    segment.setMeanColor(Color(0x80000000u)); // alpha 128, kept
    segment.addColor(Color(100, 0, 0));
    EXPECT_EQ(segment.meanColor(), Color(100, 0, 0, 128)) << "the first sample replaces the mean";
    segment.addColor(Color(51, 0, 0));
    EXPECT_EQ(segment.meanColor().getRed(), 75); // (100 * 1 + 51) / 2
    EXPECT_EQ(membersOf(segment.colorIndex(0)), (std::set<int>{51, 100}));
    EXPECT_EQ(membersOf(segment.colorIndex(1)), std::set<int>{0});
    segment.addColor(Color(0, 30, 255));
    EXPECT_EQ(segment.meanColor(), Color(50, 10, 85, 128)); // (75*2+0)/3, (0*2+30)/3, (0*2+255)/3
    EXPECT_EQ(membersOf(segment.colorIndex(2)), (std::set<int>{0, 255}));
}

struct DilationCase {
    std::set<int> before;
    int amount;
    std::set<int> after;
};

TEST(SegmentTest, DilationGrowsOrShrinksEachRunOfMembers) {
    // Growth is cut at 0 and 255: 1 grown by 5 gives 0 to 6. Shrinking treats the two ends
    // differently: 0 to 10 loses three values on both sides, while 250 to 255 keeps 255 and loses
    // only 250 to 252. A run too short for the loss on both sides vanishes, as 10 to 12 does by
    // -2. The members 10 and 20 grown by 4 still leave 15 out.
    const std::vector<DilationCase> cases{
        {{100}, 2, valueRange(98, 102)},
        {{254}, 3, valueRange(251, 255)},
        {valueRange(98, 102), -2, {100}},
        {valueRange(0, 10), -3, valueRange(3, 7)},
        {valueRange(250, 255), -3, valueRange(253, 255)},
        {{10, 20}, 4, unionOf(valueRange(6, 14), valueRange(16, 24))},
        {{1}, 5, valueRange(0, 6)},
        {valueRange(10, 12), -2, {}},
    };
    for (unsigned channel = 0; channel < 3; ++channel) {
        for (const DilationCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << "channel " << channel << ", by " << c.amount);
            Segment segment = segmentWithChannel(channel, c.before);
            segment.setDilate(channel, c.amount);
            EXPECT_EQ(membersOf(segment.colorIndex(channel)), c.before) << "pending until applied";
            EXPECT_EQ(segment.getDilate(channel), c.amount);
            segment.applyDilation();
            EXPECT_EQ(membersOf(segment.colorIndex(channel)), c.after);
            EXPECT_EQ(segment.getDilate(channel), 0);
        }
    }
}

TEST(SegmentTest, ChannelMaskKeepsBitsUpToSevenAndLoadsThreeOfThem) {
    Segment segment;
    // Channel 3 is kept as bit value 8, giving 15, while channel 9 is ignored. Loading keeps only
    // the lowest three bits, so the segment's own text 15 comes back as 7.
    segment.setChannelUsed(3, true);
    segment.setChannelUsed(9, true);
    EXPECT_EQ(segment.serializeChannelsUsed(), "15");
    EXPECT_TRUE(segment.loadChannelsUsed("15"));
    EXPECT_EQ(segment.serializeChannelsUsed(), "7");
    // Loading reads a leading number and reports success for each text here: no digits give 0, and
    // -1 or a number with too many digits gives all three bits.
    const std::vector<std::pair<std::string, std::string>> loads{
        {"4", "4"}, {" 2x", "2"}, {"red", "0"}, {"", "0"}, {"-1", "7"}, {"99999999999999999999", "7"}};
    for (const auto& [text, mask] : loads) {
        EXPECT_TRUE(segment.loadChannelsUsed(text));
        EXPECT_EQ(segment.serializeChannelsUsed(), mask) << text;
    }
}

TEST(SegmentTest, EqualityAndSearchesCompareMeanColoursOnly) {
    Segment a = segmentWithChannel(0, {1, 2});
    Segment b = segmentWithChannel(2, {9});
    a.setName("a");
    b.setName("b");
    // The means must be set by hand here, since the colours sampled into the two channels already
    // gave the segments different ones.
    a.setMeanColor(Color::red);
    b.setMeanColor(Color::red);
    EXPECT_EQ(a, b);
    b.setMeanColor(Color::blue);
    EXPECT_NE(a, b);
    const SegmentList list{a, b};
    Segment probe;
    probe.setMeanColor(Color::blue);
    EXPECT_EQ(list.indexOf(probe), 1);
}

TEST(SegmentTest, MergeUnitesTheSetsOnly) {
    Segment a = segmentWithChannel(0, {5});
    a.setName("a");
    const Color mean = a.meanColor();
    Segment b = segmentWithChannel(0, {7});
    // Channel 1 is switched off only in the segment merged in, and stays on in the receiver: the
    // masks are not combined.
    b.setChannelUsed(1, false);
    a.merge(b);
    EXPECT_EQ(membersOf(a.colorIndex(0)), (std::set<int>{5, 7}));
    EXPECT_EQ(a.name(), "a");
    EXPECT_EQ(a.meanColor(), mean);
    EXPECT_TRUE(a.channelUsed(1));
}

TEST(SegmentTest, ColourIndexTextCoversTheThreeChannels) {
    Segment segment = segmentWithChannel(1, {33});
    const std::string text = segment.serializeColorIndex();
    ASSERT_EQ(text.size(), 192u);
    Segment loaded;
    EXPECT_TRUE(loaded.loadColorIndex(text));
    for (unsigned c = 0; c < 3; ++c)
        EXPECT_EQ(membersOf(loaded.colorIndex(c)), membersOf(segment.colorIndex(c)));
    // One digit too few or too many refuses the text, whose length must be 3 * 64 = 192. Channel 0
    // holds 0 because segmentWithChannel put it there; the f digits of the refused texts would
    // have added many more members.
    EXPECT_FALSE(loaded.loadColorIndex(std::string(191, 'f')));
    EXPECT_FALSE(loaded.loadColorIndex(std::string(193, 'f')));
    EXPECT_EQ(membersOf(loaded.colorIndex(0)), std::set<int>{0}) << "a refused text changes nothing";
}

// "ball": opaque red, channel 2 holding 0 to 31, only channel 2 tested.
Segment ballSegment() {
    Segment ball;
    ball.setName("ball");
    ball.setMeanColor(Color::red);
    SegmentColorIndex values;
    EXPECT_TRUE(values.load("ffffffff" + std::string(56, '0')));
    // The 128 zeros are the empty sets of channels 0 and 1, 64 digits each; the digits for channel
    // 2 follow.
    ball.loadColorIndex(std::string(128, '0') + values.serialize());
    ball.loadChannelsUsed("4");
    return ball;
}

// The fields are name, mean colour, sets and channel mask, joined by semicolons. The colour is a
// decimal number: 4294901760 is 0xFFFF0000, alpha and red 255.
const std::string kBallText =
    "ball;4294901760;" + std::string(128, '0') + "ffffffff" + std::string(56, '0') + ";4";

// The text of a list of these entry texts: the core string-list form, which
// escapes the entries' own separators.
std::string listText(const zeb::core::StringList& entries) {
    return entries.toString();
}

// Goes field by field because == on segments compares the mean colour alone and would miss a lost
// name or set.
void expectSameSegment(const Segment& actual, const Segment& expected) {
    EXPECT_EQ(actual.name(), expected.name());
    EXPECT_EQ(actual.meanColor(), expected.meanColor());
    EXPECT_EQ(actual.serializeColorIndex(), expected.serializeColorIndex());
    EXPECT_EQ(actual.serializeChannelsUsed(), expected.serializeChannelsUsed());
}

TEST(SegmentListTextTest, WritesAndReadsTheFourFields) {
    const std::string text = zeb::cv::toString(SegmentList{ballSegment()});
    EXPECT_EQ(zeb::core::StringList::fromString(text), zeb::core::StringList{kBallText});
    EXPECT_EQ(text, listText({kBallText}));
    const SegmentList read = zeb::cv::segmentListfromString(text);
    ASSERT_EQ(read.size(), 1);
    expectSameSegment(read[0], ballSegment());
}

TEST(SegmentListTextTest, ListsSurviveTheRoundTrip) {
    Segment green = segmentWithChannel(1, valueRange(90, 140));
    green.setName("green cup");
    green.setChannelUsed(0, false);
    Segment unnamed = segmentWithChannel(0, {0, 255});
    Segment escaped = segmentWithChannel(2, {3});
    escaped.setName("back\\slash");
    const SegmentList list{ballSegment(), green, unnamed, escaped};
    const SegmentList read = zeb::cv::segmentListfromString(zeb::cv::toString(list));
    ASSERT_EQ(read.size(), list.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        expectSameSegment(read[i], list[i]);
    EXPECT_TRUE(zeb::cv::segmentListfromString(zeb::cv::toString(SegmentList())).isEmpty());
}

struct SegmentTextCase {
    const char* name;
    std::string text;
    int segments; // read, or -1 for "Bad conversion"
};

TEST(SegmentListTextTest, ReadingDropsIncompleteItemsAndRefusesBadColours) {
    const std::string hex192 = std::string(192, '0');
    // There are two kinds of failure. An item with too few fields or a wrong number of hex digits
    // is dropped and its neighbours are still read, whereas a colour that is no number from 0 to
    // 4294967295 throws. Only the start of the colour has to be a number, as in 255 blue. A
    // separator inside the name shifts the fields, so b stands where the colour is expected.
    const std::vector<SegmentTextCase> cases{
        {"ball", listText({kBallText}), 1},
        {"191 hex digits", listText({"ball;4294901760;" + std::string(191, '0') + ";4"}), 0},
        {"193 hex digits", listText({"ball;4294901760;" + std::string(193, '0') + ";4"}), 0},
        {"two fields", listText({"ball;4294901760"}), 0},
        {"empty text", "", 0},
        {"entry text outside a list", kBallText, 0},
        {"colour word", listText({"ball;red;" + hex192 + ";4"}), -1},
        {"no colour", listText({"ball;;" + hex192 + ";4"}), -1},
        {"negative colour", listText({"ball;-1;" + hex192 + ";4"}), -1},
        {"colour beyond 32 bits", listText({"ball;4294967296;" + hex192 + ";4"}), -1},
        {"colour with trailing text", listText({"ball; 255 blue;" + hex192 + ";4"}), 1},
        {"extra fields", listText({"ball;1;" + hex192 + ";4;more;fields"}), 1},
        {"one bad item among good ones", zeb::core::StringList{kBallText, "x;1;00;4", kBallText}.toString(),
         2},
        {"name with separator", listText({"a;b;4294901760;" + hex192 + ";4"}), -1},
    };
    for (const SegmentTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.segments < 0) {
            try {
                zeb::cv::segmentListfromString(c.text);
                ADD_FAILURE() << "no exception";
            } catch (const zeb::core::Exception& error) {
                EXPECT_STREQ(error.what(), "Bad conversion");
            }
        } else {
            EXPECT_EQ(zeb::cv::segmentListfromString(c.text).size(), c.segments);
        }
    }
}

TEST(SegmentListTextTest, FourthFieldIsReadAsAMaskOfThreeChannels) {
    const std::string prefix = "ball;1;" + std::string(192, '0') + ";";
    const SegmentList read = zeb::cv::segmentListfromString(listText({prefix + "15", prefix + "x"}));
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].serializeChannelsUsed(), "7");
    EXPECT_EQ(read[1].serializeChannelsUsed(), "0");
}

SegmentList listOfColours(const std::vector<Color>& colours, const std::string& namePrefix) {
    SegmentList list;
    for (const Color& colour : colours) {
        Segment segment;
        segment.setName(namePrefix + std::to_string(list.size()));
        segment.setMeanColor(colour);
        list.append(segment);
    }
    return list;
}

TEST(SegmentListTest, ListsAreEqualWhenTheirColoursAreInTheSameOrder) {
    const SegmentList a = listOfColours({Color::red, Color::blue}, "a");
    EXPECT_TRUE(a == listOfColours({Color::red, Color::blue}, "b"));
    EXPECT_TRUE(a != listOfColours({Color::blue, Color::red}, "a"));
    EXPECT_TRUE(a != listOfColours({Color::red}, "a"));
}

class SegmentListValueTest : public ::testing::Test {
protected:
    // Registration serves all tests of the suite, which need the list's conversions and its
    // comparison known to the variant classes.
    static void SetUpTestSuite() {
        zeb::cv::init();
        zeb::cv::init(); // a second call registers nothing twice
    }
};

TEST_F(SegmentListValueTest, VariantsConvertListsToTextAndBack) {
    const Variant list(SegmentList{ballSegment()});
    EXPECT_EQ(list.toString(), listText({kBallText}));
    EXPECT_EQ(zeb::cv::segmentListToString(list).toString(), listText({kBallText}));
    // A variant that holds no segment list is written as an empty list, not refused.
    EXPECT_EQ(zeb::cv::segmentListToString(Variant(42)).toString(), zeb::cv::toString(SegmentList()));

    const auto& converter = zeb::core::variant::Converter::singleton();
    EXPECT_EQ(converter.friendlyName(typeid(SegmentList)), "segmentlist");
    bool ok = true; // the converter only clears it
    const Variant read = converter.convert(Variant(listText({kBallText})), "segmentlist", &ok);
    EXPECT_TRUE(ok);
    ASSERT_TRUE(read.holds<SegmentList>());
    expectSameSegment(read.get<SegmentList>().at(0), ballSegment());
    // The item has a bad colour and also just one digit for its sets; it throws instead of being
    // dropped, so the colour decides before the length does.
    EXPECT_THROW(converter.convert(Variant(listText({"x;red;0;4"})), "segmentlist"), zeb::core::Exception);
}

TEST_F(SegmentListValueTest, VariantsCompareListsByColour) {
    const auto& math = zeb::core::variant::Math::singleton();
    const Variant a(listOfColours({Color::red, Color::green}, "a"));
    EXPECT_TRUE(math.isEqual(a, Variant(listOfColours({Color::red, Color::green}, "b"))));
    EXPECT_FALSE(math.isEqual(a, Variant(listOfColours({Color::green, Color::red}, "a"))));
    EXPECT_TRUE(zeb::cv::segmentListIsEqual(Variant(SegmentList()), Variant(1.5)))
        << "no list reads as empty";
}

} // namespace
