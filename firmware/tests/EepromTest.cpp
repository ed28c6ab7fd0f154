// The serial EEPROM driver against a simulated 25-series chip on SPI bus 1,
// selected through PC5.

#include "Eeprom25.h"
#include "HostDevices.h"

extern "C" {
#include "vn/crc8.h"
#include "vn/eeprom.h"
#include "vn/remote/marshal.h"
}

#include <cstring>

namespace {

using firmware_testing::Eeprom25;
using firmware_testing::HostDevices;
using Bytes = std::vector<uint8_t>;

class Eeprom : public HostDevices {
protected:
    void SetUp() override {
        HostDevices::SetUp();
        spiDevices[SPI1_BASE] = {[this](uint8_t byte) { return chip.exchange(byte); },
                                 [this](uint16_t risen) {
                                     if (risen & 0x20)
                                         chip.deselect();
                                 }};
        ASSERT_EQ(vn_eeprom_init(), 0);
        ASSERT_EQ(vn_spi_chipSelect(1, VN_SPI_BUS1_CHIP_SELECTS), 0);
    }

    Bytes stored(uint16_t address, size_t length) const {
        return Bytes(chip.memory.begin() + address, chip.memory.begin() + address + length);
    }
    void store(uint16_t address, const Bytes& bytes) {
        std::copy(bytes.begin(), bytes.end(), chip.memory.begin() + address);
    }

    Eeprom25 chip;
};

TEST_F(Eeprom, AddressesNineBitsThroughTheCommandByte) {
    struct Case {
        uint16_t address;
        uint8_t write, read;
    };
    for (const Case& c : {Case{0x0F0, 0x02, 0x03}, Case{0x1F0, 0x0A, 0x0B}}) {
        chip.commands.clear();
        const Bytes value{0x11, 0x22, 0x33};
        ASSERT_EQ(vn_eeprom_write(c.address, value.data(), 3, nullptr), 0);
        EXPECT_EQ(stored(c.address, 3), value);
        const auto writes = chip.commandsStartingWith(c.write);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0], (Bytes{c.write, 0xF0, 0x11, 0x22, 0x33}));
        // Write enable, the write, the status until the cycle ended, the
        // read-back.
        ASSERT_FALSE(chip.commandsStartingWith(0x06).empty());
        ASSERT_FALSE(chip.commandsStartingWith(0x05).empty());
        ASSERT_EQ(chip.commandsStartingWith(c.read).size(), 1u);

        Bytes read(3);
        ASSERT_EQ(vn_eeprom_read(c.address, read.data(), 3, nullptr), 0);
        EXPECT_EQ(read, value);
    }
    EXPECT_EQ(stored(0x0F0, 3), stored(0x1F0, 3));
}

