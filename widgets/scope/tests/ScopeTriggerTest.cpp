/*
 * Checks which samples a scope channel keeps as they arrive through addPoint. The tests set up
 * triggers, levels, scales or the number of shown channels first, because the rules act on samples
 * as they come in, then feed samples and compare the points left in the channel. Edge triggers,
 * free running and channels that follow another channel are covered, as are the limits on stored
 * samples. A few tests also redraw and look at pixels, where the size of the view decides how much
 * of a trace is visible.
 */
#include "zeb/qt/scope/View.h"

#include <QPushButton>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

using namespace zeb::qt::scope;

namespace {

using Samples = std::vector<std::pair<double, double>>;

// Pairs of doubles compare exactly, while QPointF compares approximately, so a sample altered on
// its way through the view would be noticed.
Samples samplesOf(const Channel& channel) {
    Samples samples;
    for (const QPointF& point : channel.points)
        samples.emplace_back(point.x(), point.y());
    return samples;
}

// One run of a trigger rule: the samples in the order they are fed, and those that must be left
// afterwards.
struct TriggerCase {
    const char* title;
    Trigger_t trigger;
    double level;
    Samples fed;
    Samples kept;
};

// GoogleTest finds this by its argument type and names the case by its title in failure messages,
// instead of dumping the bytes of the struct.
void PrintTo(const TriggerCase& triggerCase, std::ostream* out) {
    *out << triggerCase.title;
}

class TriggerRules : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerRules, KeepTheSamplesSinceTheLastRestart) {
    const TriggerCase& given = GetParam();
    View view;
    view.setTrigger(0, given.trigger);
    view.setTriggerPosition(0, given.level);
    for (const auto& [time, value] : given.fed)
        view.addPoint(0, time, value);
    EXPECT_EQ(samplesOf(view.channel(0)), given.kept);
}

// A rising edge needs a previous value below the level and a new one at or above it. With level
// 0.5, going from 0.4 to 0.5 restarts at the 0.5, and the 0.7 after it is merely added. A falling
// edge needs a previous value at or above the level and a new one below it, so 0.5 to 0.4 restarts
// but 0.5 to 0.5 does not. Free running looks at time alone: 1.5 after 2 empties the trace, a
// repeated 1 does not.
INSTANTIATE_TEST_SUITE_P(
    Scope, TriggerRules,
    ::testing::Values(
        TriggerCase{"rising edge restarts at the sample above the level",
                    RisingEdge,
                    0.5,
                    {{0, 0.0}, {1, 0.4}, {2, 0.6}},
                    {{2, 0.6}}},
        TriggerCase{"rising edge restarts at a sample equal to the level after a lower one",
                    RisingEdge,
                    0.5,
                    {{0, 0.4}, {1, 0.5}, {2, 0.7}},
                    {{1, 0.5}, {2, 0.7}}},
        TriggerCase{"rising edge: a value above the level after a higher one goes on",
                    RisingEdge,
                    0.5,
                    {{0, 0.6}, {1, 0.8}, {2, 0.7}},
                    {{0, 0.6}, {1, 0.8}, {2, 0.7}}},
        TriggerCase{"rising edge restarts again after falling below",
                    RisingEdge,
                    0.5,
                    {{0, 0.6}, {1, 0.4}, {2, 0.9}},
                    {{2, 0.9}}},
        TriggerCase{"falling edge restarts at the sample below the level",
                    FallingEdge,
                    0.5,
                    {{0, 0.5}, {1, 0.4}, {2, 0.3}},
                    {{1, 0.4}, {2, 0.3}}},
        TriggerCase{"falling edge: staying at the level goes on",
                    FallingEdge,
                    0.5,
                    {{0, 0.5}, {1, 0.5}},
                    {{0, 0.5}, {1, 0.5}}},
        TriggerCase{"falling edge from below the level goes on",
                    FallingEdge,
                    0.5,
                    {{0, 0.1}, {1, 0.2}},
                    {{0, 0.1}, {1, 0.2}}},
        TriggerCase{"edge-triggered time may go backwards",
                    RisingEdge,
                    0.5,
                    {{0, 0.6}, {5, 0.7}, {1, 0.8}},
                    {{0, 0.6}, {5, 0.7}, {1, 0.8}}},
        TriggerCase{"free running empties on a time that goes backwards",
                    FreeRunning,
                    0.5,
                    {{0, 0.0}, {1, 0.6}, {2, 0.0}, {1.5, 0.3}},
                    {{1.5, 0.3}}},
        TriggerCase{"free running keeps a repeated time",
                    FreeRunning,
                    0.5,
                    {{1, 0.0}, {1, 0.6}},
                    {{1, 0.0}, {1, 0.6}}},
        TriggerCase{
            "free running ignores the level", FreeRunning, 0.5, {{0, 0.0}, {1, 0.6}}, {{0, 0.0}, {1, 0.6}}}));

