#pragma once

#include "PtyLine.h"

#include <thread>

namespace modbus_testing {

// A peer on the controlling end of a pair that waits (up to two seconds) for one
// request of `requestLength` bytes and answers it with exactly `reply`: the
// faulty slaves that libmodbus will not imitate.
class OneReplyPeer {
public:
    OneReplyPeer(const PtyPair& pair, std::size_t requestLength, Bytes reply);
    ~OneReplyPeer();
    OneReplyPeer(const OneReplyPeer&) = delete;
    OneReplyPeer& operator=(const OneReplyPeer&) = delete;

private:
    std::thread m_thread;
};

} // namespace modbus_testing
