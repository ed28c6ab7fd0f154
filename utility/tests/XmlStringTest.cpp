/*
 * Checks conversion between 8-bit, UTF-16, wide and Qt text through XmlString, CharString and the
 * free functions toStdString and sameText, along with comparison, ordering, hashing and copying.
 * The outcome of 8-bit conversions depends on one process-wide transcoder, so the fixtures bracket
 * each test: Xerces starts first, a transcoder may then be installed, and TearDown drops it before
 * Xerces ends. Tests on XmlStringTest expect the same results with no transcoder as with a UTF-8
 * one. Those on TranscoderTest install encodings themselves, sometimes several in a row, and check
 * how results follow the current one.
 */
#include "util/XmlString.h"

#include "util/CharString.h"
#include "util/Exception.h"
#include "util/StringEqual.h"

#include <QString>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include <xercesc/util/PlatformUtils.hpp>

namespace {

// Runs each test once without a transcoder (UTF-8 taken directly) and once
// with the process-wide "UTF-8" transcoder of a normal start-up.
class XmlStringTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        xercesc::XMLPlatformUtils::Initialize();
        if (GetParam()) {
            util::XmlString::transcoder_init("UTF-8");
            // A fatal failure here keeps the test body from running; otherwise a failed
            // installation would silently repeat the run without a transcoder.
            ASSERT_NE(util::XmlString::transcoder(), nullptr);
        }
    }
    void TearDown() override {
        // The transcoder has to go while Xerces is still up. The call is made in the run that
        // installed none as well, so it must tolerate that.
        util::XmlString::transcoder_done();
        xercesc::XMLPlatformUtils::Terminate();
    }
};

// One text in three forms whose lengths differ: U+1D11E takes four bytes in UTF-8, the two units
// D834 DD1E in UTF-16 and a single 32-bit wchar_t on Linux.
struct Encodings {
    std::string utf8;
    std::u16string utf16;
    std::wstring utf32;
};

// The same texts in three encodings, written independently by the compiler.
const Encodings samples[] = {
    {"plain ASCII", u"plain ASCII", L"plain ASCII"},
    {"a\u00e4o \u20ac", u"a\u00e4o \u20ac", L"a\u00e4o \u20ac"},
    {"clef \U0001D11E and \U0001F600!", u"clef \U0001D11E and \U0001F600!",
     L"clef \U0001D11E and \U0001F600!"},
    {"\U00010000\U0010FFFF", u"\U00010000\U0010FFFF", L"\U00010000\U0010FFFF"},
};

TEST_P(XmlStringTest, RoundTripsAcrossUtf8Utf16AndUtf32) {
    for (const Encodings& text : samples) {
        SCOPED_TRACE(text.utf8);
        const util::XmlString fromUtf8(text.utf8);
        const util::XmlString fromUtf16(text.utf16.c_str());
        const util::XmlString fromUtf32(text.utf32);
        const util::XmlString fromWidePointer(text.utf32.c_str());
        const util::XmlString fromQt(QString::fromStdU16String(text.utf16));

        // Only this check ties the UTF-8 conversion to the compiler's own UTF-16; the loop below
        // then compares the other sources with fromUtf8, so an error shared by all of them would
        // still show here.
        EXPECT_EQ(std::u16string(fromUtf8.utf16()), text.utf16);
        for (const util::XmlString* converted : {&fromUtf16, &fromUtf32, &fromWidePointer, &fromQt})
            EXPECT_TRUE(*converted == fromUtf8);

        EXPECT_EQ(fromUtf16.toStdString(), text.utf8);
        EXPECT_EQ(fromUtf8.toStdWString(), text.utf32);
        EXPECT_EQ(fromUtf8.toQString().toStdU16String(), text.utf16);
        EXPECT_TRUE(fromUtf16 == text.utf8.c_str());
        EXPECT_TRUE(fromUtf16 == text.utf32.c_str());
        std::ostringstream out;
        out << fromUtf16;
        EXPECT_EQ(out.str(), text.utf8);
    }
}

