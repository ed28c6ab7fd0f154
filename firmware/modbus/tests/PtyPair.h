#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace modbus_testing {

// A pseudo-terminal pair in raw mode: the test's peer (libmodbus) opens the
// device by name, the test side talks through the controlling end.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& deviceName() const { return deviceName_; }
    int controller() const { return controller_; }
    // Reads until `count` bytes have come or `limit` has passed.
    std::vector<std::uint8_t> read(std::size_t count, std::chrono::milliseconds limit) const;

private:
    int controller_ = -1;
    int device_ = -1; // held open so that the controlling end never sees a hang-up
    std::string deviceName_;
};

} // namespace modbus_testing
