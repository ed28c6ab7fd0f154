/*
 * Tests how a foreign type joins conversion, text and arithmetic through registered functions. The
 * fixture registers a name, conversions to and from std::string, an addition and an equality for
 * Tally with the shared Converter and Math objects. The tests then reach these functions only
 * through the general calls. Unregistered is left out of all this and shows the answers for a type
 * without hooks.
 */
#include "zeb/core/Exception.h"
#include "zeb/core/variant/Converter.h"
#include "zeb/core/variant/Math.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using zeb::core::variant::Converter;
using zeb::core::variant::Math;
using zeb::core::variant::Variant;

// A value type of another library, known to the value library only through
// what it registers.
struct Tally {
    int count = 0;
};
struct Unregistered {};

Variant tallyToString(const Variant& value) {
    return Variant(std::to_string(value.get<Tally>().count));
}
Variant stringToTally(const Variant& value) {
    const std::string text = value.toString();
    // Checked before std::stoi, which would read "12x" as 12 and also accept a sign or leading
    // blanks.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        throw zeb::core::Exception("Bad conversion");
    return Variant(Tally{std::stoi(text)});
}
Variant addTallies(const Variant& a, const Variant& b) {
    return Variant(Tally{a.get<Tally>().count + b.get<Tally>().count});
}
bool talliesEqual(const Variant& a, const Variant& b) {
    return a.get<Tally>().count == b.get<Tally>().count;
}

class ValueHooksTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, as the registrations go into singletons and nothing here
    // takes them out again.
    static void SetUpTestSuite() {
        Converter& converter = Converter::singleton();
        converter.registerFriendlyName(typeid(Tally), "tally");
        // The target type comes first and the source second: this function takes a Tally and gives
        // a string.
        converter.registerConvertFunction(typeid(std::string), typeid(Tally), tallyToString);
        converter.registerConvertFunction(typeid(Tally), typeid(std::string), stringToTally);
        Math::singleton().registerBinaryOperator_i(Math::BinaryOperator::Addition, typeid(Tally),
                                                   typeid(Tally), addTallies);
        Math::singleton().registerCompare_i(Math::CompareOperator::Equal, typeid(Tally), typeid(Tally),
                                            talliesEqual);
    }
};

TEST_F(ValueHooksTest, RegisteredConversionsServeConvertAndText) {
    const Converter& converter = Converter::singleton();
    EXPECT_EQ(converter.friendlyName(typeid(Tally)), "tally");
    EXPECT_EQ(converter.friendlyName(typeid(Unregistered)), "");

    bool ok = true;
    const Variant tally = converter.convert(Variant("12"), "tally", &ok);
    EXPECT_TRUE(ok);
    ASSERT_TRUE(tally.holds<Tally>());
    EXPECT_EQ(tally.get<Tally>().count, 12);
    EXPECT_EQ(tally.toString(&ok), "12");
    EXPECT_TRUE(ok);
    // An equal number shows that convert handed back the same value and did not rebuild it, since
    // a new value would have a new number.
    EXPECT_EQ(converter.convert(tally, "tally").id(), tally.id()) << "a value of the type itself is kept";
    EXPECT_EQ(converter.convert(tally, "string").toString(), "12");

    // Two kinds of failure differ here: an exception thrown by a registered function passes
    // through convert to the caller, whereas a pair of types without a conversion gives an empty
    // value and a false flag.
    EXPECT_THROW(converter.convert(Variant("red"), "tally"), zeb::core::Exception);
    EXPECT_TRUE(converter.convert(Variant(3.5), "tally", &ok).isEmpty());
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_TRUE(converter.convert(Variant(1), "no such type", &ok).isEmpty());
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(Variant(Unregistered{}).toString(&ok), "");
    EXPECT_FALSE(ok);
}

TEST_F(ValueHooksTest, RegisteredOperationsServeArithmeticAndComparison) {
    const Math& math = Math::singleton();
    const Variant a(Tally{3});
    const Variant b(Tally{4});
    bool ok = false;
    const Variant sum = math.addition(a, b, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(sum.get<Tally>().count, 7);
    EXPECT_TRUE(math.isEqual(a, Variant(Tally{3})));
    EXPECT_FALSE(math.isEqual(a, b));
    // Only Equal was registered, so the answer of isNotEqual has to come from it.
    EXPECT_TRUE(math.isNotEqual(a, b));

    EXPECT_TRUE(math.subtraction(a, b, &ok).isEmpty()) << "only what was registered";
    EXPECT_FALSE(ok);
    EXPECT_TRUE(math.addition(a, Variant(1), &ok).isEmpty());
    EXPECT_FALSE(ok);
    // Without a registered equality, two separately built values are unequal even though the type
    // has no contents to differ in.
    EXPECT_FALSE(math.isEqual(Variant(Unregistered{}), Variant(Unregistered{})));
    EXPECT_EQ(math.addition(Variant(2), Variant(3)).toInt(), 5);
}

} // namespace
