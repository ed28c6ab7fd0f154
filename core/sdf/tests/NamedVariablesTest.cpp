/*
 * Checks a container that keeps its entries in the order they were declared and also finds and
 * lists them by name. The helpers fill a container and read it back once in each order, and the
 * tests compare both lists with the expected ones. What matters most is that the two orders keep
 * agreeing when entries are moved or replaced.
 */
#include "orvogen/sdf/NamedVariables.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using orvogen::sdf::NamedVariables;

// The smallest entry the container accepts here: it is looked up by what getVarName() returns. The
// tag tells apart entries that bear the same name.
struct Named {
    std::string name;
    int tag = 0;
    const std::string& getVarName() const { return name; }
};

// Reserved, no insertion moves the entries; otherwise some do.
NamedVariables<Named> holding(const std::vector<std::string>& names, bool reserved = false) {
    NamedVariables<Named> variables;
    if (reserved)
        variables.reserve(names.size());
    // Tags are counted from 1 in declaration order, so the entry at index 2 has tag 3 and a
    // default tag of 0 never comes from here.
    int tag = 0;
    for (const std::string& name : names)
        variables.insert(std::make_shared<Named>(Named{name, ++tag}));
    return variables;
}

std::vector<std::string> inDeclarationOrder(const NamedVariables<Named>& variables) {
    std::vector<std::string> names;
    for (auto entry = variables.beginInOrder(); entry != variables.endInOrder(); ++entry)
        names.push_back((*entry)->name);
    return names;
}

// The name order yields references to the entries rather than the entries, hence one more
// dereference than in declaration order.
std::vector<std::string> inNameOrder(const NamedVariables<Named>& variables) {
    std::vector<std::string> names;
    for (auto entry = variables.beginByName(); entry != variables.endByName(); ++entry)
        names.push_back((**entry)->name);
    return names;
}

TEST(NamedVariables, KeepsDeclarationOrderAndFindsEveryNameExactly) {
    struct Case {
        std::vector<std::string> declared;
        std::vector<std::string> byName;
    };
    // Names are compared character by character, not as numbers: "x10" comes before "x2" because
    // '1' is less than '2'.
    const std::vector<Case> cases = {
        {{}, {}},
        {{"out"}, {"out"}},
        {{"gain", "b", "a"}, {"a", "b", "gain"}},
        // Byte order, case-sensitive: capitals first.
        {{"reset", "Reset", "in", "IN"}, {"IN", "Reset", "in", "reset"}},
        {{"x10", "x2", "x1"}, {"x1", "x10", "x2"}},
    };
    for (const bool reserved : {false, true})
        for (const Case& test : cases) {
            SCOPED_TRACE((test.declared.empty() ? std::string("none") : test.declared.front()) +
                         (reserved ? ", reserved" : ""));
            // Insertions may move the entries' buffer, and a move of the whole
            // does: the name order must still point at the entries.
            NamedVariables<Named> original = holding(test.declared, reserved);
            // The name order is read from the moved-to object only, after the original has given
            // up its entries.
            const NamedVariables<Named> variables(std::move(original));
            EXPECT_EQ(inDeclarationOrder(variables), test.declared);
            EXPECT_EQ(inNameOrder(variables), test.byName);
            EXPECT_EQ(variables.size(), test.declared.size());
            for (std::size_t index = 0; index < test.declared.size(); ++index) {
                const auto found = variables.find(test.declared[index]);
                ASSERT_TRUE(found);
                // The tag proves that the name led to the entry declared at this place and not
                // merely to some entry.
                EXPECT_EQ(found->tag, static_cast<int>(index) + 1);
                EXPECT_TRUE(variables.contains(test.declared[index]));
            }
            // Near misses: a trailing space, a mere beginning of "gain", a different case and the
            // common start of "x10" and "x2" must all find nothing.
            for (const char* absent : {"", "a ", "gai", "RESET", "x"}) {
                if (std::find(test.declared.begin(), test.declared.end(), absent) != test.declared.end())
                    continue;
                EXPECT_FALSE(variables.find(absent)) << absent;
                EXPECT_FALSE(variables.contains(absent)) << absent;
            }
        }
}

TEST(NamedVariables, ANameHeldAlreadyIsReplacedInItsPlace) {
    NamedVariables<Named> variables = holding({"b", "a", "c"});
    // The new entry takes over the middle place of the old one instead of going to the end, so
    // both orders and the size stay as they were and only the tag changes to 9.
    variables.insert(std::make_shared<Named>(Named{"a", 9}));

    EXPECT_EQ(inDeclarationOrder(variables), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(inNameOrder(variables), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(variables.find("a")->tag, 9);
    EXPECT_EQ(variables.size(), 3u);
}

} // namespace
