#pragma once

#include "StreamPort.h"
#include "vn/modbus/mb.h"
#include "vn/modbus/registermap.h"

#include <gtest/gtest.h>

namespace modbus_testing {

// The slave at address 1 on a StreamPort with cleared registers, past the
// first silence and without custom receivers.
class SlaveOnStream : public ::testing::Test {
protected:
    void SetUp() override {
        modbus_init();
        eMBSetCustomByteReceivedCb(0, nullptr);
        eMBSetCustomByteReceivedCb(1, nullptr);
        ASSERT_EQ(eMBInit(MB_RTU, 1, line.port(), 115200, MB_PAR_NONE), MB_ENOERR);
        ASSERT_EQ(eMBEnable(), MB_ENOERR);
        line.silence();
    }

    static std::uint16_t& holding(int index) { return modbusBuffer[VN_MODBUS_INPUT_REGISTERS + index]; }

    StreamPort line;
};

} // namespace modbus_testing
