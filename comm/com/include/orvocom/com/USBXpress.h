#pragma once

#include "orvocom/com/Com.h"
#include "orvocom/com/USBXpressThread.h"

#include <memory>

namespace orvocom::com {

// The port on a USB-to-UART bridge that callers hold: it owns the bridge's
// worker thread and forwards every operation to it.
class USBXpress : public Com, public SerialIntf, public USBXpressIntf {
public:
    // A closed port that opens the first bridge whose product string matches
    // `name` (prefix or whole, by `nameMatchingMode`).
    static std::shared_ptr<USBXpress>
    create(const char* name, const nameMatchingMode_t& nameMatchingMode, const baudRate_t& baudRate,
           const std::uint32_t& customBaudRate, const dataBits_t& dataBits, const flowControl_t& flowControl,
           const parityMode_t& parityMode, const stopBits_t& stopBits, const bool& lowLatency,
           BlockedCallback blocked, std::shared_ptr<USBXpressBackend> backend = USBXpressBackend::system());

    void open() override;
    void close() override;
    std::uint32_t select(const bool& read, const bool& write, double timeout) override;
    std::uint32_t read(std::uint8_t* buffer, std::uint32_t length) override;
    std::uint32_t write(const std::uint8_t* buffer, std::uint32_t length) override;
    std::uint32_t write(const QByteArray& bytes);
    bool flush(const bool& receive, const bool& transmit) override;
    const char* getName() const override;

    baudRate_t getBaudRate() const override;
    void setBaudRate(const baudRate_t& baudRate) override;
    dataBits_t getDataBits() const override;
    void setDataBits(const dataBits_t& dataBits) override;
    flowControl_t getFlowControl() const override;
    void setFlowControl(const flowControl_t& flowControl) override;
    bool getLowLatency() const override;
    void setLowLatency(bool lowLatency) override;
    parityMode_t getParityMode() const override;
    void setParityMode(const parityMode_t& parityMode) override;
    stopBits_t getStopBits() const override;
    void setStopBits(const stopBits_t& stopBits) override;
    void setName(const char* name) override;
    std::uint32_t getCustomBaudRate() const;
    void setCustomBaudRate(const std::uint32_t& customBaudRate);

    std::uint32_t getNumDevices(std::uint32_t* devices, std::uint32_t maximum) override;
    void open(int index) override;
    nameMatchingMode_t getNameMatchingMode() const override;
    void setNameMatchingMode(const nameMatchingMode_t& mode) override;
    void getDeviceProductString(std::uint8_t* buffer, std::uint32_t size, bool unicode) override;
    void getTimeouts(std::uint32_t* readTimeout, std::uint32_t* writeTimeout) override;
    void setTimeouts(std::uint32_t readTimeout, std::uint32_t writeTimeout) override;
    std::uint8_t getGpioPins() override;
    void setGpioPins(std::uint8_t mask, gpioValue_t value) override;

    // The worker, for listening to messageReceived.
    USBXpressThread& thread() const;

    static std::uint32_t getNumDevices();
    static void getLibVersion(std::uint16_t* highMajor, std::uint16_t* highMinor, std::uint16_t* lowMajor,
                              std::uint16_t* lowMinor);
    static void getDriverVersion(std::uint16_t* highMajor, std::uint16_t* highMinor, std::uint16_t* lowMajor,
                                 std::uint16_t* lowMinor);

protected:
    USBXpress(const char* name, const nameMatchingMode_t& nameMatchingMode, const baudRate_t& baudRate,
              const std::uint32_t& customBaudRate, const dataBits_t& dataBits,
              const flowControl_t& flowControl, const parityMode_t& parityMode, const stopBits_t& stopBits,
              const bool& lowLatency, BlockedCallback blocked, std::shared_ptr<USBXpressBackend> backend);
};

// The application's one shared bridge port, made at start-up and handed in
// turn to the module detection and the debugger, which configure it before
// they open it.
class USBXpressProxy : public USBXpress {
public:
    // Replaces the shared port with a new closed one: any product string,
    // 19200 baud 8N1, no flow control.
    static void init(std::shared_ptr<USBXpressBackend> backend = USBXpressBackend::system());
    static void done();
    // The shared port; empty before init and after done.
    static std::shared_ptr<USBXpressProxy> singleton();

private:
    using USBXpress::USBXpress;
};

} // namespace orvocom::com
