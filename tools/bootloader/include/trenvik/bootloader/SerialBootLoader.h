#pragma once

#include "orvocom/com/USBXpressBackend.h"
#include "orvocom/com/USBXpressThread.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <cstdint>
#include <memory>
#include <vector>

namespace trenvik::bootloader {

// The board's ROM bootloader as seen through its USB bridge: frames the
// requests, drives the reset and boot-mode pins, and turns the bytes that come
// back into whole replies. Replies are gathered across the port's chunks and
// classified by the length the request announced.
class SerialBootLoader : public QObject {
    Q_OBJECT

public:
    // What the last request expects back.
    enum ReplyMode { ReplyAck = 0, ReplyVersion = 1, ReplyData = 2 };

    // The bootloader's command codes and reply bytes.
    static constexpr std::uint8_t getVersionCommand = 0x01;
    static constexpr std::uint8_t readMemoryCommand = 0x11;
    static constexpr std::uint8_t writeMemoryCommand = 0x31;
    static constexpr std::uint8_t eraseMemoryCommand = 0x43;
    static constexpr std::uint8_t ack = 0x79;
    static constexpr std::uint8_t nack = 0x1F;
    // The most bytes one read or write request carries.
    static constexpr int maximumBlockSize = 256;

    explicit SerialBootLoader(
        std::shared_ptr<orvocom::com::USBXpressBackend> backend = orvocom::com::USBXpressBackend::system(),
        QObject* parent = nullptr);
    ~SerialBootLoader() override;

    // The matching bridges' device numbers, at most 128; empty when the
    // bridge library fails.
    int findDevices();
    // Opens the device at `index` of the list findDevices made.
    bool openDevice(int index);
    // Opens the bridge driver's own device number.
    bool openDeviceNumber(int number);
    bool isConnected() const;
    // Closes the port; the raw flag is set again.
    void closePort();

    bool setResetPin(bool high);
    bool setBootPin(bool high);
    // While set, every chunk is passed on as rawBlockReceived and none is
    // taken for a bootloader reply.
    void setRawMode(bool raw);
    bool isRawMode() const;

    bool sendSync();
    bool sendCommand(std::uint8_t code);
    bool sendAddress(std::uint32_t address);
    bool sendReadCount(int count);
    bool sendData(const QByteArray& block);
    bool sendGlobalErase();

signals:
    void ackReceived();
    void nackReceived();
    void versionReceived(int major, int minor, int readProtectDisableCnt, int readProtectEnableCnt);
    void dataBlockReceived(QByteArray block);
    void rawBlockReceived(QByteArray block);

public slots:
    void on_messageReceived(QByteArray message);

private:
    // Stores what the request expects (`dataLength` data bytes after the ACK
    // for a read) and writes it whole.
    bool sendRequest(const QByteArray& request, ReplyMode mode, int dataLength = 0);
    bool openPort(int deviceNumber);
    bool setPin(std::uint8_t mask, bool high);
    // Classifies the gathered bytes once they hold a whole reply.
    void classifyPending();

    std::vector<std::uint32_t> m_devices;
    const std::shared_ptr<orvocom::com::USBXpressBackend> m_backend;
    orvocom::com::USBXpressThread m_port;
    // Guards the expectation (mode, awaited length, gathered bytes), shared by
    // the senders and the classifier.
    mutable QMutex m_mutex;
    ReplyMode m_mode = ReplyAck;
    bool m_awaiting = false;
    int m_dataLength = 0;
    QByteArray m_pending;
    bool m_raw = true;
};

} // namespace trenvik::bootloader
