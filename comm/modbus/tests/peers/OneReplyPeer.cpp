#include "OneReplyPeer.h"

namespace modbus_testing {

OneReplyPeer::OneReplyPeer(const PtyPair& pair, std::size_t requestLength, Bytes reply)
    : m_thread([&pair, requestLength, reply = std::move(reply)] {
          if (pair.readOnController(requestLength, std::chrono::seconds(2)).size() == requestLength)
              pair.writeOnController(reply);
      }) {}

OneReplyPeer::~OneReplyPeer() {
    m_thread.join();
}

} // namespace modbus_testing
