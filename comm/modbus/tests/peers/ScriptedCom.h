#pragma once

#include "Frames.h"
#include "orvocom/com/Com.h"

#include <memory>
#include <string>

namespace modbus_testing {

// A port whose peer answers each request with the next scripted reply, at
// once: a wait on an empty line times out without waiting, so that a test can
// feed the master thousands of replies.
class ScriptedCom : public orvocom::com::Com {
public:
    static std::shared_ptr<ScriptedCom> create();

    // Queued: the bytes the peer sends after the next request without one.
    void answerNextRequestWith(Bytes reply);
    // What the peer sends as soon as the port is opened.
    void greetOnOpenWith(Bytes greeting);
    // The port reports itself closed after `open`, as the USB bridge does
    // when no board is plugged in.
    void stayClosedOnOpen();
    // `open` or `close` throws ComException with the message.
    void failOnOpen(std::string message);
    void failOnClose(std::string message);
    // Every request written, in order.
    const std::vector<Bytes>& requests() const;

private:
    using Com::Com;
};

} // namespace modbus_testing