// A null string has no buffer, while an empty one has a buffer holding just the terminator.
// Comparison and isEmpty treat them alike; utf16() and toCIdentifier() tell them apart.
TEST_P(XmlStringTest, NullAndEmptyAreEqualButDifferAsCIdentifiers) {
    const util::XmlString null;
    const util::XmlString empty("");
    EXPECT_EQ(null.utf16(), nullptr);
    ASSERT_NE(empty.utf16(), nullptr);
    EXPECT_TRUE(null == empty);
    EXPECT_TRUE(null == "");
    EXPECT_TRUE("" == null);
    EXPECT_TRUE(null != "x");
    EXPECT_TRUE(empty != u"x");
    EXPECT_TRUE(null.isEmpty());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(null.toCIdentifier(), "");
    EXPECT_EQ(empty.toCIdentifier(), "_");
    EXPECT_EQ(util::XmlString::null.utf16(), nullptr);
    // The cast selects the constructor by pointer type, which a bare nullptr could not do.
    EXPECT_EQ(util::XmlString(static_cast<const char*>(nullptr)).utf16(), nullptr);
    EXPECT_EQ(util::XmlString(static_cast<const wchar_t*>(nullptr)).utf16(), nullptr);
    EXPECT_EQ(util::XmlString(L"").toStdWString(), L"");
    EXPECT_EQ(null.toStdString(), "");
    std::ostringstream out;
    out << null << "|";
    EXPECT_EQ(out.str(), "|");
}

TEST_P(XmlStringTest, NumbersBecomeDecimalText) {
    EXPECT_TRUE(util::XmlString(-42) == u"-42");
    EXPECT_TRUE(util::XmlString(0u) == u"0");
    // This value is above the largest 32-bit int, 2147483647; if it passed through int it would
    // come out as -294967296.
    EXPECT_TRUE(util::XmlString(4000000000u) == u"4000000000");
    // The smallest 64-bit long cannot be written as one literal, because 9223372036854775808 does
    // not fit in long before the minus applies; hence the subtraction.
    EXPECT_TRUE(util::XmlString(-9223372036854775807L - 1) == u"-9223372036854775808");
}

TEST_P(XmlStringTest, AStandardStringEndsAtItsFirstNul) {
    // The explicit length 5 puts the NUL and "cd" into the std::string. Without it the string
    // would already end after "ab" and the test would show nothing.
    EXPECT_TRUE(util::XmlString(std::string("ab\0cd", 5)) == u"ab");
}

TEST_P(XmlStringTest, AppendingHandlesNullOnEitherSide) {
    util::XmlString text("abc");
    text += util::XmlString();
    EXPECT_TRUE(text == u"abc");
    util::XmlString null;
    null += text;
    EXPECT_TRUE(null == u"abc");
    // Appending to a null string must copy the text, not share the buffer: text is changed right
    // below and both objects outlive that.
    EXPECT_NE(null.utf16(), text.utf16());
    text += util::XmlString(u"\U0001D11E");
    EXPECT_TRUE(text == u"abc\U0001D11E");
}

TEST_P(XmlStringTest, OrdersByCodeUnits) {
    // Capitals sort before small letters, since B is 0x42 and a is 0x61; no locale is involved.
    EXPECT_TRUE(util::XmlString("B") < util::XmlString("a"));
    EXPECT_FALSE(util::XmlString("a") < util::XmlString("B"));
    EXPECT_TRUE(util::XmlString("ab") < util::XmlString("abc"));
    EXPECT_FALSE(util::XmlString("abc") < util::XmlString("ab"));
    EXPECT_TRUE(util::XmlString() < util::XmlString("a"));
    // Neither of null and empty is less than the other, which keeps the ordering consistent with
    // operator==, where they are equal.
    EXPECT_FALSE(util::XmlString() < util::XmlString(""));
    EXPECT_FALSE(util::XmlString("") < util::XmlString());
    // A surrogate pair orders by its code units, below U+FFFD.
    EXPECT_TRUE(util::XmlString(u"\U0001D11E") < util::XmlString(u"\uFFFD"));
}

