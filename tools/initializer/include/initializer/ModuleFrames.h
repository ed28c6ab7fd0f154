#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>

namespace orvocom::com {
class USBXpress;
class USBXpressBackend;
} // namespace orvocom::com

namespace initializer {

// The frames by which the board's running application reads and writes the
// identifier of its external module, on a port of their own that is opened
// for each exchange. Port errors are thrown as orvocom::com::ComException.
class ModuleFrames {
public:
    explicit ModuleFrames(std::shared_ptr<orvocom::com::USBXpressBackend> backend);
    ~ModuleFrames();
    ModuleFrames(const ModuleFrames&) = delete;
    ModuleFrames& operator=(const ModuleFrames&) = delete;

    static const QByteArray probeRequest;
    static const QByteArray readRequest;
    static QByteArray writeRequest(std::uint16_t identifier);

    // Opens the board with that device number and empties the line.
    void open(int deviceNumber);
    // Never throws.
    void close();
    // True when the board answers the probe.
    bool probe();
    // The bytes written.
    int send(const QByteArray& request);
    // A whole reply, from its first byte of 0xF8 or more on; false when the
    // board fell silent for a second before it was whole.
    bool receive(QByteArray& reply);
    // Sends the request and receives the reply; false when either failed.
    bool exchange(const QByteArray& request, QByteArray& reply);

private:
    bool readByte(std::uint8_t& byte);

    std::shared_ptr<orvocom::com::USBXpress> m_port;
};

} // namespace initializer
