// Module frames and Modbus on the host line at its rate, through the USART1
// interrupt as the hardware drives it. The PC writes a module identifier and
// sends a Modbus request right behind it; writing the module EEPROM takes
// milliseconds, in which a dozen bytes arrive. The USART holds one received
// byte: one that arrives before the interrupt has read the last is lost.

#include "Eeprom25.h"
#include "HostDevices.h"

extern "C" {
#include "vn/com.h"
#include "vn/eeprom.h"
#include "vn/hostline.h"
#include "vn/mbport.h"
#include "vn/modbus/mb.h"
#include "vn/modbus/registermap.h"
#include "vn/pnp.h"
void usart1_isr(void);
}

#include <deque>

namespace {

using firmware_testing::Eeprom25;
using firmware_testing::HostDevices;
using Bytes = std::vector<uint8_t>;

// Bytes of 10 bits (8N1) the line carries in a millisecond.
constexpr unsigned bytesPerMillisecond = VN_HOST_LINE_BAUD_RATE / 10 / 1000;

class ModuleFramesOnTheLine : public HostDevices {
protected:
    void SetUp() override {
        HostDevices::SetUp();
        current = this;
        // Every command of the EEPROM ends with the bus's 1 ms pause.
        spiDevices[SPI1_BASE] = {[this](uint8_t byte) { return chip.exchange(byte); },
                                 [this](uint16_t risen) {
                                     if (risen & 0x20) {
                                         chip.deselect();
                                         elapse(bytesPerMillisecond);
                                     }
                                 }};
        ASSERT_EQ(vn_eeprom_init(), 0);
        GPIOC_IDR = 0x20; // a module with a blank record
        PnP_update();

        modbus_init();
        ASSERT_EQ(vn_timer_init(&vn_timer0, 1, 500, VN_TIMER_PERIODIC, nullptr), 0);
        vn_alarm_init(&vn_alarm0, &vn_timer0);
        ASSERT_EQ(eMBInit(MB_RTU, 1, &vn_mbport_uart1, VN_HOST_LINE_BAUD_RATE, MB_PAR_NONE), MB_ENOERR);
        vn_com_init(&ModuleFramesOnTheLine::sendOnLine);
        ASSERT_EQ(eMBEnable(), MB_ENOERR);
        silence();
    }
    void TearDown() override {
        vn_com_done();
        current = nullptr;
        HostDevices::TearDown();
    }

    // The line's time passes: the bytes due arrive. Within the interrupt a
    // byte waits in the data register, as the driver has read the one before
    // first thing; the byte after it is lost. Outside, the interrupt takes
    // each at once.
    void elapse(unsigned byteTimes) {
        for (; byteTimes > 0 && !coming.empty(); --byteTimes) {
            const uint8_t byte = coming.front();
            coming.pop_front();
            if (inInterrupt && interruptByteUnread) {
                USART1_SR = USART1_SR & ~USART_SR_RXNE;
                interruptByteUnread = false;
            }
            if (USART1_SR & USART_SR_RXNE) {
                USART1_SR = USART1_SR | USART_SR_ORE;
                ++lost;
                continue;
            }
            USART1_DR = byte;
            USART1_SR = USART1_SR | USART_SR_RXNE;
            if (!inInterrupt)
                interrupt();
        }
    }

    // The receive interrupt, again while a byte waits.
    void interrupt() {
        while (USART1_SR & (USART_SR_RXNE | USART_SR_ORE)) {
            inInterrupt = true;
            interruptByteUnread = true;
            usart1_isr();
            inInterrupt = false;
            if (interruptByteUnread)
                USART1_SR = USART1_SR & ~(USART_SR_RXNE | USART_SR_ORE);
            interruptByteUnread = false;
        }
    }

    // The Modbus silence: three ticks of the system tick.
    static void silence() {
        for (int i = 0; i < 3; ++i)
            vn_alarm_update(&vn_alarm0);
    }

    // What the main loop serves on every pass.
    static void mainLoopPass() {
        eMBPoll();
        vn_com_poll();
        PnP_update();
    }

    // The Modbus reply, through the transmit interrupt until it is off.
    static Bytes modbusReply() {
        Bytes bytes;
        for (int i = 0; i < 300 && (USART1_CR1 & USART_CR1_TXEIE); ++i) {
            USART1_SR = USART_SR_TXE;
            usart1_isr();
            if (USART1_CR1 & USART_CR1_TXEIE)
                bytes.push_back(uint8_t(USART1_DR));
        }
        USART1_SR = 0;
        return bytes;
    }

    // A module reply byte: sent waiting for the transmitter, which takes a
    // byte's time.
    static int8_t sendOnLine(uint8_t byte) {
        current->moduleReply.push_back(byte);
        current->elapse(1);
        return 0;
    }

    static inline ModuleFramesOnTheLine* current = nullptr;
    Eeprom25 chip;
    std::deque<uint8_t> coming;
    bool inInterrupt = false;
    bool interruptByteUnread = false;
    unsigned lost = 0;
    Bytes moduleReply;
};

TEST_F(ModuleFramesOnTheLine, BytesArrivingWhileTheModuleEepromIsWrittenAreAllReceived) {
    modbusBuffer[VN_MODBUS_INPUT_REGISTERS] = 0x1234;
    const Bytes writeIdentifier{0xF8, 0x04, 0x05, 0x12, 0x34};
    const Bytes readHoldingRegister1{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A};
    coming.assign(writeIdentifier.begin(), writeIdentifier.end());
    coming.insert(coming.end(), readHoldingRegister1.begin(), readHoldingRegister1.end());

    elapse(unsigned(writeIdentifier.size()));
    // The main loop goes on while the Modbus request keeps coming.
    mainLoopPass();
    elapse(unsigned(coming.size()));
    silence();
    mainLoopPass();

    EXPECT_EQ(lost, 0u);
    EXPECT_EQ(moduleReply, (Bytes{0xF8, 0x04, 0x02, 0x12, 0x34}));
    EXPECT_EQ(Bytes(chip.memory.begin(), chip.memory.begin() + 6), (Bytes{0x12, 0x34, 0xF1, 0xED, 0xCB, 0xD5}));
    EXPECT_EQ(modbusReply(), (Bytes{0x01, 0x03, 0x02, 0x12, 0x34, 0xB5, 0x33}));
}

} // namespace
