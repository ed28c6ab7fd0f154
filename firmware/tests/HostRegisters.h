#pragma once

// The host build of the runtime: its headers, and a fixture that starts every
// test from reset: register windows zeroed, runtime objects unset, interrupts
// enabled.

extern "C" {
#include "stm32f1/flash.h"
#include "stm32f1/gpio.h"
#include "stm32f1/rcc.h"
#include "stm32f1/scb.h"
#include "stm32f1/tim.h"
#include "stm32f1/usart.h"
#include "vn/host.h"
#include "vn/program.h"
#include "vn/system.h"
#include "vn/timer/alarm_inst.h"
#include "vn/timer/deltat.h"
#include "vn/timer/syncedexec.h"
#include "vn/timer/timer.h"
#include "vn/uart.h"
}

#include <gtest/gtest.h>

namespace firmware_testing {

class HostRegisters : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& word : vn_host_peripherals)
            word = 0;
        for (auto& word : vn_host_system_control)
            word = 0;
        vn_timer0 = {};
        vn_timer1 = {};
        vn_timer3 = {};
        vn_alarm0 = {};
        vn_deltaT0 = {};
        vn_uart1 = {};
        vn_uart2 = {};
        vn_program_frozen = 0;
        vn_host_primask = 0;
    }
};

} // namespace firmware_testing
