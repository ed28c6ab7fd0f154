/*
 * Checks the unit base class, its delegate and its stopwatch without loading a library. The
 * fixture ties one unit to a delegate that can be switched between two fake callbacks, and the
 * tests compare what the unit answers before and after a switch. The stopwatch functions are
 * static and keep their state in a mark owned by the caller, so those tests need no fixture.
 */
#include "FakeCallbacks.h"
#include "Probes.h"
#include "plugin/simulation/PluginException.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

using plugin::simulation::PluginException;
using zeb::core::variant::Variant;

namespace {

class UnitBase : public ::testing::Test {
protected:
    // Declaration order matters in this fixture: the unit is built on the delegate and the
    // delegate on the first callback, so each must exist before the next and outlive it.
    fake::UnitCallback m_editing;
    fake::UnitCallback m_session;
    probe::UnitDelegate m_delegate{&m_editing};
    probe::Unit m_unit{m_delegate};
};

TEST_F(UnitBase, BlockQueriesFollowTheCallbackSwitch) {
    fake::DeviceCallback board;
    m_editing.m_variantName = "edit variant";
    m_editing.m_guiVisible = true;
    m_session.m_variantName = "run variant";
    m_session.m_device = &board;

    EXPECT_STREQ(m_unit.getVariantName(), "edit variant");
    EXPECT_TRUE(m_unit.isGuiVisible());
    // The first callback has no device set, so null is the expected answer here. After the switch
    // the same query returns the board.
    EXPECT_EQ(m_unit.getDeviceCallback(), nullptr);

    m_delegate.setSimCallback(&m_session);
    EXPECT_EQ(m_delegate.getSimCallback(), &m_session);
    EXPECT_STREQ(m_unit.getVariantName(), "run variant");
    EXPECT_FALSE(m_unit.isGuiVisible());
    EXPECT_EQ(m_unit.getDeviceCallback(), &board);
}

TEST_F(UnitBase, DummyStepsAlwaysAndTouchesNothing) {
    EXPECT_EQ(m_unit.behavior(), plugin::simulation::StepAlways);
    m_unit.start();
    m_unit.step();
    m_unit.stop();
    EXPECT_TRUE(m_editing.calls().empty());
}

// A copied unit refers to the same delegate object as its source. Switching that delegate
// therefore moves the copy too: it reads 1 from the first callback, then 2 from the second.
TEST_F(UnitBase, CopyWorksOnTheSameDelegate) {
    m_editing.define(fake::Input, "x", Variant(1));
    m_session.define(fake::Input, "x", Variant(2));
    probe::Unit copy(m_unit);
    EXPECT_EQ(copy.behavior(), m_unit.behavior());
    EXPECT_EQ(copy.data().readInput("x").toInt(), 1);
    m_delegate.setSimCallback(&m_session);
    EXPECT_EQ(copy.data().readInput("x").toInt(), 2);
}

// Unlike a copied unit, a copied delegate has its own callback pointer. Switching the copy leaves
// the source alone, and assignment takes over the pointer the copy holds at that moment.
TEST(SimulationUnitDelegate, CopiesHoldTheSameCallbackButSwitchOnTheirOwn) {
    fake::UnitCallback editing;
    fake::UnitCallback session;
    probe::UnitDelegate delegate(&editing);
    probe::UnitDelegate copy(delegate);
    EXPECT_EQ(copy.getSimCallback(), &editing);
    copy.setSimCallback(&session);
    EXPECT_EQ(delegate.getSimCallback(), &editing);
    delegate = copy;
    EXPECT_EQ(delegate.getSimCallback(), &session);
}

// Turns the outcome of a call into text that can be compared. Exceptions of other types are not
// caught and fail the test by themselves.
std::string messageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const PluginException& e) {
        return e.what();
    }
    return "nothing thrown";
}

TEST(UnitStopwatch, NullMarkIsRefused) {
    EXPECT_EQ(messageOf([] { probe::Unit::peekStopwatch(nullptr); }),
              "Invalid stopwatch buffer passed to peekStopwatch()!");
    EXPECT_EQ(messageOf([] { probe::Unit::resetStopwatch(nullptr); }),
              "Invalid stopwatch buffer passed to resetStopwatch()!");
}

TEST(UnitStopwatch, ResetOfAZeroMarkGivesTheFullReading) {
    const unsigned long long before = probe::Unit::startStopwatch();
    // A mark of zero makes the elapsed time equal to the clock reading itself. Since the reset
    // also stores that reading in the mark, both values have to match.
    unsigned long long mark = 0;
    const unsigned long long reading = probe::Unit::resetStopwatch(&mark);
    EXPECT_EQ(reading, mark);
    EXPECT_GE(mark, before);

    const unsigned long long peeked = probe::Unit::peekStopwatch(&mark);
    EXPECT_EQ(mark, reading);
    // The clock is read again after the peek, so the later difference cannot be smaller than the
    // peeked one.
    EXPECT_LE(peeked, probe::Unit::startStopwatch() - mark);
}

TEST(UnitStopwatch, CountsMicrosecondsOfTheMonotonicClock) {
    using namespace std::chrono;
    const auto clockBefore = steady_clock::now();
    unsigned long long mark = probe::Unit::startStopwatch();
    const unsigned long long start = mark;
    // sleep_for() waits at least the given time, so 3 ms gives a lower bound of 3000 microseconds.
    // There is no fixed upper bound, which is why the steady clock is read around the whole
    // sequence.
    std::this_thread::sleep_for(milliseconds(3));

    const unsigned long long peeked = probe::Unit::peekStopwatch(&mark);
    EXPECT_EQ(mark, start);
    const unsigned long long elapsed = probe::Unit::resetStopwatch(&mark);
    const auto clockElapsed = duration_cast<microseconds>(steady_clock::now() - clockBefore).count();

    EXPECT_GE(peeked, 3000u);
    EXPECT_GE(elapsed, peeked);
    // The reset moves the mark forward by exactly the time it returned, so intervals measured one
    // after the other add up without a gap.
    EXPECT_EQ(mark, start + elapsed);
    // Both readings lie within the span the clock measured around them.
    EXPECT_LE(elapsed, static_cast<unsigned long long>(clockElapsed) + 1);
}

TEST(PluginException, CarriesItsMessageUnchanged) {
    try {
        throw PluginException("Division by zero!");
    } catch (const util::Exception& e) {
        EXPECT_STREQ(e.what(), "Division by zero!");
    }
}

} // namespace
