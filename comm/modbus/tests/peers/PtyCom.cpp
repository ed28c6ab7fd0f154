#include "PtyCom.h"

#include "orvocom/com/ComException.h"
#include "orvocom/com/ComImpl.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace modbus_testing {

namespace {

class PtyComImpl : public orvocom::com::ComImpl {
public:
    PtyComImpl(int controller, std::string name)
        : ComImpl(nullptr), m_controller(controller), m_name(std::move(name)) {}
    ~PtyComImpl() override { PtyComImpl::close(); }

    void open() override {
        if (isConnected())
            return;
        m_descriptor = ::dup(m_controller);
        if (m_descriptor < 0)
            raiseException();
        setConnected(true);
    }

    void close() override {
        if (!isConnected())
            return;
        ::close(m_descriptor);
        m_descriptor = -1;
        setConnected(false);
    }

    std::uint32_t select(const bool&, const bool&, double timeout) override {
        pollfd ready{m_descriptor, POLLIN, 0};
        int result = 0;
        do
            result = ::poll(&ready, 1, static_cast<int>(timeout * 1000));
        while (result < 0 && errno == EINTR);
        if (result < 0)
            raiseException();
        if (result == 0)
            throw orvocom::com::TimeoutException();
        return 1;
    }

    std::uint32_t read(std::uint8_t* buffer, std::uint32_t length) override {
        std::memset(buffer, 0, length);
        const ssize_t count = ::read(m_descriptor, buffer, length);
        if (count < 0)
            raiseException();
        return static_cast<std::uint32_t>(count);
    }

    std::uint32_t write(const std::uint8_t* buffer, std::uint32_t length) override {
        const ssize_t count = ::write(m_descriptor, buffer, length);
        if (count < 0)
            raiseException();
        return static_cast<std::uint32_t>(count);
    }

    bool flush(const bool& receive, const bool& transmit) override {
        if (!receive && !transmit)
            return true;
        const int queues = receive && transmit ? TCIOFLUSH : receive ? TCIFLUSH : TCOFLUSH;
        if (::tcflush(m_descriptor, queues) != 0)
            raiseException();
        return true;
    }

    const char* getName() const override { return m_name.c_str(); }

private:
    const int m_controller;
    const std::string m_name;
    int m_descriptor = -1;
};

} // namespace

std::shared_ptr<PtyCom> PtyCom::create(const PtyPair& pair) {
    return std::shared_ptr<PtyCom>(
        new PtyCom(std::make_unique<PtyComImpl>(pair.controller(), pair.devicePath())));
}

} // namespace modbus_testing
