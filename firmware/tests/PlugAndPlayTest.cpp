// The plug-and-play receiver and module detection, as byte streams: the
// bytes the PC sends (received as the receive interrupt hands them on), the
// bytes the board answers when the main loop serves them, and the record in
// a simulated module EEPROM selected through PC5, which is also the module's
// presence line.

#include "Eeprom25.h"
#include "HostDevices.h"

extern "C" {
#include "vn/com.h"
#include "vn/eeprom.h"
#include "vn/pnp.h"
}

namespace {

using firmware_testing::Eeprom25;
using firmware_testing::HostDevices;
using Bytes = std::vector<uint8_t>;

// What the board sent on the host line.
Bytes* pnpLine = nullptr;

int8_t sendOnTestLine(uint8_t byte) {
    pnpLine->push_back(byte);
    return 0;
}

const Bytes record1234{0x12, 0x34, 0xF1, 0xED, 0xCB, 0xD5};

class PlugAndPlay : public HostDevices {
protected:
    void SetUp() override {
        HostDevices::SetUp();
        pnpLine = &sent;
        connectModuleEeprom();
        ASSERT_EQ(vn_eeprom_init(), 0);
        unplug();
        vn_com_init(sendOnTestLine);
    }
    void TearDown() override {
        vn_com_done();
        pnpLine = nullptr;
        HostDevices::TearDown();
    }

    void connectModuleEeprom() {
        spiDevices[SPI1_BASE] = {[this](uint8_t byte) {
                                     if (duringExchange)
                                         duringExchange();
                                     return chip.exchange(byte);
                                 },
                                 [this](uint16_t risen) {
                                     if (risen & 0x20)
                                         chip.deselect();
                                 }};
    }
    void plug(const Bytes& record) {
        std::copy(record.begin(), record.end(), chip.memory.begin());
        GPIOC_IDR = 0x20;
        PnP_update();
    }
    void unplug() {
        GPIOC_IDR = 0;
        PnP_update();
    }

    // Feeds the bytes; returns which of them were consumed.
    std::vector<bool> receive(const Bytes& bytes) {
        std::vector<bool> consumed;
        for (uint8_t byte : bytes)
            consumed.push_back(vn_com_byteReceived(byte));
        return consumed;
    }
    // The request, then the main loop's pass that answers it.
    Bytes exchange(const Bytes& request) {
        sent.clear();
        const std::vector<bool> consumed = receive(request);
        EXPECT_EQ(consumed, std::vector<bool>(request.size(), true)) << ::testing::PrintToString(request);
        vn_com_poll();
        return sent;
    }
    Bytes moduleRecord() const { return Bytes(chip.memory.begin(), chip.memory.begin() + 6); }

