#pragma once

#include "Frames.h"
#include "orvocom/com/Com.h"

#include <chrono>
#include <memory>
#include <string>

namespace modbus_testing {

// A pseudo-terminal pair in raw mode: a peer (libmodbus, or the test itself)
// opens the device end by name; the master's port talks through the
// controlling end.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& deviceName() const { return m_deviceName; }
    int controller() const { return m_controller; }
    // What the port sent: up to `count` bytes, as many as came within `limit`.
    Bytes readOnDevice(std::size_t count, std::chrono::milliseconds limit) const;
    void writeOnDevice(const Bytes& bytes) const;

private:
    int m_controller = -1;
    int m_device = -1; // held open so that the controlling end never sees a hang-up
    std::string m_deviceName;
};

// The port over the controlling end of a pair, as a serial port is over its
// device: select waits with poll(2) up to its time-out, flush discards with
// tcflush.
class PtyCom : public orvocom::com::Com {
public:
    static std::shared_ptr<PtyCom> create(const PtyPair& pair);

private:
    using Com::Com;
};

} // namespace modbus_testing
