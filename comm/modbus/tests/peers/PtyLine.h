#pragma once

#include "Frames.h"
#include "orvocom/com/Serial.h"
#include "testing/PseudoTerminal.h"

#include <atomic>
#include <memory>
#include <thread>

namespace modbus_testing {

// Pseudo-terminal pairs come from the test support: the master's serial port
// opens the device end by its path, as it opens a board's device; the peer
// (libmodbus, or the test itself) speaks through the controlling end.
using PtyPair = testing_support::PseudoTerminal;

// The serial port on the device end of the pair, 115200 8N1 as the board's
// line, closed.
std::shared_ptr<orvocom::com::Serial> serialPortOn(const PtyPair& pair);

// The 0x00 the board sends when a connection begins, sent on the controlling
// end once a port has opened the device end. An open discards what waits on
// the line before it sets the line up, so the greeting waits (at most five
// seconds) until the line's settings change.
class BoardGreeting {
public:
    explicit BoardGreeting(const PtyPair& pair);
    ~BoardGreeting();
    BoardGreeting(const BoardGreeting&) = delete;
    BoardGreeting& operator=(const BoardGreeting&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace modbus_testing
