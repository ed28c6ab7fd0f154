#include "initializer/ModuleFrames.h"

#include "orvocom/com/ComException.h"
#include "orvocom/com/USBXpress.h"
#include "vn/hostline.h"

namespace initializer {

namespace {

constexpr double moduleReadTimeoutSeconds = 1.0;
constexpr std::uint8_t moduleFrameStart = 0xF8;

} // namespace

const QByteArray ModuleFrames::probeRequest = QByteArray::fromHex("F80103");
const QByteArray ModuleFrames::readRequest = QByteArray::fromHex("F80303");

QByteArray ModuleFrames::writeRequest(std::uint16_t identifier) {
    QByteArray request = QByteArray::fromHex("F80405");
    request.append(char(identifier >> 8));
    request.append(char(identifier & 0xFF));
    return request;
}

ModuleFrames::ModuleFrames(std::shared_ptr<orvocom::com::USBXpressBackend> backend)
    : m_port(orvocom::com::USBXpress::create("Trenvik Vesk", NAME_MATCH_PREFIX, BAUD_CUSTOM, VN_HOST_LINE_BAUD_RATE,
                                             DATA_BITS_8, FLOW_CONTROL_NONE, PARITY_NONE, STOP_BITS_ONE,
                                             false, nullptr, std::move(backend))) {}

ModuleFrames::~ModuleFrames() = default;

void ModuleFrames::open(int deviceNumber) {
    m_port->open(deviceNumber);
    // Reads wait at most a second each (select); writes do not time out.
    m_port->setTimeouts(1000, 0);
    m_port->flush(true, true);
}

void ModuleFrames::close() {
    try {
        m_port->close();
    } catch (const orvocom::com::ComException&) {
        // A bridge that fails to close is gone already; the next exchange
        // opens it anew.
    }
}

int ModuleFrames::send(const QByteArray& request) {
    return int(m_port->write(request));
}

bool ModuleFrames::readByte(std::uint8_t& byte) {
    try {
        if (m_port->select(true, false, moduleReadTimeoutSeconds) == 0)
            return false;
    } catch (const orvocom::com::TimeoutException&) {
        return false;
    }
    return m_port->read(&byte, 1) == 1;
}

bool ModuleFrames::receive(QByteArray& reply) {
    reply.clear();
    std::uint8_t byte = 0;
    do {
        if (!readByte(byte))
            return false;
    } while (byte < moduleFrameStart);
    reply.append(char(byte));
    for (int header = 0; header < 2; ++header) {
        if (!readByte(byte))
            return false;
        reply.append(char(byte));
    }
    for (int remaining = std::uint8_t(reply.at(2)); remaining > 0; --remaining) {
        if (!readByte(byte))
            return false;
        reply.append(char(byte));
    }
    return true;
}

bool ModuleFrames::exchange(const QByteArray& request, QByteArray& reply) {
    return send(request) == request.size() && receive(reply);
}

bool ModuleFrames::probe() {
    QByteArray reply;
    return exchange(probeRequest, reply) && reply == QByteArray::fromHex("F80100");
}

} // namespace initializer