    Eeprom25 chip;
    Bytes sent;
    std::function<void()> duringExchange;
};

TEST_F(PlugAndPlay, AnswersEveryRowOfTheReplyTable) {
    struct Case {
        const char* row;
        bool plugged;
        Bytes record, request, reply;
    };
    const Bytes blank(6, 0);
    const Bytes damaged{0x12, 0x34, 0xF1, 0xED, 0xCB, 0x00};
    for (const Case& c : {
             Case{"probe", false, blank, {0xF8, 0x01, 0x03}, {0xF8, 0x01, 0x00}},
             Case{"command without handler", true, record1234, {0xF8, 0x07, 0x03}, {0xF8, 0x07, 0x00}},
             Case{"query, no module", false, blank, {0xF8, 0x02, 0x03}, {0xF8, 0x02, 0x03, 0xFF, 0x03, 0x00}},
             Case{"query, blank module",
                  true,
                  blank,
                  {0xF8, 0x02, 0x03},
                  {0xF8, 0x02, 0x03, 0xFF, 0x03, 0x00}},
             Case{"query, damaged module",
                  true,
                  damaged,
                  {0xF8, 0x02, 0x03},
                  {0xF8, 0x02, 0x03, 0xFF, 0x03, 0x00}},
             Case{"query, module",
                  true,
                  record1234,
                  {0xF8, 0x02, 0x03},
                  {0xF8, 0x02, 0x06, 0xFF, 0x03, 0x00, 0xFF, 0x12, 0x34}},
             Case{"read, valid", true, record1234, {0xF8, 0x03, 0x03}, {0xF8, 0x03, 0x02, 0x12, 0x34}},
             Case{"read, valid, not detected",
                  false,
                  record1234,
                  {0xF8, 0x03, 0x03},
                  {0xF8, 0x03, 0x02, 0x12, 0x34}},
             Case{"read, damaged", true, damaged, {0xF8, 0x03, 0x03}, {0xF8, 0x03, 0x02, 0x00, 0x00}},
             Case{"read, blank", true, blank, {0xF8, 0x03, 0x03}, {0xF8, 0x03, 0x00}},
             Case{"write, short", true, blank, {0xF8, 0x04, 0x04}, {0xF8, 0x04, 0x00}},
             Case{"write, no module", false, blank, {0xF8, 0x04, 0x05, 0x12, 0x34}, {0xF8, 0x04, 0x00}},
             Case{"write, other length",
                  true,
                  blank,
                  {0xF8, 0x04, 0x06, 0x12, 0x34},
                  {0xF8, 0x04, 0x02, 0x00, 0x00}},
             Case{"write, identifier 0",
                  true,
                  record1234,
                  {0xF8, 0x04, 0x05, 0x00, 0x00},
                  {0xF8, 0x04, 0x02, 0x00, 0x00}},
             Case{"write", true, blank, {0xF8, 0x04, 0x05, 0x12, 0x34}, {0xF8, 0x04, 0x02, 0x12, 0x34}},
         }) {
        chip = {};
        if (c.plugged)
            plug(c.record);
        else {
            unplug();
            std::copy(c.record.begin(), c.record.end(), chip.memory.begin());
        }
        EXPECT_EQ(exchange(c.request), c.reply) << c.row;
        const bool writes = c.request[1] == 0x04 && c.reply.size() == 5 && c.reply[3] != 0;
        EXPECT_EQ(moduleRecord(), writes ? record1234 : c.record) << c.row;
    }
}

TEST_F(PlugAndPlay, WritesTheRecordAndReadsItBack) {
    plug(Bytes(6, 0));
    EXPECT_EQ(exchange({0xF8, 0x04, 0x05, 0x12, 0x34}), (Bytes{0xF8, 0x04, 0x02, 0x12, 0x34}));
    EXPECT_EQ(moduleRecord(), record1234);
    EXPECT_EQ(exchange({0xF8, 0x03, 0x03}), (Bytes{0xF8, 0x03, 0x02, 0x12, 0x34}));
    // Detection picks the new identifier up.
    PnP_update();
    EXPECT_EQ(exchange({0xF8, 0x02, 0x03}), (Bytes{0xF8, 0x02, 0x06, 0xFF, 0x03, 0x00, 0xFF, 0x12, 0x34}));
}

TEST_F(PlugAndPlay, AnswersAFailedWriteOrReadAsSuch) {
    plug(Bytes(6, 0));
    chip.stuckCells = {2};
    EXPECT_EQ(exchange({0xF8, 0x04, 0x05, 0x12, 0x34}), (Bytes{0xF8, 0x04, 0x02, 0x00, 0x00}));

    spiDevices.clear(); // nothing answers on the bus
    vn_host_writeHandler = nullptr;
    SPI_SR(SPI1_BASE) = SPI_SR_TXE;
    EXPECT_EQ(exchange({0xF8, 0x03, 0x03}), (Bytes{0xF8, 0x03, 0x00}));
}

TEST_F(PlugAndPlay, ConsumesEveryByteOfAFrameAndDropsALoneF9) {
    // 0xF9 and 0xF8 in the middle of a frame are frame bytes.
    plug(Bytes(6, 0));
    EXPECT_EQ(exchange({0xF8, 0x04, 0x05, 0xF8, 0xF9}), (Bytes{0xF8, 0x04, 0x02, 0xF8, 0xF9}));
    EXPECT_EQ(exchange({0xF8, 0xF9, 0xF8}), (Bytes{0xF8, 0xF9, 0x00}));

    sent.clear();
    EXPECT_EQ(receive({0xF9, 0x01, 0x03, 0xF9}), (std::vector<bool>{true, false, false, true}));
    vn_com_poll();
    EXPECT_TRUE(sent.empty());

    // A short write request ends at its length byte: the next byte is Modbus's.
    EXPECT_EQ(receive({0xF8, 0x04, 0x03, 0x01}), (std::vector<bool>{true, true, true, false}));

    // A frame cut short takes the following bytes, whatever they are.
    vn_com_poll();
    sent.clear();
    EXPECT_EQ(receive({0xF8, 0x02, 0x01, 0x03}), (std::vector<bool>{true, true, true, false}));
    vn_com_poll();
    EXPECT_EQ(sent, (Bytes{0xF8, 0x02, 0x03, 0xFF, 0x03, 0x00}));
}

TEST_F(PlugAndPlay, RetriesABlankModuleOnEveryPassAndKeepsAValidOne) {
    plug(Bytes(6, 0));
    const size_t reads = chip.commandsStartingWith(0x03).size();
    PnP_update();
    PnP_update();
    EXPECT_EQ(chip.commandsStartingWith(0x03).size(), reads + 2);
    EXPECT_TRUE(PnP_is_external_module_present());

    plug(record1234);
    const size_t readsOfValid = chip.commandsStartingWith(0x03).size();
    PnP_update();
    EXPECT_EQ(chip.commandsStartingWith(0x03).size(), readsOfValid);

    unplug();
    EXPECT_FALSE(PnP_is_external_module_present());
    EXPECT_EQ(exchange({0xF8, 0x02, 0x03}), (Bytes{0xF8, 0x02, 0x03, 0xFF, 0x03, 0x00}));
}

TEST_F(PlugAndPlay, ReportsRecordErrorsAsErrorEntries) {
    struct Case {
        Bytes record;
        Bytes entry;
    };
    for (const Case& c : {Case{record1234, {0xFF, 0x12, 0x34}}, Case{Bytes(6, 0), {}},
                          Case{{0x12, 0x34, 0xF1, 0xED, 0xCC, 0xD5}, {0xFE, 0xFF, 0x05}},
                          Case{{0x12, 0x34, 0xF0, 0xED, 0xCB, 0xD5}, {0xFE, 0xFF, 0x02}},
                          Case{{0x12, 0x34, 0xF1, 0xED, 0xCB, 0xD4}, {0xFE, 0xFF, 0x01}},
                          Case{Bytes(6, 0xFF), {0xFE, 0xFF, 0x07}}}) {
        std::copy(c.record.begin(), c.record.end(), chip.memory.begin());
        Bytes output(8, 0xAA);
        const uint8_t position = PnP_eeprom_read(0xFF, 1, output.data(), 2);
        EXPECT_EQ(position, 2 + c.entry.size()) << ::testing::PrintToString(c.record);
        EXPECT_EQ(Bytes(output.begin() + 2, output.begin() + position), c.entry)
            << ::testing::PrintToString(c.record);
        EXPECT_EQ(GPIOC_ODR & 0x20, 0u) << "chip left selected";
    }
    spiDevices.clear(); // nothing answers on the bus
    vn_host_writeHandler = nullptr;
    SPI_SR(SPI1_BASE) = SPI_SR_TXE;
    Bytes output(3);
    EXPECT_EQ(PnP_eeprom_read(0xFF, 1, output.data(), 0), 3);
    EXPECT_EQ(output, (Bytes{0xFE, 0xFF, 0x80}));
}

TEST_F(PlugAndPlay, ModuleSelectDrivesOnlyTheModuleChipSelect) {
    struct Case {
        uint8_t slot, select;
        uint32_t pc5;
    };
    for (const Case& c : {Case{0xFF, 1, 0}, Case{0xFF, 0, 0x20}, Case{0x01, 1, 0x20}}) {
        ASSERT_EQ(module_select(c.slot, c.select), 0);
        EXPECT_EQ(GPIOC_ODR & 0x20, c.pc5) << int(c.slot) << "/" << int(c.select);
    }
}

// The receive interrupt only collects a frame: one that arrives while
// detection reads the record is answered by the main loop after it, and
// nothing cuts into detection's EEPROM commands. Of two frames that arrive
// before the main loop serves one, the later is answered.
TEST_F(PlugAndPlay, FramesArrivingDuringDetectionAreAnsweredAfterIt) {
    GPIOC_IDR = 0x20;
    std::copy(record1234.begin(), record1234.end(), chip.memory.begin());
    bool interrupted = false;
    duringExchange = [&] {
        if (interrupted)
            return;
        interrupted = true;
        sent.clear();
        receive({0xF8, 0x03, 0x03, 0xF8, 0x04, 0x05, 0x56, 0x78});
    };
    PnP_update();
    duringExchange = nullptr;
    ASSERT_TRUE(interrupted);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(exchange({0xF8, 0x02, 0x03}), (Bytes{0xF8, 0x02, 0x06, 0xFF, 0x03, 0x00, 0xFF, 0x12, 0x34}))
        << "detection read the record whole";

    sent.clear();
    receive({0xF8, 0x03, 0x03, 0xF8, 0x04, 0x05, 0x56, 0x78});
    vn_com_poll();
    EXPECT_EQ(sent, (Bytes{0xF8, 0x04, 0x02, 0x56, 0x78}));
    EXPECT_EQ(exchange({0xF8, 0x03, 0x03}), (Bytes{0xF8, 0x03, 0x02, 0x56, 0x78}));
    // Nothing else waits.
    sent.clear();
    vn_com_poll();
    EXPECT_TRUE(sent.empty());
}

} // namespace
