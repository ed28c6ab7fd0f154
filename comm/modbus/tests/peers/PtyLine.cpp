#include "PtyLine.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace modbus_testing {

std::shared_ptr<orvocom::com::Serial> serialPortOn(const PtyPair& pair) {
    return orvocom::com::Serial::create(pair.devicePath().c_str(), BAUD_115200, DATA_BITS_8, FLOW_CONTROL_NONE,
                                        PARITY_NONE, STOP_BITS_ONE, false, nullptr);
}

BoardGreeting::BoardGreeting(const PtyPair& pair) {
    const int controller = pair.controller();
    termios before{};
    ::tcgetattr(controller, &before);
    m_thread = std::thread([this, controller, before] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        termios now{};
        while (!m_stop && std::chrono::steady_clock::now() < deadline && ::tcgetattr(controller, &now) == 0 &&
               std::memcmp(&now, &before, sizeof now) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (m_stop)
            return;
        const std::uint8_t greeting = 0x00;
        if (::write(controller, &greeting, 1) != 1)
            std::perror("board greeting");
    });
}

BoardGreeting::~BoardGreeting() {
    m_stop = true;
    m_thread.join();
}

} // namespace modbus_testing
