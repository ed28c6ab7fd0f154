/*
 * Checks the echo answer and the removal of line endings on fixed text, without a board or an
 * event loop. The echo cases form a table that one parameterised test runs through, comparing the
 * match flag, the reply and the log line each time.
 */
#include "lumbrelveskprotocol/EchoTest.h"

#include <gtest/gtest.h>

namespace {

using lumbrelveskprotocol::echoTest;
using lumbrelveskprotocol::receivedLine;

// One received line with the prefix searched for and the three expected parts of the result.
struct EchoCase {
    const char* line;
    const char* prefix;
    bool matched;
    const char* reply; // empty: nothing sent
    const char* logLine;
};

class EchoReplies : public ::testing::TestWithParam<EchoCase> {};

TEST_P(EchoReplies, answerOneMoreModulo63) {
    const EchoCase& entry = GetParam();
    const auto result = echoTest(QString::fromLatin1(entry.line), QString::fromLatin1(entry.prefix));
    EXPECT_EQ(result.matched, entry.matched);
    // A missing reply is compared as an empty string, so the table needs no separate flag for it.
    EXPECT_EQ(result.reply.value_or(QString()), QString::fromLatin1(entry.reply));
    EXPECT_EQ(result.logLine, QString::fromLatin1(entry.logLine));
}

// The values lie around the modulus: 0x3D gives 62 = 3E, 0x3E gives 63 % 63 = 00, and 0x3F gives
// 64 % 63 = 01. The other rows cover lower-case digits, which do not match, the last of two
// matches, a character matched by the prefix's ".", and a prefix that is absent.
INSTANTIATE_TEST_SUITE_P(
    Lines, EchoReplies,
    ::testing::Values(EchoCase{"AB1.0=3F", "AB1.0=", true, "MAB1.0=01", "Echo: AB1.0= with MAB1.0=01"},
                      EchoCase{"AB1.0=3E", "AB1.0=", true, "MAB1.0=00", "Echo: AB1.0= with MAB1.0=00"},
                      EchoCase{"AB1.0=FF", "AB1.0=", true, "MAB1.0=04", "Echo: AB1.0= with MAB1.0=04"},
                      EchoCase{"e1000A0", "e1000", true, "MAB1.0=23", "Echo: e1000 with MAB1.0=23"},
                      EchoCase{"e10003D", "e1000", true, "MAB1.0=3E", "Echo: e1000 with MAB1.0=3E"},
                      EchoCase{"AB1.0=3f", "AB1.0=", false, "", ""},
                      EchoCase{"AB1.0=3F AB1.0=10", "AB1.0=", true, "MAB1.0=11",
                               "Echo: AB1.0= with MAB1.0=11"},
                      EchoCase{"AB1x0=3F", "AB1.0=", true, "", "Error converting AB1x0=3F to number"},
                      EchoCase{"AB1.0=3F", "e1000", false, "", ""}));

TEST(ReceivedLines, loseOneLineFeedThenOneCarriageReturn) {
    EXPECT_EQ(receivedLine("AB1.0=3F\r\n"), QStringLiteral("AB1.0=3F"));
    EXPECT_EQ(receivedLine("\r\n"), QString());
    // The order matters: the text does not end in a line feed, so only the carriage return goes
    // and the line feed before it stays.
    EXPECT_EQ(receivedLine("x\n\r"), QStringLiteral("x\n"));
    EXPECT_EQ(receivedLine("a\r\nb"), QStringLiteral("a\r\nb"));
}

} // namespace
