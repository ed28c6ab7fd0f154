#pragma once

#include "orvocom/com/ComImpl.h"
#include "orvocom/com/SerialIntf.h"
#include "orvocom/com/USBXpressBackend.h"
#include "orvocom/com/USBXpressIntf.h"
#include "orvocom/com/USBXpressRing.h"
#include "orvocom/com/USBXpressSettings.h"

#include <QByteArray>
#include <QSocketNotifier>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orvocom::com {

class USBXpressImpl;

// A bridge port whose device lives in a worker thread of its own: the worker
// collects received bytes into a ring that select and read serve and emits
// them as messageReceived, so any thread may use the port and nothing is lost
// while nobody reads. It reads as soon as the device reports data where the
// device can report it, else every 50 ms, so a reply reaches its reader
// without waiting for a poll. Requests run in the worker one after
// the other while the caller waits; what a request's device calls fail with
// is thrown to that caller as ComException.
class USBXpressThread : public QThread, public ComImpl, public SerialIntf, public USBXpressIntf {
    Q_OBJECT

public:
    USBXpressThread(const char* name, const nameMatchingMode_t& nameMatchingMode, const baudRate_t& baudRate,
                    const std::uint32_t& customBaudRate, const dataBits_t& dataBits,
                    const flowControl_t& flowControl, const parityMode_t& parityMode,
                    const stopBits_t& stopBits, const bool& lowLatency, BlockedCallback blocked,
                    std::shared_ptr<USBXpressBackend> backend = USBXpressBackend::system());
    ~USBXpressThread() override;

    // Searches the first matching device; never throws: a failure is thrown
    // by the port's next request (callers test isConnected).
    void open() override;
    void close() override;
    bool isConnected() const override;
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
    // Does nothing: the bridge always runs with 20 ms read and 100 ms write
    // time-outs.
    void setTimeouts(std::uint32_t readTimeout, std::uint32_t writeTimeout) override;
    std::uint8_t getGpioPins() override;
    void setGpioPins(std::uint8_t mask, gpioValue_t value) override;

    // The number of attached bridges; 0 when unknown.
    static std::uint32_t
    getNumDevices(const std::shared_ptr<USBXpressBackend>& backend = USBXpressBackend::system());
    // Fill in turn bits 16-23 and 0-7 of the high version word, then of the
    // low one. Throw ComException when a pointer is null or the version is
    // unknown.
    static void getLibVersion(std::uint16_t* highMajor, std::uint16_t* highMinor, std::uint16_t* lowMajor,
                              std::uint16_t* lowMinor,
                              const std::shared_ptr<USBXpressBackend>& backend = USBXpressBackend::system());
    static void
    getDriverVersion(std::uint16_t* highMajor, std::uint16_t* highMinor, std::uint16_t* lowMajor,
                     std::uint16_t* lowMinor,
                     const std::shared_ptr<USBXpressBackend>& backend = USBXpressBackend::system());

signals:
    // The bytes of one read of the device, emitted in the worker thread.
    void messageReceived(QByteArray bytes);

protected:
    void run() override;

private:
    // Runs `job` on the device in the worker, the caller waiting at most a
    // fixed limit; its result and what it recorded as failed.
    template <typename Job> auto perform(Job job);
    // Runs `job` and throws what failed.
    template <typename Job> auto call(Job job);
    // Runs the oldest queued request (worker only).
    void serveRequest();
    // Ends the worker and waits for it.
    void endWorker();
    // Opens in the worker; what failed.
    std::vector<std::string> openDevice(int index);
    // Throws, as one ComException, the failures an open left for the port's
    // next request followed by `errors`.
    void checkErrors(std::vector<std::string> errors = {});
    void clearRing();
    // Moves what the device has received into the ring and tells the readers;
    // the number of bytes moved.
    std::uint32_t takeArrivedBytes();
    // Keeps the arrival watch on the open device's descriptor (worker only).
    void watchArrivals(USBXpressImpl& device);
    void onArrival();
    USBXpressSettings settings() const;
    template <typename Change> void changeSettings(Change change);

    const std::shared_ptr<USBXpressBackend> m_backend;

    // Guards the device object and the requests' context while the worker
    // makes and ends them; `m_started` tells the constructor they exist,
    // `m_ending` the worker that its end was asked for.
    std::mutex m_deviceMutex;
    std::condition_variable m_started;
    std::condition_variable m_ending;
    bool m_endAsked = false;
    // Set while the worker runs; atomic, as callers read them unguarded.
    std::atomic<USBXpressImpl*> m_device{nullptr};
    std::atomic<QObject*> m_requestContext{nullptr};

    mutable std::mutex m_settingsMutex;
    USBXpressSettings m_settings;

    // Requests for the worker, oldest first, handed over under this mutex and
    // not inside a posted call: ThreadSanitizer does not see into Qt's event
    // queue and would take a posted call's captures for unsynchronised.
    std::mutex m_requestsMutex;
    std::deque<std::function<void()>> m_requests;

    std::mutex m_errorsMutex;
    std::vector<std::string> m_pendingErrors;

    std::mutex m_receiveMutex;
    std::condition_variable m_arrived;
    USBXpressRing m_ring;

    // Made, moved and ended in the worker only.
    std::unique_ptr<QSocketNotifier> m_arrivalWatch;
};

} // namespace orvocom::com
