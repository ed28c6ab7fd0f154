// The Modbus slave on USART1 through the board's port, driven as the hardware
// would: bytes arrive through the USART1 interrupt, the silence timer counts
// on the system tick's alarm, the reply leaves through transmit interrupts.

#include "HostRegisters.h"

extern "C" {
#include "vn/hostline.h"
#include "vn/mbport.h"
#include "vn/modbus/mb.h"
#include "vn/modbus/mbrtu.h"
#include "vn/modbus/registermap.h"
void usart1_isr(void);
}

#include <vector>

namespace {

using firmware_testing::HostRegisters;

class ModbusPort : public HostRegisters {
protected:
    void SetUp() override {
        HostRegisters::SetUp();
        modbus_init();
        ASSERT_EQ(vn_timer_init(&vn_timer0, 1, 500, VN_TIMER_PERIODIC, nullptr), 0);
        vn_alarm_init(&vn_alarm0, &vn_timer0);
    }

    // The slot the port took: the only one in use.
    static const vn_alarm_slot_t* silenceSlot() {
        const vn_alarm_slot_t* found = nullptr;
        for (const auto& slot : vn_alarm0.slots)
            if (slot.period != 0) {
                EXPECT_EQ(found, nullptr) << "more than one slot in use";
                found = &slot;
            }
        return found;
    }

    static void receive(const std::vector<uint8_t>& bytes) {
        for (uint8_t byte : bytes) {
            USART1_DR = byte;
            USART1_SR = USART_SR_RXNE;
            usart1_isr();
        }
        USART1_SR = 0;
    }

    static void tick(int ticks) {
        for (int i = 0; i < ticks; ++i)
            vn_alarm_update(&vn_alarm0);
    }

    // What the slave sends through transmit interrupts until it switches
    // them off; at most one frame's worth.
    static std::vector<uint8_t> transmitted() {
        std::vector<uint8_t> bytes;
        USART1_SR = USART_SR_TXE;
        for (int i = 0; i < 300 && (USART1_CR1 & USART_CR1_TXEIE); ++i) {
            usart1_isr();
            if (USART1_CR1 & USART_CR1_TXEIE)
                bytes.push_back(uint8_t(USART1_DR));
        }
        USART1_SR = 0;
        return bytes;
    }
};

TEST_F(ModbusPort, OpensUsart1AtTheHostLineRateWithAnIdleRepeatingSilenceSlotOfThreeTicks) {
    ASSERT_EQ(eMBInit(MB_RTU, 1, &vn_mbport_uart1, VN_HOST_LINE_BAUD_RATE, MB_PAR_NONE), MB_ENOERR);
    EXPECT_EQ(USART1_BRR, 0x138u); // 36 MHz / 312: 115 385 baud
    EXPECT_EQ(USART1_CR1 & (USART_CR1_RXNEIE | USART_CR1_TXEIE), 0u); // off until enabled
    EXPECT_EQ(USART1_CR1 & (USART_CR1_UE | USART_CR1_M | USART_CR1_PCE), USART_CR1_UE);
    EXPECT_EQ(vn_uart_getRecvCallback(&vn_uart1), xMBRTUReceiveFSM);
    EXPECT_EQ(vn_uart_getTransCallback(&vn_uart1), xMBRTUTransmitFSM);
    const vn_alarm_slot_t* slot = silenceSlot();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->period, 3u); // 1750 us on the 500 us tick
    EXPECT_EQ(slot->active, 0);
    EXPECT_EQ(slot->repeat, 1);

    ASSERT_EQ(eMBEnable(), MB_ENOERR);
    EXPECT_EQ(USART1_CR1 & USART_CR1_RXNEIE, USART_CR1_RXNEIE);
    EXPECT_EQ(slot->active, 1);
    EXPECT_EQ(slot->remaining, 3u);

    // Opened again, the port keeps its one slot.
    ASSERT_EQ(eMBInit(MB_RTU, 1, &vn_mbport_uart1, VN_HOST_LINE_BAUD_RATE, MB_PAR_NONE), MB_ENOERR);
    EXPECT_TRUE(silenceSlot());
}

TEST_F(ModbusPort, ARequestIsTakenAfterThreeSilentTicksAndAnsweredThroughTheTransmitInterrupt) {
    ASSERT_EQ(eMBInit(MB_RTU, 1, &vn_mbport_uart1, VN_HOST_LINE_BAUD_RATE, MB_PAR_NONE), MB_ENOERR);
    ASSERT_EQ(eMBEnable(), MB_ENOERR);
    tick(3); // the first silence after the start
    modbusBuffer[VN_MODBUS_INPUT_REGISTERS] = 0x1234;

    receive({0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A}); // holding register 1
    tick(2);
    ASSERT_EQ(eMBPoll(), MB_ENOERR);
    EXPECT_EQ(USART1_CR1 & USART_CR1_TXEIE, 0u) << "answered before the silence";
    tick(1);
    ASSERT_EQ(eMBPoll(), MB_ENOERR);
    EXPECT_EQ(USART1_CR1 & USART_CR1_RXNEIE, 0u) << "the receiver is off while replying";
    EXPECT_EQ(transmitted(), (std::vector<uint8_t>{0x01, 0x03, 0x02, 0x12, 0x34, 0xB5, 0x33}));
    EXPECT_EQ(USART1_CR1 & USART_CR1_RXNEIE, USART_CR1_RXNEIE);

    receive({0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0xFD, 0xCA}); // read coils
    tick(3);
    ASSERT_EQ(eMBPoll(), MB_ENOERR);
    EXPECT_EQ(transmitted(), (std::vector<uint8_t>{0x01, 0x81, 0x01, 0x81, 0x90}));
}

TEST_F(ModbusPort, CriticalSectionsMaskAllInterruptsAndRestoreTheMaskTheyFound) {
    const vn_mb_portOps_t& ops = *vn_mbport_uart1.ops;
    for (uint32_t before : {0u, 1u}) {
        vn_host_primask = before;
        ops.enterCritical(vn_mbport_uart1.device);
        EXPECT_EQ(vn_host_primask, 1u);
        ops.exitCritical(vn_mbport_uart1.device);
        EXPECT_EQ(vn_host_primask, before);
    }
}

TEST_F(ModbusPort, NoFreeAlarmSlotIsAPortError) {
    uint8_t slot = 0;
    for (int i = 0; i < VN_ALARM_SLOT_COUNT; ++i)
        ASSERT_EQ(vn_alarm_create(&vn_alarm0, 10000, 0, 1, nullptr, nullptr, &slot), 0);
    EXPECT_EQ(eMBInit(MB_RTU, 1, &vn_mbport_uart1, VN_HOST_LINE_BAUD_RATE, MB_PAR_NONE), MB_EPORTERR);
    EXPECT_EQ(eMBEnable(), MB_EILLSTATE);
}

} // namespace
