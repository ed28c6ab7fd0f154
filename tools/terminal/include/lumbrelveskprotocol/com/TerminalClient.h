#pragma once

#include "orvocom/com/USBXpressBackend.h"
#include "vn/hostline.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <memory>

namespace lumbrelveskprotocol::com {

// The terminal's link to a Trenvik Vesk board: it finds the board's USB
// bridge by its product string, polls it for received bytes, writes lines
// and pulses the board's reset pin. GUI thread only; nothing throws.
class TerminalClient : public QObject {
    Q_OBJECT

public:
    // The line of the board's program, at both ends: 8 data bits, no parity,
    // one stop bit.
    static constexpr std::uint32_t baudRate = VN_HOST_LINE_BAUD_RATE;
    static constexpr std::uint16_t lineControl = 0x0800;
    static constexpr std::uint32_t readTimeoutMilliseconds = 200;
    static constexpr std::uint32_t readLength = 512;
    static constexpr std::uint8_t resetPin = 0x01;

    explicit TerminalClient(
        QObject* parent = nullptr,
        std::shared_ptr<orvocom::com::USBXpressBackend> backend = orvocom::com::USBXpressBackend::system());
    // Closes an open board, which emits closed().
    ~TerminalClient() override;

    bool open();
    void close();
    bool isOpen() const { return m_device != nullptr; }
    // The index of the board opened last; -1 while closed.
    int deviceIndex() const { return m_deviceIndex; }
    bool write(const QByteArray& data);
    // Low for 10 ms, then high again; the client stays open.
    bool reset();
    // Whether a board is attached; the open board counts without being
    // touched.
    bool isDeviceAvailable() const;

signals:
    void messageReceived(QByteArray chunk);
    void closed();

public slots:
    void on_readTimer_timeout();

private:
    const std::shared_ptr<orvocom::com::USBXpressBackend> m_backend;
    std::unique_ptr<orvocom::com::USBXpressBackendDevice> m_device;
    int m_deviceIndex = -1;
    QTimer m_readTimer;
};

} // namespace lumbrelveskprotocol::com