// Channel 1 follows channel 0, and channel 2 follows channel 1. The step of channel 0 from 0.0 to
// 1.0 crosses 0.5, which leaves it with the new sample alone and empties channel 1, and through it
// channel 2. Channel 3 follows nobody and keeps its sample.
TEST(ScopeTrigger, ARestartEmptiesTheChannelsSynchronisedToItAndTheirsInTurn) {
    View view;
    view.setTrigger(0, RisingEdge);
    view.setTriggerPosition(0, 0.5);
    view.setTrigger(1, 0);
    view.setTrigger(2, 1);
    for (int channel : {0, 1, 2, 3})
        view.addPoint(channel, 0, 0.0);
    view.addPoint(0, 1, 1.0);
    EXPECT_EQ(view.channel(0).points.size(), 1u);
    EXPECT_TRUE(view.channel(1).points.empty());
    EXPECT_TRUE(view.channel(2).points.empty());
    EXPECT_EQ(view.channel(3).points.size(), 1u);
    EXPECT_TRUE(view.channel(1).synchronised);
    EXPECT_TRUE(view.channel(2).synchronised);
    EXPECT_FALSE(view.channel(3).synchronised);
}

// Channels 0 and 1 follow each other for a while and channel 2 follows itself; setting such
// triggers, and replacing them, must come to an end. When the samples arrive, channel 0 still
// follows channel 1, which now waits for a rising edge.
TEST(ScopeTrigger, ChannelsThatTriggerEachOtherInARingRestartOnce) {
    View view;
    view.setTrigger(0, 1);
    view.setTrigger(1, 0);
    view.setTrigger(2, 2);
    view.setTrigger(1, RisingEdge);
    view.setTrigger(2, FallingEdge);
    view.setTrigger(2, 2);
    view.setTriggerPosition(1, 0.5);
    view.addPoint(0, 0, 3.0);
    // Channel 1 has no earlier sample, yet a first value of 1.0 above the level of 0.5 already
    // counts as a restart and empties channel 0.
    view.addPoint(1, 0, 1.0);
    EXPECT_TRUE(view.channel(0).points.empty());
    EXPECT_EQ(view.channel(1).points.size(), 1u);
    EXPECT_TRUE(view.channel(0).synchronised);
}

// The change to free running must also undo the link to channel 0. The first sample of channel 0
// lies above its level and restarts it, but the sample of channel 1 has to stay.
TEST(ScopeTrigger, LeavingAChannelTriggerNoLongerRestartsWithIt) {
    View view;
    view.setTrigger(0, RisingEdge);
    view.setTriggerPosition(0, 0.5);
    view.setTrigger(1, 0);
    view.setTrigger(1, FreeRunning);
    EXPECT_FALSE(view.channel(1).synchronised);
    view.addPoint(1, 0, 2.0);
    view.addPoint(0, 0, 1.0);
    EXPECT_EQ(view.channel(1).points.size(), 1u);
}

TEST(ScopeTrigger, AnEdgeTriggeredTraceHoldsAtMostTenThousandSamplesUntilItsNextEvent) {
    View view;
    view.setTrigger(0, RisingEdge);
    view.setTriggerPosition(0, 0.5);
    // The constant value gives no further edge after the first sample, so the trace fills up. The
    // newest samples are the ones refused: times 0 to 9999 stay and the last five are dropped.
    for (int i = 0; i < 10005; ++i)
        view.addPoint(0, i, 1.0);
    ASSERT_EQ(view.channel(0).points.size(), View::MAX_TRIGGERED_POINTS);
    EXPECT_EQ(view.channel(0).points.back().x(), 9999.0);
    // Even with the trace full, this low value must count as the previous one. Otherwise the 1.0
    // that follows would not be seen as a rising edge and the trace would stay full.
    view.addPoint(0, 20000, 0.0);
    view.addPoint(0, 20001, 1.0);
    EXPECT_EQ(samplesOf(view.channel(0)), (Samples{{20001, 1.0}}));
}

// With two channels shown, index 2 is the first hidden one, 15 the last one there is, and -1 lies
// outside the range and must be ignored too.
TEST(ScopeTrigger, SamplesOfChannelsNotShownAreIgnored) {
    View view;
    view.setNumChannels(2);
    view.addPoint(2, 0, 1.0);
    view.addPoint(15, 0, 1.0);
    view.addPoint(-1, 0, 1.0);
    EXPECT_TRUE(view.channel(2).points.empty());
    EXPECT_TRUE(view.channel(15).points.empty());
}

// The plot of an 800 x 600 view is 762 pixels wide: at one time unit per
// division a scrolling trace shows 10 time units.
class ScrollingTrace : public ::testing::Test {
protected:
    ScrollingTrace() {
        view.resize(800, 600);
        view.setXScale(0, 1.0);
    }
    View view;
};

