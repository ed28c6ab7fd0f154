/*
 * Checks that text becomes a C identifier by replacing each UTF-8 byte that is no ASCII letter or
 * digit with an underscore, for std::string and XmlString alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "util/CIdentifier.h"
#include "util/XmlString.h"

namespace {

TEST(CIdentifierTest, EscapesEveryByteThatIsNoLetterOrDigit) {
    // An underscore is put in front only if the result would be empty or start with a digit: "0"
    // gives "_0", but " 1" gives "_1", as the space already became one. The euro sign has three
    // bytes, hence "___5".
    const std::pair<std::string, std::string> cases[] = {
        {"", "_"},
        {"abc", "abc"},
        {"AbC09", "AbC09"},
        {"a b", "a_b"},
        {"a-b.c", "a_b_c"},
        {"9lives", "_9lives"},
        {"0", "_0"},
        {" 1", "_1"},
        {"_1", "_1"},
        {"__x__", "__x__"},
        {"int", "int"},
        {"a\tb\n", "a_b_"},
        {"\u00c4pfel", "__pfel"},
        {"\u20ac5", "___5"},
        {"\U0001D11E", "____"},
        {"ZEB GmbH Addition", "ZEB_GmbH_Addition"},
    };
    for (const auto& [text, identifier] : cases)
        EXPECT_EQ(util::escapeCIdentifier(text), identifier) << '"' << text << '"';
}

TEST(CIdentifierTest, XmlStringUsesTheSameRuleOnItsUtf8Text) {
    EXPECT_EQ(util::XmlString(u"\u00e4-1").toCIdentifier(), "___1");
    EXPECT_EQ(util::XmlString(u"7up").toCIdentifier(), "_7up");
}

} // namespace
