/*
 * Runs the whole slave against libmodbus as an independent master over a pseudo-terminal. Each
 * test starts with cleared holding registers and known input registers, and a PtySlave that serves
 * requests on its own thread. Tests then send requests through libmodbus, or raw where it would
 * refuse to build them, and check the values, the exceptions and the number of bytes sent. The
 * registers and the byte hook are shared with the slave's thread, so they are set up only while no
 * slave runs.
 */
#include "PtySlave.h"
#include "vn/modbus/mb.h"
#include "vn/modbus/registermap.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <modbus.h>

namespace modbus_testing {
namespace {

struct ModbusFree {
    void operator()(modbus_t* context) const {
        modbus_close(context);
        modbus_free(context);
    }
};

// libmodbus as the master, on the other end of the slave's pseudo-terminal.
// Every request waits for its reply at most libmodbus's response time-out.
class LibmodbusMaster : public ::testing::Test {
protected:
    void SetUp() override {
        modbus_init();
        for (int i = 0; i < VN_MODBUS_INPUT_REGISTERS; ++i) {
            // Every input register gets its own value, so that a reply from a wrong offset or from
            // the holding block shows.
            modbusBuffer[i] = static_cast<std::uint16_t>(0x4900 + i);
        }
        start();
    }

    void start() {
        // The slave comes first: the master needs its device name, and the constructor returns
        // only once the slave listens, so the first request is not dropped.
        slave = std::make_unique<PtySlave>();
        master.reset(modbus_new_rtu(slave->deviceName().c_str(), 115200, 'N', 8, 1));
        ASSERT_TRUE(master);
        ASSERT_EQ(modbus_set_slave(master.get(), 1), 0);
        ASSERT_EQ(modbus_connect(master.get()), 0);
    }

    void TearDown() override {
        // The master closes its end while the slave's pseudo-terminal still exists.
        master.reset();
        slave.reset();
    }

    // A request libmodbus would refuse to build, sent raw; the reply's PDU.
    std::vector<std::uint8_t> rawExchange(std::vector<std::uint8_t> request) {
        if (modbus_send_raw_request(master.get(), request.data(), static_cast<int>(request.size())) < 0) {
            return {};
        }
        std::uint8_t reply[MODBUS_RTU_MAX_ADU_LENGTH];
        const int length = modbus_receive_confirmation(master.get(), reply);
        // Covers the -1 of a time-out or error as well as a reply too short to strip.
        if (length < 3) {
            return {};
        }
        // Drops the address in front and the two CRC bytes behind: an exception reply of 5 bytes
        // leaves the function code and the exception code.
        return {reply + 1, reply + length - 2};
    }

