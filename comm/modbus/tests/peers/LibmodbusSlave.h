#pragma once

#include "Frames.h"
#include "PtyLine.h"

#include <atomic>
#include <functional>
#include <modbus/modbus.h>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace modbus_testing {

// How many entries each table of the slave has, from address 0.
struct SlaveTables {
    int coils = 0;
    int inputs = 0;
    int holdingRegisters = 0;
    int inputRegisters = 0;
};

// libmodbus as an RTU slave on the controlling end of a pair, served by a
// thread of its own until the object goes; the thread looks for a stop every
// 20 ms, so stopping is bounded by that and libmodbus's byte time-out.
class LibmodbusSlave {
public:
    // With `greet`, the slave first sends the 0x00 the board sends when a
    // connection begins, once a port on the device end has opened.
    LibmodbusSlave(const PtyPair& pair, int address, SlaveTables tables, bool greet);
    ~LibmodbusSlave();
    LibmodbusSlave(const LibmodbusSlave&) = delete;
    LibmodbusSlave& operator=(const LibmodbusSlave&) = delete;

    // Runs `use` on the slave's tables between two requests.
    void withTables(const std::function<void(modbus_mapping_t&)>& use);
    // Every request served, in order, with its CRC.
    std::vector<Bytes> requests();
    // From now on a write of the holding register at `address` is answered
    // with the exception "server device failure", as a board that cannot
    // take the value answers.
    void refuseWritesTo(std::uint16_t address);

private:
    void serve();
    void release();
    bool refuses(const std::uint8_t* request, int length) const;

    int m_descriptor = -1;
    modbus_t* m_context = nullptr;
    modbus_mapping_t* m_tables = nullptr;
    std::mutex m_mutex;
    std::vector<Bytes> m_requests;
    std::set<std::uint16_t> m_refused;
    std::atomic<bool> m_stop{false};
    std::optional<BoardGreeting> m_greeting;
    std::thread m_thread;
};

} // namespace modbus_testing