// The chip takes a write only within one of its 16-byte pages (its address
// counter wraps there), so a longer write goes out page by page, each part
// with its own write enable and write cycle.
TEST_F(Eeprom, AWriteAcrossPagesGoesOutOnePageAtATime) {
    struct Case {
        uint16_t address;
        uint8_t length;
        std::vector<Bytes> writeHeaders; // command and address byte of each part
        std::vector<size_t> partLengths;
    };
    const Case cases[] = {
        {0x1A, 20, {{0x02, 0x1A}, {0x02, 0x20}}, {6, 14}},
        // The ninth address bit changes between the parts.
        {0xF8, 20, {{0x02, 0xF8}, {0x0A, 0x00}}, {8, 12}},
        {0x30, 16, {{0x02, 0x30}}, {16}},
        {0x45, 40, {{0x02, 0x45}, {0x02, 0x50}, {0x02, 0x60}}, {11, 16, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        chip.commands.clear();
        chip.memory.fill(0);
        Bytes value(c.length);
        for (size_t i = 0; i < value.size(); ++i)
            value[i] = uint8_t(0xA0 + i);
        ASSERT_EQ(vn_eeprom_write(c.address, value.data(), c.length, nullptr), 0);
        EXPECT_EQ(stored(c.address, c.length), value);
        EXPECT_EQ(stored(0, c.address), Bytes(c.address, 0)) << "written in front of the value";

        std::vector<Bytes> headers;
        std::vector<size_t> lengths;
        for (const Bytes& command : chip.commands)
            if ((command[0] & ~0x08) == 0x02) {
                headers.push_back({command[0], command[1]});
                lengths.push_back(command.size() - 2);
            }
        EXPECT_EQ(headers, c.writeHeaders);
        EXPECT_EQ(lengths, c.partLengths);
        EXPECT_EQ(chip.commandsStartingWith(0x06).size(), c.writeHeaders.size());
    }
}

TEST_F(Eeprom, PollsTheStatusUntilTheWriteCycleEnds) {
    chip.busyStatusReads = 3;
    const uint8_t value = 0x5A;
    ASSERT_EQ(vn_eeprom_write(0x10, &value, 1, nullptr), 0);
    // Three reads saw the write in progress, the fourth its end.
    EXPECT_EQ(chip.commandsStartingWith(0x05).size(), 4u);
    EXPECT_EQ(chip.memory[0x10], 0x5A);
}

TEST_F(Eeprom, ReportsAFailedVerificationAndAChipThatStaysBusy) {
    chip.stuckCells = {0x21};
    const Bytes value{1, 2, 3};
    EXPECT_EQ(vn_eeprom_write(0x20, value.data(), 3, nullptr), VN_EEPROM_VERIFY_FAILED);

    chip.stuckCells.clear();
    chip.busyStatusReads = 1000;
    EXPECT_EQ(vn_eeprom_write(0x20, value.data(), 3, nullptr), VN_EEPROM_VERIFY_FAILED);
}

TEST_F(Eeprom, PassesBusErrorsOn) {
    spiDevices.clear();
    vn_host_writeHandler = nullptr; // the bus stops: no byte is ever received
    SPI_SR(SPI1_BASE) = SPI_SR_TXE;
    uint8_t byte = 0;
    EXPECT_EQ(vn_eeprom_read(0, &byte, 1, nullptr), VN_SPI_TIMEOUT);
    EXPECT_EQ(vn_eeprom_readSr(&byte), VN_SPI_TIMEOUT);
}

TEST_F(Eeprom, ConvertsValuesThroughTheCallbacks) {
    const int32_t value = 0x12345678;
    ASSERT_EQ(vn_eeprom_write(0x40, &value, 4, vn_service_marshal_int32_t), 0);
    EXPECT_EQ(stored(0x40, 4), (Bytes{0x12, 0x34, 0x56, 0x78}));
    int32_t read = 0;
    ASSERT_EQ(vn_eeprom_read(0x40, &read, 4, vn_service_demarshal_int32_t), 0);
    EXPECT_EQ(read, value);

    int64_t wide = 1;
    chip.commands.clear();
    EXPECT_EQ(vn_eeprom_read(0x40, &wide, 5, vn_service_demarshal_int64_t), VN_EEPROM_VALUE_TOO_LONG);
    EXPECT_EQ(vn_eeprom_write(0x40, &wide, 8, vn_service_marshal_int64_t), VN_EEPROM_VALUE_TOO_LONG);
    EXPECT_EQ(vn_eeprom_writeWithCrc8(0x40, 0x48, &wide, 5, vn_service_marshal_int64_t),
              VN_EEPROM_VALUE_TOO_LONG);
    EXPECT_TRUE(chip.commands.empty());
}

TEST_F(Eeprom, ChecksumsCoverTheStoredBytes) {
    const uint16_t value = 0x1234;
    ASSERT_EQ(vn_eeprom_writeWithCrc8(0x50, 0x52, &value, 2, vn_service_marshal_uint16_t), 0);
    EXPECT_EQ(stored(0x50, 3), (Bytes{0x12, 0x34, 0xF1}));
    uint16_t read = 0;
    EXPECT_EQ(vn_eeprom_readWithCrc8(0x50, 0x52, &read, 2, vn_service_demarshal_uint16_t), 0);
    EXPECT_EQ(read, value);

    chip.memory[0x52] ^= 1;
    EXPECT_EQ(vn_eeprom_readWithCrc8(0x50, 0x52, &read, 2, vn_service_demarshal_uint16_t),
              VN_EEPROM_CHECKSUM_MISMATCH);

    // Raw bytes: the checksum of the buffer as given.
    const Bytes record{0xED, 0xCB};
    ASSERT_EQ(vn_eeprom_writeWithCrc8(0x60, 0x62, record.data(), 2, nullptr), 0);
    EXPECT_EQ(chip.memory[0x62], 0xD5);
    Bytes raw(2);
    EXPECT_EQ(vn_eeprom_readWithCrc8(0x60, 0x62, raw.data(), 2, nullptr), 0);
}

class EepromWriteCycles : public Eeprom {
protected:
    static constexpr uint16_t valueAt = 0x80, crcAt = 0x82, counterAt = 0x90, counterCrcAt = 0x94;

    void storeCounter(uint32_t cycles) {
        uint8_t bytes[4];
        vn_service_marshal_uint32_t(bytes, &cycles);
        store(counterAt, Bytes(bytes, bytes + 4));
        chip.memory[counterCrcAt] = vn_crc_crc8(bytes, 4);
    }
    uint32_t counter() const {
        uint32_t cycles = 0;
        const Bytes bytes = stored(counterAt, 4);
        vn_service_demarshal_uint32_t(&cycles, bytes.data());
        return cycles;
    }
    uint8_t writeValue(int16_t value) {
        return vn_eeprom_writeWithCrc8CheckWriteCycles(valueAt, crcAt, counterAt, counterCrcAt, &value, 2,
                                                       vn_service_marshal_int16_t);
    }
};

TEST_F(EepromWriteCycles, CountsEachWriteUpToTheBudget) {
    struct Case {
        uint32_t cyclesBefore;
        uint8_t result;
        uint32_t cyclesAfter;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{99998, 0, 99999}, Case{99999, 0, 100000},
                          Case{100000, VN_EEPROM_WRITE_CYCLES_USED_UP, 100000}}) {
        storeCounter(c.cyclesBefore);
        store(valueAt, {0, 0, 0});
        EXPECT_EQ(writeValue(-2), c.result) << c.cyclesBefore;
        EXPECT_EQ(counter(), c.cyclesAfter) << c.cyclesBefore;
        EXPECT_EQ(stored(valueAt, 3), c.result ? Bytes({0, 0, 0}) : Bytes({0xFF, 0xFE, 0x23}))
            << c.cyclesBefore;
    }
}

TEST_F(EepromWriteCycles, LeavesAnUnchangedValueAlone) {
    storeCounter(7);
    ASSERT_EQ(writeValue(0x1234), 0);
    chip.commands.clear();
    ASSERT_EQ(writeValue(0x1234), 0);
    EXPECT_TRUE(chip.commandsStartingWith(0x02).empty());
    EXPECT_EQ(counter(), 8u);

    // What this path stores, the checked read returns.
    int16_t read = 0;
    EXPECT_EQ(vn_eeprom_readWithCrc8(valueAt, crcAt, &read, 2, vn_service_demarshal_int16_t), 0);
    EXPECT_EQ(read, 0x1234);
}

TEST_F(EepromWriteCycles, MendsADamagedChecksumOfAnUnchangedValue) {
    storeCounter(0);
    store(valueAt, {0x12, 0x34, 0x00});
    ASSERT_EQ(writeValue(0x1234), 0);
    EXPECT_EQ(chip.memory[crcAt], 0xF1);
    EXPECT_EQ(counter(), 1u);
}

TEST_F(EepromWriteCycles, RefusesToCountOnAnUnreadableCounter) {
    storeCounter(5);
    chip.memory[counterCrcAt] ^= 0xFF;
    EXPECT_EQ(vn_eeprom_checkWriteCycles(counterAt, counterCrcAt, 1), VN_EEPROM_CHECKSUM_MISMATCH);
    EXPECT_EQ(writeValue(1), VN_EEPROM_CHECKSUM_MISMATCH);
    EXPECT_EQ(stored(valueAt, 2), Bytes({0, 0}));
    EXPECT_EQ(
        vn_eeprom_writeWithCrc8CheckWriteCycles(valueAt, crcAt, counterAt, counterCrcAt, "12345", 5, nullptr),
        VN_EEPROM_VALUE_TOO_LONG);
}

} // namespace