TEST_F(ScrollingTrace, AFreeRunningTraceWiderThanThePlotLosesItsOldestSamplesForGood) {
    // The newest time is 20 and ten units fit, so times 10 to 20 remain, which makes 11 samples.
    for (int t = 0; t <= 20; ++t)
        view.addPoint(0, t, t % 2);
    view.redraw();
    EXPECT_EQ(view.channel(0).points.front().x(), 10.0);
    EXPECT_EQ(view.channel(0).points.size(), 11u);
    // A coarser scale would have room for the older samples, but they are gone and do not come
    // back.
    view.setXScale(0, 100.0);
    EXPECT_EQ(view.channel(0).points.front().x(), 10.0);
}

TEST_F(ScrollingTrace, ATraceThatJustOverflowsThePlotEndsAtTheRightEdge) {
    // Samples 3 time units (228.6 pixels) apart, at a value of 2: row 176.
    for (int t = 0; t <= 12; t += 3)
        view.addPoint(0, t, 2.0);
    // The ten divisions share 586 rows, so a value of 2 lies 117.2 pixels above the zero line at
    // row 294, which gives row 176.
    view.redraw();
    const QImage image = view.pixmap().toImage();
    const QRgb red = QColor(Qt::red).rgb();
    // The plot ends at column 27 + 762 - 1 = 788. Either of the last two columns is accepted, to
    // allow for rounding.
    EXPECT_TRUE(image.pixel(787, 176) == red || image.pixel(788, 176) == red);
    // No stub along the zero line (row 294) at the right: the trace goes
    // there from its oldest sample, at the left.
    EXPECT_NE(image.pixel(760, 294), red);
    EXPECT_EQ(image.pixel(60, 294), red);
}

// What the plot shows and the one older sample that tells the drawing the trace overflows.
TEST_F(ScrollingTrace, ADisabledChannelKeepsNoMoreThanItWouldShow) {
    view.setChannelEnabled(0, false);
    for (int t = 0; t <= 1000; ++t)
        view.addPoint(0, t * 0.1, 1.0);
    // The last time is 100, so the plot begins at 90 and the one older sample is at 89.9. No
    // redraw is asked for, so the trimming has to happen while samples arrive.
    EXPECT_DOUBLE_EQ(view.channel(0).points.front().x(), 89.9);
}

// Channel 1 gets no samples and so never restarts channel 0. Ten thousand samples stay, from time
// 0 on, although a scrolling trace at this scale would keep about ten time units.
TEST_F(ScrollingTrace, AChannelSynchronisedToAnEdgeHoldsAsMuchAsATriggeredTrace) {
    view.setTrigger(1, RisingEdge);
    view.setTrigger(0, 1);
    for (int t = 0; t < 10005; ++t)
        view.addPoint(0, t, 1.0);
    EXPECT_EQ(view.channel(0).points.size(), View::MAX_TRIGGERED_POINTS);
    EXPECT_EQ(view.channel(0).points.front().x(), 0.0);
}

// None of these scales gives a usable number of pixels per unit. Memory must stay bounded all the
// same, and the redraw has to cope with them.
TEST_F(ScrollingTrace, AScaleThatPlacesNothingKeepsOnlyTheNewestSamples) {
    for (double scale : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        view.setXScale(0, scale);
        view.setYScale(0, scale);
        for (int t = 0; t < 5; ++t)
            view.addPoint(0, t, t);
        view.redraw();
        EXPECT_LE(view.channel(0).points.size(), 2u) << scale;
    }
}

struct CountCase {
    int asked;
    int shown;
};

class ChannelCount : public ::testing::TestWithParam<CountCase> {};

// Begins with 16 shown channels so that each can take a sample; a channel found empty later was
// emptied by the second call. The test relies on the buttons being found in channel order.
TEST_P(ChannelCount, IsClampedAndEmptiesTheHiddenChannels) {
    View view;
    view.setNumChannels(16);
    for (int channel = 0; channel < 16; ++channel)
        view.addPoint(channel, 0, 1.0);
    view.setNumChannels(GetParam().asked);
    const int shown = GetParam().shown;
    EXPECT_EQ(view.numChannels(), shown);
    for (int channel = 0; channel < 16; ++channel) {
        EXPECT_EQ(view.channel(channel).points.empty(), channel >= shown) << channel;
        // The view itself is not shown, so isVisible would be false for every button; isVisibleTo
        // asks what would show if the view were.
        EXPECT_EQ(view.findChildren<QPushButton*>()[channel]->isVisibleTo(&view), channel < shown);
    }
    EXPECT_EQ(view.currentChannel(), shown > 0 ? 0 : -1);
}

// The count is held between 0 and 16: 20 becomes 16 and -3 becomes 0, which leaves no current
// channel.
INSTANTIATE_TEST_SUITE_P(Scope, ChannelCount,
                         ::testing::Values(CountCase{20, 16}, CountCase{-3, 0}, CountCase{0, 0},
                                           CountCase{5, 5}));

} // namespace
