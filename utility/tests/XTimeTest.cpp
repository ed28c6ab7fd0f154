/*
 * Checks a time kept as whole seconds plus nanoseconds, from its construction through arithmetic
 * and comparison to its conversion into a time point. The nanoseconds are never negative: a time
 * before zero has its seconds rounded down and a positive remainder, and sums and differences must
 * restore that form by carrying or borrowing a second.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "util/XTime.h"

namespace {

struct Expected {
    std::int64_t sec;
    std::int64_t nsec;
};

// The seconds are read as an unsigned number; the cast to a signed one lets the cases write -1
// instead of a value near 2^64.
void expectFields(const util::XTime& time, Expected expected) {
    EXPECT_EQ(static_cast<std::int64_t>(time.getSec()), expected.sec);
    EXPECT_EQ(static_cast<std::int64_t>(time.getNanoSec()), expected.nsec);
}

TEST(XTimeTest, ConstructionFromMillisecondsAndSeconds) {
    // An unsigned argument counts milliseconds, a double counts seconds. -2.25 becomes -3 seconds
    // plus 750000000 nanoseconds. 2.3 has no exact double and lies slightly below, so cutting off
    // the fraction of a nanosecond leaves 299999999.
    const struct {
        util::XTime time;
        Expected expected;
    } cases[] = {
        {util::XTime(1500u), {1, 500000000}},
        {util::XTime(0u), {0, 0}},
        {util::XTime(999u), {0, 999000000}},
        {util::XTime(4294967295u), {4294967, 295000000}},
        {util::XTime(0.01), {0, 10000000}},
        {util::XTime(2.3), {2, 299999999}},
        {util::XTime(-0.5), {-1, 500000000}},
        {util::XTime(-2.25), {-3, 750000000}},
        // The fraction of -1e-17 rounds to a whole second.
        {util::XTime(-1e-17), {0, 0}},
        // After 2038: the seconds do not wrap at 32 bits.
        {util::XTime(4102444800.5), {4102444800, 500000000}},
    };
    for (const auto& [time, expected] : cases) {
        SCOPED_TRACE(time.toSeconds());
        expectFields(time, expected);
    }
}

TEST(XTimeTest, ArithmeticCarriesAndBorrowsSeconds) {
    util::XTime sum(1600u);
    expectFields(sum += util::XTime(700u), {2, 300000000});
    util::XTime difference(1600u);
    expectFields(difference -= util::XTime(700u), {0, 900000000});
    util::XTime negative(-0.5);
    expectFields(negative += util::XTime(0.25), {-1, 750000000});
    util::XTime below(0.25);
    // 250000000 - 500000000 is negative, so a second is borrowed: 750000000 nanoseconds, and 0 - 1
    // - 1 = -2 seconds.
    expectFields(below -= util::XTime(1.5), {-2, 750000000});
    EXPECT_EQ(below.getSec(), 0xFFFFFFFFFFFFFFFEull);
    EXPECT_DOUBLE_EQ(below.toSeconds(), -1.25);
    util::XTime exact(1.5);
    // The nanoseconds add up to exactly 1000000000, which must already carry.
    expectFields(exact += util::XTime(0.5), {2, 0});
}

TEST(XTimeTest, ComparesSecondsFirst) {
    EXPECT_TRUE(util::XTime(1.25) < util::XTime(1.5));
    EXPECT_TRUE(util::XTime(1.75) > util::XTime(1.5));
    EXPECT_TRUE(util::XTime(2.0) > util::XTime(1.999));
    // The seconds are -1 and 0 here; compared as unsigned numbers they would come out the other
    // way round.
    EXPECT_TRUE(util::XTime(-0.5) < util::XTime(0u));
    EXPECT_TRUE(util::XTime(1500u) == util::XTime(1.5));
    EXPECT_TRUE(util::XTime(1500u) != util::XTime(1.25));
    EXPECT_FALSE(util::XTime(1500u) < util::XTime(1.5));
}

TEST(XTimeTest, TimePointRoundsToTheNearestMicrosecond) {
    using namespace std::chrono;
    // One millisecond less one nanosecond, as the half nanosecond is cut off. 999999 is nearest to
    // 1000 microseconds; cutting would give 999.
    util::XTime almost(1u);
    almost -= util::XTime(1e-9 * 1.5);
    ASSERT_EQ(almost.getNanoSec(), 999999u);
    EXPECT_EQ(almost.toTimePoint().time_since_epoch(), microseconds(1000));

    util::XTime tiny(1u);
    // 499 nanoseconds are just under half a microsecond and round down to zero.
    tiny -= util::XTime(0.000999501);
    ASSERT_EQ(tiny.getNanoSec(), 499u);
    EXPECT_EQ(tiny.toTimePoint().time_since_epoch(), microseconds(0));

    const auto date = year_month_day(floor<days>(util::XTime(4102444800.0).toTimePoint()));
    EXPECT_EQ(date, year(2100) / January / 1);
}

TEST(XTimeTest, NowIsTheSystemClockToTheMicrosecond) {
    using namespace std::chrono;
    // The time under test has no digits below a microsecond. Unrounded, the earlier reading could
    // exceed it by a fraction of one and fail the comparison.
    const auto before = floor<microseconds>(system_clock::now());
    const util::XTime now;
    const auto after = floor<microseconds>(system_clock::now());
    EXPECT_LE(before, now.toTimePoint());
    EXPECT_GE(after, now.toTimePoint());
    EXPECT_EQ(now.getNanoSec() % 1000, 0u);
    EXPECT_LT(now.getNanoSec(), 1000000000u);
}

} // namespace
