// Time between block steps in ticks of the system timer.

#include "HostRegisters.h"

namespace {

using firmware_testing::HostRegisters;

class DeltaT : public HostRegisters {
protected:
    void SetUp() override {
        HostRegisters::SetUp();
        ASSERT_EQ(vn_timer_init(&vn_timer0, 1, 500, VN_TIMER_PERIODIC, nullptr), 0);
        vn_deltaT_init(&vn_deltaT0, &vn_timer0);
    }
    void tick(int count) {
        for (int i = 0; i < count; ++i)
            vn_deltaT_update(&vn_deltaT0);
    }
};

TEST_F(DeltaT, MeasuresMicrosecondsSinceTheStamp) {
    uint32_t stamp = 12345;
    vn_deltaT_reset(&vn_deltaT0, &stamp);
    EXPECT_EQ(stamp, 0u);
    tick(3);
    EXPECT_EQ(vn_deltaT_measure(&vn_deltaT0, &stamp, 0), 1500u);
    EXPECT_EQ(stamp, 0u);
    tick(1);
    EXPECT_EQ(vn_deltaT_measure(&vn_deltaT0, &stamp, 1), 2000u);
    EXPECT_EQ(stamp, 4u);
    EXPECT_EQ(vn_deltaT_measure(&vn_deltaT0, &stamp, 1), 0u);
}

TEST_F(DeltaT, MeasuresAcrossAWrapOfTheCount) {
    vn_deltaT0.count = 0xFFFFFFFEu;
    uint32_t stamp;
    vn_deltaT_reset(&vn_deltaT0, &stamp);
    tick(5);
    EXPECT_EQ(vn_deltaT0.count, 3u);
    EXPECT_EQ(vn_deltaT_measure(&vn_deltaT0, &stamp, 1), 2500u);
    EXPECT_EQ(stamp, 3u);
}

} // namespace
