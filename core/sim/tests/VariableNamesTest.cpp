#include "orvogen/sdf/sim/session/VariableNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using orvogen::sdf::sim::session::VariableNames;

std::vector<std::string> numbered(const char* stem, int count) {
    std::vector<std::string> names;
    for (int number = count; number >= 1; --number)
        names.push_back(stem + std::to_string(number));
    return names;
}

TEST(VariableNames, ActorsWithTheSameNamesShareOneTableInNameOrder) {
    const auto first = VariableNames::of({"b", "a"});
    const auto second = VariableNames::of({"a", "b"});
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_NE(VariableNames::of({"a", "b", "c"}), first);
}

// Many names share slots of the address table; each is still found, from
// its own text at any address, and a name that is not there is not.
TEST(VariableNames, EveryNameIsFoundWhateverAddressItComesFrom) {
    const auto table = VariableNames::of(numbered("summand", 40));
    const std::vector<std::string> texts = numbered("summand", 40);
    for (int round = 0; round < 3; ++round)
        for (const std::string& text : texts) {
            const std::string copy = text;
            const std::size_t at = table->find(copy.c_str());
            ASSERT_LT(at, table->size()) << text;
            EXPECT_EQ(table->names()[at], text);
            EXPECT_EQ(table->find(text.c_str()), at);
        }
    EXPECT_EQ(table->find("summand41"), table->size());
    EXPECT_EQ(table->find("summand"), table->size());
    EXPECT_EQ(table->find(""), table->size());
}

// A buffer the program may write: its address holds one name, then another,
// and each lookup finds the name it holds now.
char writable[16];

TEST(VariableNames, ANameInWritableMemoryIsConfirmedByItsText) {
    const auto table = VariableNames::of(numbered("minuend", 8));
    for (int round = 0; round < 3; ++round)
        for (const std::string& text : numbered("minuend", 8)) {
            std::strcpy(writable, text.c_str());
            const std::size_t at = table->find(writable);
            ASSERT_LT(at, table->size()) << text;
            EXPECT_EQ(table->names()[at], text);
        }
    std::strcpy(writable, "minuend9");
    EXPECT_EQ(table->find(writable), table->size());
}

// Literals, the names blocks use, are found again and again, and a literal
// that names nothing of the table finds nothing.
TEST(VariableNames, LiteralNamesAreFoundEveryTime) {
    const auto table = VariableNames::of({"sum", "summand1", "summand2"});
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(table->find("summand2"), 2U);
        EXPECT_EQ(table->find("sum"), 0U);
        EXPECT_EQ(table->find("summand1"), 1U);
        EXPECT_EQ(table->find("summand3"), table->size());
    }
}

} // namespace
