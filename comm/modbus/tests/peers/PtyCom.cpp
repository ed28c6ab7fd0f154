#include "PtyCom.h"

#include "orvocom/com/ComImpl.h"
#include "orvocom/com/ComException.h"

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

PtyPair::PtyPair() {
    char name[128];
    if (::openpty(&m_controller, &m_device, name, nullptr, nullptr) != 0)
        throw std::runtime_error(std::string("openpty failed: ") + std::strerror(errno));
    m_deviceName = name;
    // Raw before any peer sets the line up: no echo, no line editing.
    termios settings{};
    ::tcgetattr(m_device, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(m_device, TCSANOW, &settings);
}

PtyPair::~PtyPair() {
    ::close(m_controller);
    ::close(m_device);
}

Bytes PtyPair::readOnDevice(std::size_t count, std::chrono::milliseconds limit) const {
    Bytes bytes;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd ready{m_device, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            continue;
        std::uint8_t buffer[256];
        const ssize_t n = ::read(m_device, buffer, std::min(sizeof buffer, count - bytes.size()));
        if (n > 0)
            bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

void PtyPair::writeOnDevice(const Bytes& bytes) const {
    if (::write(m_device, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("writing to the pseudo-terminal failed");
}

std::shared_ptr<PtyCom> PtyCom::create(const PtyPair& pair) {
    return std::shared_ptr<PtyCom>(
        new PtyCom(std::make_unique<PtyComImpl>(pair.controller(), pair.deviceName())));
}

} // namespace modbus_testing