    std::unique_ptr<PtySlave> slave;
    std::unique_ptr<modbus_t, ModbusFree> master;
};

TEST_F(LibmodbusMaster, WritesAndReadsBackHoldingRegisters) {
    ASSERT_EQ(modbus_write_register(master.get(), 0, 0x1234), 1);
    std::uint16_t value = 0;
    ASSERT_EQ(modbus_read_registers(master.get(), 0, 1, &value), 1);
    EXPECT_EQ(value, 0x1234);

    const std::uint16_t written[] = {0xF800, 0x00F8, 0xF9F8, 0xFFFF};
    // Addresses 12 to 15 are the last four of the block, so this also checks its upper end.
    ASSERT_EQ(modbus_write_registers(master.get(), 12, 4, written), 4);
    std::uint16_t all[16] = {};
    ASSERT_EQ(modbus_read_registers(master.get(), 0, 16, all), 16);
    EXPECT_EQ(all[0], 0x1234);
    EXPECT_TRUE(std::equal(written, written + 4, all + 12));

    const std::uint16_t swapped[] = {0xBEEF, 0xCAFE};
    std::uint16_t read[3] = {};
    // Writes addresses 5 and 6 and reads 4 to 6. The new values in the reply show that the write
    // is done before the read; address 4 still holds its initial 0.
    ASSERT_EQ(modbus_write_and_read_registers(master.get(), 5, 2, swapped, 4, 3, read), 3);
    EXPECT_EQ(read[0], 0);
    EXPECT_EQ(read[1], 0xBEEF);
    EXPECT_EQ(read[2], 0xCAFE);
}

// Offered bytes are recorded by the slave's thread and read once it has stopped.
struct OfferedBytes {
    static bool record(std::uint8_t byte) {
        offered.push_back(byte);
        // Declining each byte leaves it to the RTU receiver, so the requests are still answered.
        return false;
    }
    static inline std::vector<std::uint8_t> offered;
};

TEST_F(LibmodbusMaster, TheByteHookSeesOnlyTheFirstByteOfEachRequest) {
    // Installed while no slave runs: the slave's thread owns it otherwise.
    master.reset();
    slave.reset();
    OfferedBytes::offered.clear();
    eMBSetCustomByteReceivedCb(0, OfferedBytes::record);
    start();
    const std::uint16_t values[] = {0xF8F8, 0xF9F9, 0x01F8};
    ASSERT_EQ(modbus_write_registers(master.get(), 0, 3, values), 3);
    ASSERT_EQ(modbus_write_register(master.get(), 9, 0xF801), 1);
    std::uint16_t read[3] = {};
    ASSERT_EQ(modbus_read_registers(master.get(), 0, 3, read), 3);
    EXPECT_TRUE(std::equal(values, values + 3, read));
    // Joins the slave's thread, after which the hook and the recorded bytes can be touched from
    // here.
    slave.reset();
    eMBSetCustomByteReceivedCb(0, nullptr);
    // One entry for each of the three requests, each time the slave address 1.
    EXPECT_EQ(OfferedBytes::offered, (std::vector<std::uint8_t>{0x01, 0x01, 0x01}));
}

TEST_F(LibmodbusMaster, ReadsInputRegistersApartFromHoldingRegisters) {
    ASSERT_EQ(modbus_write_register(master.get(), 3, 0x7777), 1);
    std::uint16_t inputs[16] = {};
    ASSERT_EQ(modbus_read_input_registers(master.get(), 0, 16, inputs), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(inputs[i], 0x4900 + i);
    }
}

TEST_F(LibmodbusMaster, GetsTheExceptionsOfTheRegisterMap) {
    std::uint16_t registers[2] = {};
    // Address 15 is the last one, so a count of 2 reaches one register too far and the whole
    // request is refused.
    EXPECT_EQ(modbus_read_registers(master.get(), 15, 2, registers), -1);
    EXPECT_EQ(errno, EMBXILADD);
    EXPECT_EQ(modbus_read_input_registers(master.get(), 16, 1, registers), -1);
    EXPECT_EQ(errno, EMBXILADD);
    EXPECT_EQ(modbus_write_register(master.get(), 16, 1), -1);
    EXPECT_EQ(errno, EMBXILADD);
    std::uint8_t coils[1] = {};
    EXPECT_EQ(modbus_read_bits(master.get(), 0, 1, coils), -1);
    EXPECT_EQ(errno, EMBXILFUN);
    EXPECT_EQ(modbus_write_bit(master.get(), 0, 1), -1);
    EXPECT_EQ(errno, EMBXILFUN);
}

TEST_F(LibmodbusMaster, GetsIllegalDataValueBeyondTheQuantityLimits) {
    using Pdu = std::vector<std::uint8_t>;
    // A read may ask for at most 125 registers. The reply carries the function code with its top
    // bit set, 0x03 | 0x80 = 0x83, then exception 3.
    EXPECT_EQ(rawExchange({1, 0x03, 0, 0, 0, 126}), (Pdu{0x83, 0x03}));
    EXPECT_EQ(rawExchange({1, 0x04, 0, 0, 0, 0}), (Pdu{0x84, 0x03}));
    EXPECT_EQ(rawExchange({1, 0x10, 0, 0, 0, 124, 248}), (Pdu{0x90, 0x03}));
    // The quantity is within the limits, but one register needs 2 data bytes and the byte count
    // says 4.
    EXPECT_EQ(rawExchange({1, 0x10, 0, 0, 0, 1, 4, 0, 0, 0, 0}), (Pdu{0x90, 0x03}));
    EXPECT_EQ(rawExchange({1, 0x17, 0, 0, 0, 126, 0, 0, 0, 1, 2, 0, 0}), (Pdu{0x97, 0x03}));
}

TEST_F(LibmodbusMaster, ExecutesABroadcastWithoutReplying) {
    const std::size_t sentBefore = slave->bytesSent();
    ASSERT_EQ(modbus_set_slave(master.get(), MODBUS_BROADCAST_ADDRESS), 0);
    // Whether libmodbus waits for a reply to a broadcast depends on its
    // version: a short wait, and only the register's value counts.
    modbus_set_response_timeout(master.get(), 0, 200000);
    modbus_write_register(master.get(), 7, 0xB0B0);
    ASSERT_EQ(modbus_set_slave(master.get(), 1), 0);
    std::uint16_t value = 0;
    ASSERT_EQ(modbus_read_registers(master.get(), 7, 1, &value), 1);
    EXPECT_EQ(value, 0xB0B0);
    // The read's reply is 7 bytes: address, function code, byte count, two data bytes and two CRC
    // bytes.
    EXPECT_EQ(slave->bytesSent(), sentBefore + 7) << "only the read's reply";
}

TEST_F(LibmodbusMaster, IgnoresOtherSlaves) {
    const std::size_t sentBefore = slave->bytesSent();
    ASSERT_EQ(modbus_set_slave(master.get(), 2), 0);
    modbus_set_response_timeout(master.get(), 0, 200000);
    EXPECT_EQ(modbus_write_register(master.get(), 8, 0x0808), -1);
    ASSERT_EQ(modbus_set_slave(master.get(), 1), 0);
    // Starts at a value other than the expected 0, so that the 0 must come from the reply.
    std::uint16_t value = 0xFFFF;
    ASSERT_EQ(modbus_read_registers(master.get(), 8, 1, &value), 1);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(slave->bytesSent(), sentBefore + 7);
}

} // namespace
} // namespace modbus_testing
