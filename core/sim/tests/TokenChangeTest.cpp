#include "orvogen/sdf/sim/session/TokenChange.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using orvogen::sdf::sim::session::replacesToken;
using zeb::core::variant::Variant;

struct TokenCase {
    const char* name;
    Variant old;
    Variant current;
    bool replaces;
};

class TokenChangeTest : public testing::TestWithParam<TokenCase> {};

TEST_P(TokenChangeTest, AnOutputReplacesItsTokenOnlyWhenItsValueChanged) {
    EXPECT_EQ(replacesToken(GetParam().old, GetParam().current), GetParam().replaces);
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Values, TokenChangeTest,
    testing::Values(TokenCase{"SameDouble", Variant(1.5), Variant(1.5), false},
                    TokenCase{"OtherDouble", Variant(1.5), Variant(2.5), true},
                    TokenCase{"DoubleZeroOfTheOtherSign", Variant(0.0), Variant(-0.0), true},
                    TokenCase{"DoubleNegativeZeroAgain", Variant(-0.0), Variant(-0.0), false},
                    TokenCase{"DoubleNaN", Variant(nan), Variant(nan), true},
                    TokenCase{"SameFloat", Variant(0.25f), Variant(0.25f), false},
                    TokenCase{"FloatZeroOfTheOtherSign", Variant(-0.0f), Variant(0.0f), true},
                    TokenCase{"FloatNaN", Variant(static_cast<float>(nan)), Variant(static_cast<float>(nan)), true},
                    TokenCase{"EqualAcrossTypes", Variant(std::int32_t{2}), Variant(2.0), false},
                    TokenCase{"IntegerZeroToNegativeRealZero", Variant(std::int32_t{0}), Variant(-0.0), true},
                    TokenCase{"FloatToEqualDouble", Variant(0.5f), Variant(0.5), false},
                    TokenCase{"SameInteger", Variant(std::int16_t{7}), Variant(std::int16_t{7}), false},
                    TokenCase{"OtherInteger", Variant(std::int16_t{7}), Variant(std::int16_t{8}), true},
                    TokenCase{"EmptyToEmpty", Variant(), Variant(), false},
                    TokenCase{"EmptyToNumber", Variant(), Variant(1.0), true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