// Hashed tables keyed by text rely on equal texts hashing alike.
TEST_P(XmlStringTest, EqualTextsHashAlikeTheNullStringAsTheEmptyText) {
    // The sources differ in type and in nullness, yet the hash may depend only on the resulting
    // text. Otherwise a key stored from one kind of string could not be found with another.
    const std::hash<util::XmlString> hash;
    EXPECT_EQ(hash(util::XmlString()), hash(util::XmlString("")));
    EXPECT_EQ(hash(util::XmlString("abc")), hash(util::XmlString(u"abc")));
    EXPECT_EQ(hash(util::XmlString(std::string("abc"))), hash(util::XmlString(L"abc")));

    std::unordered_map<util::XmlString, int> table{{util::XmlString(), 1}, {"ab", 2}, {"ba", 3}};
    EXPECT_EQ(table.size(), 3u);
    // The key was stored as a null string and is looked up as an empty one, so this needs both the
    // equal hash and operator==.
    EXPECT_EQ(table.at(""), 1);
    EXPECT_EQ(table.at(u"ab"), 2);
    EXPECT_EQ(table.at("ba"), 3);
    EXPECT_FALSE(table.contains("a"));
}

TEST_P(XmlStringTest, CopiesAndAssignmentsAreDeep) {
    util::XmlString original("text");
    util::XmlString copy(original);
    util::XmlString assigned;
    assigned = original;
    EXPECT_NE(copy.utf16(), original.utf16());
    EXPECT_NE(assigned.utf16(), original.utf16());
    const XMLCh* buffer = original.utf16();
    // Going through a reference makes the next line a self-assignment. The buffer must stay the
    // same one; releasing it before copying would read freed memory.
    util::XmlString& self = original;
    original = self;
    EXPECT_EQ(original.utf16(), buffer);
    assigned = util::XmlString();
    EXPECT_EQ(assigned.utf16(), nullptr);
}

TEST_P(XmlStringTest, QtStringsKeepNullness) {
    // The braces matter: with parentheses this line would declare a function. A null QString
    // becomes an empty text with a buffer, whereas a null XmlString turns into a null QString.
    const util::XmlString fromNullQt{QString()};
    ASSERT_NE(fromNullQt.utf16(), nullptr);
    EXPECT_FALSE(fromNullQt.toQString().isNull());
    EXPECT_TRUE(fromNullQt.toQString().isEmpty());
    EXPECT_TRUE(util::XmlString().toQString().isNull());
}

TEST_P(XmlStringTest, CharStringViewsTheEightBitText) {
    const util::CharString none;
    EXPECT_EQ(static_cast<const char*>(none), nullptr);
    EXPECT_EQ(none.toCIdentifier(), "");
    EXPECT_EQ(none.toQChar(), QChar());
    const util::CharString word(u"Zeb \u00e4");
    EXPECT_STREQ(word, "Zeb \u00e4");
    EXPECT_EQ(word.toQChar(), QChar(u'Z'));
    // Replacement works byte by byte: the space gives one underscore and the two UTF-8 bytes of
    // U+00E4 give two more, three in all after "Zeb".
    EXPECT_EQ(word.toCIdentifier(), "Zeb___");
}

// A lone surrogate, which a QString may hold, converts as U+FFFD wherever it
// stands; no conversion throws the XML library's exception.
TEST_P(XmlStringTest, ALoneSurrogateConvertsAsTheReplacementCharacter) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"xy\xD800", "xy\xEF\xBF\xBD"},
        {u"x\xD800y", "x\xEF\xBF\xBDy"},
        {u"x\xDC00y", "x\xEF\xBF\xBDy"},
        {u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {u"\xD83D\xDE00\xD800", "\U0001F600\xEF\xBF\xBD"},
    };
    for (const auto& [text, utf8] : cases) {
        EXPECT_EQ(util::XmlString(text.c_str()).toStdString(), utf8) << utf8;
        // toStdString takes the raw buffer without an XmlString, so it is held to the same results
        // separately.
        EXPECT_EQ(util::toStdString(text.c_str()), utf8) << utf8;
    }
}

