// Alarm slots on a timer's tick, driven by hand.

#include "HostRegisters.h"

#include <vector>

namespace {

using firmware_testing::HostRegisters;

class Alarm : public HostRegisters {
protected:
    void SetUp() override {
        HostRegisters::SetUp();
        ASSERT_EQ(vn_timer_init(&vn_timer0, 1, 500, VN_TIMER_PERIODIC, nullptr), 0);
        vn_alarm_init(&vn_alarm0, &vn_timer0);
        fired.clear();
    }
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            vn_alarm_update(&vn_alarm0);
    }
    static void record(void* argument) { fired.push_back(*static_cast<int*>(argument)); }
    static std::vector<int> fired;
};
std::vector<int> Alarm::fired;

TEST_F(Alarm, PeriodsBecomeWholeTicksOfAtLeastOne) {
    struct Case {
        uint32_t period_us;
        vn_alarm_tick_t ticks;
    };
    for (const Case& c : {Case{1750, 3}, Case{200, 1}, Case{0, 1}, Case{500, 1}, Case{999, 1}, Case{1000, 2},
                          Case{1000000, 2000}}) {
        uint8_t slot = 9;
        ASSERT_EQ(vn_alarm_create(&vn_alarm0, c.period_us, 0, 0, nullptr, nullptr, &slot), 0);
        EXPECT_EQ(vn_alarm0.slots[slot].period, c.ticks) << c.period_us;
        EXPECT_EQ(vn_alarm0.slots[slot].remaining, c.ticks) << c.period_us;
        vn_alarm_destroy(&vn_alarm0, slot);
    }
}

TEST_F(Alarm, FourSlotsPerAlarmAndNoMore) {
    uint8_t slot = 9;
    for (uint8_t expected = 0; expected < 4; ++expected) {
        ASSERT_EQ(vn_alarm_create(&vn_alarm0, 1000, 0, 0, nullptr, nullptr, &slot), 0);
        EXPECT_EQ(slot, expected);
    }
    EXPECT_EQ(vn_alarm_create(&vn_alarm0, 1000, 0, 0, nullptr, nullptr, &slot), VN_ALARM_ERROR_NO_FREE_SLOT);

    // A freed slot is taken again, the lowest first.
    EXPECT_EQ(vn_alarm_destroy(&vn_alarm0, 2), 0);
    EXPECT_FALSE(vn_alarm_exists(&vn_alarm0, 2));
    ASSERT_EQ(vn_alarm_create(&vn_alarm0, 1000, 0, 0, nullptr, nullptr, &slot), 0);
    EXPECT_EQ(slot, 2);
}

TEST_F(Alarm, SlotsNotInUseOrOutOfRangeAreRefused) {
    for (uint8_t slot : {0, 3, 4, 255}) {
        EXPECT_EQ(vn_alarm_start(&vn_alarm0, slot), VN_ALARM_ERROR_NOT_IN_USE) << int(slot);
        EXPECT_EQ(vn_alarm_stop(&vn_alarm0, slot), VN_ALARM_ERROR_NOT_IN_USE) << int(slot);
        EXPECT_EQ(vn_alarm_clear(&vn_alarm0, slot), VN_ALARM_ERROR_NOT_IN_USE) << int(slot);
        EXPECT_EQ(vn_alarm_destroy(&vn_alarm0, slot), VN_ALARM_ERROR_NOT_IN_USE) << int(slot);
        EXPECT_FALSE(vn_alarm_exists(&vn_alarm0, slot)) << int(slot);
    }
}

TEST_F(Alarm, AnAlarmWithoutATickingTimerTakesNoSlot) {
    vn_alarm_t unbound{};
    uint8_t slot = 9;
    EXPECT_EQ(vn_alarm_create(&unbound, 1000, 1, 1, nullptr, nullptr, &slot), VN_ALARM_ERROR_NO_TICK);
    vn_alarm_init(&unbound, &vn_timer3); // never set up: no tick length
    EXPECT_EQ(vn_alarm_create(&unbound, 1000, 1, 1, nullptr, nullptr, &slot), VN_ALARM_ERROR_NO_TICK);
    EXPECT_EQ(slot, 9);
}

