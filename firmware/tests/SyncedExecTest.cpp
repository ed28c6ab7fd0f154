// Synchronized execution: the period of a dataflow step, with the tick driven
// from the wait callback (the time that passes while the step waits).

#include "HostRegisters.h"

namespace {

using firmware_testing::HostRegisters;

int waits;
// One tick of the system timer per wait call.
void waitOneTick() {
    ++waits;
    vn_alarm_update(&vn_alarm0);
}
void waitWithoutTime() {
    ++waits;
}

class SyncedExec : public HostRegisters {
protected:
    void SetUp() override {
        HostRegisters::SetUp();
        ASSERT_EQ(vn_timer_init(&vn_timer0, 1, 500, VN_TIMER_PERIODIC, nullptr), 0);
        vn_alarm_init(&vn_alarm0, &vn_timer0);
        waits = 0;
    }
    vn_syncedExec_handle_t handle{};
    uint8_t slot = 0xEE;
};

TEST_F(SyncedExec, TakesASlotAndReportsItsNumber) {
    uint8_t other;
    ASSERT_EQ(vn_alarm_create(&vn_alarm0, 500, 0, 0, nullptr, nullptr, &other), 0);
    ASSERT_EQ(vn_syncedExec_init(&handle, &vn_alarm0, 5000, &slot), 0);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(handle.slot, 1);
    EXPECT_EQ(vn_alarm0.slots[1].period, 10u);
    EXPECT_EQ(vn_alarm0.slots[1].active, 0); // the first step starts it

    ASSERT_EQ(vn_syncedExec_done(&handle), 0);
    EXPECT_FALSE(vn_alarm_exists(&vn_alarm0, 1));
}

TEST_F(SyncedExec, SyncWaitsForTheEndOfThePeriodServingTheWaitCallback) {
    ASSERT_EQ(vn_syncedExec_init(&handle, &vn_alarm0, 5000, &slot), 0); // 10 ticks
    for (int step = 0; step < 3; ++step) {
        waits = 0;
        ASSERT_EQ(vn_syncedExec_reset(&handle), 0);
        vn_syncedExec_sync(&handle, waitOneTick);
        EXPECT_EQ(waits, 10) << step;
        EXPECT_EQ(handle.elapsed, 0) << step;
        EXPECT_EQ(vn_alarm0.slots[slot].active, 0) << step;
    }
}

TEST_F(SyncedExec, AStepThatOutlastsItsPeriodIsFollowedAtOnceYetServesTheLineOnce) {
    ASSERT_EQ(vn_syncedExec_init(&handle, &vn_alarm0, 1500, &slot), 0); // 3 ticks
    ASSERT_EQ(vn_syncedExec_reset(&handle), 0);
    for (int i = 0; i < 7; ++i) // the step's work
        vn_alarm_update(&vn_alarm0);
    vn_syncedExec_sync(&handle, waitWithoutTime);
    EXPECT_EQ(waits, 1);

    // The next period is not shortened to catch up.
    waits = 0;
    ASSERT_EQ(vn_syncedExec_reset(&handle), 0);
    vn_syncedExec_sync(&handle, waitOneTick);
    EXPECT_EQ(waits, 3);
}

TEST_F(SyncedExec, ANullCallbackWaitsAlone) {
    ASSERT_EQ(vn_syncedExec_init(&handle, &vn_alarm0, 500, &slot), 0);
    ASSERT_EQ(vn_syncedExec_reset(&handle), 0);
    vn_alarm_update(&vn_alarm0);
    vn_syncedExec_sync(&handle, nullptr);
    EXPECT_EQ(handle.elapsed, 0);
}

TEST_F(SyncedExec, AProgramWithoutAFreeSlotRunsOnInsteadOfHanging) {
    uint8_t other;
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(vn_alarm_create(&vn_alarm0, 500, 0, 0, nullptr, nullptr, &other), 0);
    EXPECT_EQ(vn_syncedExec_init(&handle, &vn_alarm0, 5000, &slot), VN_ALARM_ERROR_NO_FREE_SLOT);
    EXPECT_EQ(vn_syncedExec_reset(&handle), VN_ALARM_ERROR_NOT_IN_USE);
    vn_syncedExec_sync(&handle, waitWithoutTime);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(vn_syncedExec_done(&handle), VN_ALARM_ERROR_NOT_IN_USE);
    for (uint8_t taken = 0; taken < 4; ++taken)
        EXPECT_TRUE(vn_alarm_exists(&vn_alarm0, taken)); // nobody else's slot was touched
}

TEST_F(SyncedExec, DoneFreesTheSlotForTheNextProgram) {
    ASSERT_EQ(vn_syncedExec_init(&handle, &vn_alarm0, 5000, &slot), 0);
    ASSERT_EQ(vn_syncedExec_done(&handle), 0);
    vn_syncedExec_handle_t next{};
    uint8_t nextSlot = 0xEE;
    ASSERT_EQ(vn_syncedExec_init(&next, &vn_alarm0, 1000, &nextSlot), 0);
    EXPECT_EQ(nextSlot, 0);
}

} // namespace