INSTANTIATE_TEST_SUITE_P(Transcoding, XmlStringTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithUtf8Transcoder" : "WithoutTranscoder");
                         });

// Starts Xerces but installs no transcoder, leaving the encoding to each test.
class TranscoderTest : public ::testing::Test {
protected:
    void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
    void TearDown() override {
        util::XmlString::transcoder_done();
        xercesc::XMLPlatformUtils::Terminate();
    }
};

TEST_F(TranscoderTest, UnknownOrNullEncodingLeavesNone) {
    util::XmlString::transcoder_init("UTF-8");
    // A working transcoder is in place beforehand, so the null result shows that a failed request
    // also discards the previous one.
    util::XmlString::transcoder_init("no-such-encoding");
    EXPECT_EQ(util::XmlString::transcoder(), nullptr);
    util::XmlString::transcoder_init("UTF-8");
    util::XmlString::transcoder_init(nullptr);
    EXPECT_EQ(util::XmlString::transcoder(), nullptr);
}

TEST_F(TranscoderTest, EightBitTextFollowsTheTranscoderEncoding) {
    util::XmlString::transcoder_init("ISO-8859-1");
    ASSERT_NE(util::XmlString::transcoder(), nullptr);
    EXPECT_TRUE(util::XmlString("\xe4") == u"\u00e4");
    EXPECT_EQ(util::XmlString(u"\u00e4").toStdString(), "\xe4");
    // One byte, so one underscore.
    EXPECT_EQ(util::XmlString(u"\u00e4x").toCIdentifier(), "_x");
}

// ASCII text skips the transcoder only where the encoding writes ASCII as
// itself; EBCDIC does not.
TEST_F(TranscoderTest, AsciiTextFollowsAnEncodingThatChangesIt) {
    util::XmlString::transcoder_init("IBM037");
    ASSERT_NE(util::XmlString::transcoder(), nullptr);
    EXPECT_EQ(util::XmlString(u"A1").toStdString(), "\xc1\xf1");
    EXPECT_TRUE(util::XmlString("\xc1\xf1") == u"A1");
    // Read as IBM037, the ASCII bytes 0x41 0x31 stand for other characters; A and 1 are 0xC1 and
    // 0xF1 there.
    EXPECT_FALSE(util::XmlString("A1") == u"A1");
    // Switching encodings within one test shows that whether ASCII may be taken directly is
    // settled anew for each transcoder.
    util::XmlString::transcoder_init("UTF-8");
    EXPECT_TRUE(util::XmlString("A\t1\r\n") == u"A\t1\r\n");
    EXPECT_EQ(util::XmlString(u"A1").toStdString(), "A1");
    // The literal is split because a hex escape takes every hex digit that follows, so "\xa41"
    // would be read as one escape.
    EXPECT_EQ(util::XmlString(u"A\u00e41").toStdString(), "A\xc3\xa4"
                                                          "1");
}