TEST_F(Alarm, ARepeatingSlotFiresEveryPeriodAndAOneShotOnce) {
    int repeating = 1, once = 2, stopped = 3;
    uint8_t slot;
    ASSERT_EQ(vn_alarm_create(&vn_alarm0, 1500, 1, 1, record, &repeating, &slot), 0); // 3 ticks
    ASSERT_EQ(vn_alarm_create(&vn_alarm0, 2000, 1, 0, record, &once, &slot), 0);      // 4 ticks
    ASSERT_EQ(vn_alarm_create(&vn_alarm0, 500, 0, 1, record, &stopped, &slot), 0);    // inactive
    tick(2);
    EXPECT_TRUE(fired.empty());
    tick(1);
    EXPECT_EQ(fired, (std::vector<int>{1}));
    tick(9);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 1, 1, 1}));
    EXPECT_EQ(vn_alarm0.slots[1].active, 0);
    EXPECT_TRUE(vn_alarm_exists(&vn_alarm0, 1));

    // Started again, the one-shot slot runs its full period once more.
    fired.clear();
    tick(2);
    ASSERT_EQ(vn_alarm_start(&vn_alarm0, 1), 0);
    tick(3);
    EXPECT_EQ(fired, (std::vector<int>{1}));
    tick(1);
    EXPECT_EQ(fired, (std::vector<int>{1, 1, 2}));
}

TEST_F(Alarm, StartRestartsTheFullPeriodAndStopHoldsIt) {
    int id = 7;
    uint8_t slot;
    ASSERT_EQ(vn_alarm_create(&vn_alarm0, 1500, 1, 1, record, &id, &slot), 0);
    tick(2);
    ASSERT_EQ(vn_alarm_start(&vn_alarm0, slot), 0);
    tick(2);
    EXPECT_TRUE(fired.empty());
    ASSERT_EQ(vn_alarm_stop(&vn_alarm0, slot), 0);
    tick(5);
    EXPECT_TRUE(fired.empty());
    ASSERT_EQ(vn_alarm_start(&vn_alarm0, slot), 0);
    tick(3);
    EXPECT_EQ(fired, (std::vector<int>{7}));
}

// A callback may stop its repeating slot (the Modbus silence timer does
// once the line is quiet) or start its one-shot slot again: either sticks.
struct SlotAction {
    uint8_t slot;
    int8_t (*act)(vn_alarm_t*, uint8_t);
    int calls;
};

void actOnOwnSlot(void* argument) {
    auto& action = *static_cast<SlotAction*>(argument);
    ++action.calls;
    action.act(&vn_alarm0, action.slot);
}

TEST_F(Alarm, WhatACallbackDoesToItsOwnSlotSticks) {
    SlotAction stopping{0, vn_alarm_stop, 0};
    SlotAction restarting{0, vn_alarm_start, 0};
    ASSERT_EQ(vn_alarm_create(&vn_alarm0, 1000, 1, 1, actOnOwnSlot, &stopping, &stopping.slot), 0);
    ASSERT_EQ(vn_alarm_create(&vn_alarm0, 1000, 1, 0, actOnOwnSlot, &restarting, &restarting.slot), 0);
    tick(8);
    EXPECT_EQ(stopping.calls, 1);
    EXPECT_EQ(restarting.calls, 4);
}

TEST_F(Alarm, CriticalSectionsRestoreTheMaskTheyFound) {
    uint8_t slot;
    for (uint32_t mask : {0u, 1u}) {
        vn_host_primask = mask;
        ASSERT_EQ(vn_alarm_create(&vn_alarm0, 1000, 1, 1, nullptr, nullptr, &slot), 0);
        EXPECT_EQ(vn_host_primask, mask);
        vn_alarm_start(&vn_alarm0, slot);
        EXPECT_EQ(vn_host_primask, mask);
        vn_alarm_clear(&vn_alarm0, slot);
        EXPECT_EQ(vn_host_primask, mask);
    }
}

} // namespace