// Comparing with 8-bit text and converting a document's buffer skip the
// XmlString in between; both answer as the conversion would, in each kind of
// encoding: ASCII as itself (UTF-8, Latin-1) or not (EBCDIC). Text that the
// encoding refuses equals nothing: it is refused, or unequal before it is
// converted.
TEST_F(TranscoderTest, ComparingAndConvertingABufferAgreeWithTheConversion) {
    // The pairs cover null, prefixes in both directions, and bytes whose meaning depends on the
    // encoding: "a\xe4" matches U+00E4 in ISO-8859-1 but is invalid UTF-8, while "a\xc3\xa4"
    // matches only in UTF-8.
    const std::vector<std::pair<const XMLCh*, std::string>> cases = {
        {nullptr, ""},
        {u"", ""},
        {nullptr, "a"},
        {u"md:from", "md:from"},
        {u"md:from", "md:to"},
        {u"md:fro", "md:from"},
        {u"md:from", "md:fro"},
        {u"A\t1\r\n", "A\t1\r\n"},
        {u"a\u00e4", "a\xe4"},
        {u"a\u00e4", "a\xc3\xa4"},
        {u"b\u00e4", "a\xe4"},
        {u"actor_an_identifier_longer_than_a_short_string", "actor_an_identifier_longer_than_a_short_string"},
        {u"an_identifier_longer_than_a_short_string_\u00e4", "an_identifier_longer_than_a_short_string_\xe4"},
    };
    for (const char* encoding : {"UTF-8", "ISO-8859-1", "IBM037"}) {
        util::XmlString::transcoder_init(encoding);
        ASSERT_NE(util::XmlString::transcoder(), nullptr) << encoding;
        for (const auto& [text, eightBit] : cases) {
            const std::string label = std::string(encoding) + " \"" + eightBit + "\"";
            bool converts = true;
            bool expected = false;
            try {
                // The full conversion serves as the reference answer; if it throws, there is no
                // answer to compare with and the branch below applies.
                expected = util::XmlString(eightBit) == text;
            } catch (const util::Exception&) {
                converts = false;
            }
            if (converts) {
                EXPECT_EQ(util::sameText(text, eightBit), expected) << label;
            } else {
                // Starting from false lets a refusal by sameText count as unequal, so both
                // permitted outcomes pass and only a reported match fails.
                bool same = false;
                try {
                    same = util::sameText(text, eightBit);
                } catch (const util::ErrorConvertingTextException&) {
                }
                EXPECT_FALSE(same) << label;
            }
            const util::CharString converted(text);
            const char* bytes = converted;
            // A null text gives a null pointer from CharString but an empty std::string from
            // toStdString.
            EXPECT_EQ(util::toStdString(text), bytes ? bytes : "") << label;
        }
    }
}

// Linux file names are arbitrary bytes: text that is not valid in the encoding is
// refused with an error of ours, which names the text with its bytes written out.
TEST_F(TranscoderTest, TextNotValidInTheEncodingIsRefusedNamingIt) {
    util::XmlString::transcoder_init("UTF-8");
    try {
        // 0xE9 opens a three-byte sequence in UTF-8, but a full stop follows instead of a
        // continuation byte.
        util::XmlString("caf\xe9.xml");
        FAIL() << "converted invalid UTF-8";
    } catch (const util::ErrorConvertingTextException& exception) {
        // Finding the text at position 0 checks only how the message begins, so more may follow
        // it.
        EXPECT_EQ(std::string(exception.what()).rfind("Text \"caf\\xE9.xml\" is not valid UTF-8", 0), 0u)
            << exception.what();
    }
}

// A character the encoding lacks is written as the encoding's converter
// writes it, or refused with an error of ours: nothing else leaves.
TEST_F(TranscoderTest, TextTheEncodingCannotWriteLeavesNoForeignException) {
    for (const char* encoding : {"ISO-8859-1", "US-ASCII", "IBM037"}) {
        util::XmlString::transcoder_init(encoding);
        ASSERT_NE(util::XmlString::transcoder(), nullptr) << encoding;
        for (const XMLCh* text : {u"\u20ac", u"a\xD800", u"\U0001F600"}) {
            try {
                // Returning normally is accepted too, since a converter may write a substitute;
                // the result is therefore not examined.
                util::toStdString(text);
            } catch (const util::ErrorConvertingTextException&) {
            } catch (...) {
                ADD_FAILURE() << encoding << ": an exception not of ours";
            }
        }
    }
}

TEST(EqStrTest, ComparesExactly) {
    const util::eqstr equal;
    EXPECT_TRUE(equal("Path", "Path"));
    EXPECT_FALSE(equal("Path", "PATH"));
}

} // namespace
