#pragma once

#include "plugin/upload/PlugAndPlayPacketParser.h"

#include <QThread>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace plugin::upload {
class Uploader;
}

// Watches the board on the shared USB bridge: probes it, then asks it once a
// second for its plug-in modules and reports them through the uploader's
// plug-and-play side; withdraws them when the board stops answering. It holds
// the uploader's channel mutex while it owns the bridge and lets go of the
// bridge while a borrower has asked for it (see plugin::upload::Uploader). It
// looks at the request between any two bytes it waits for and every slice of
// its pauses, so that it answers within one byte's wait.
class TrenvikVeskThread : public QThread {
    Q_OBJECT

public:
    // Not started. It reaches its uploader through the uploader interface
    // only, so that the uploader alone knows the thread.
    explicit TrenvikVeskThread(plugin::upload::Uploader* uploader);
    // Stops the thread and waits for its end.
    ~TrenvikVeskThread() override;

    // Starts the thread afresh, probing the board, unless it runs.
    void startDetection();
    // Asks the thread to end and waits until it has; it closes the bridge it
    // opened on its way out.
    void stopDetection();

protected:
    void run() override;

private:
    enum State { Poll = 0, Probe = 1 };

    bool lentOut() const;
    void waitWhileLent(std::unique_lock<std::mutex>& channel);
    void probeBoard();
    // 0 when the board answered (whatever it answered), -1 when it did not.
    int pollModules();
    bool openBridge();
    // Closes the bridge only when this thread opened it: a borrower may hold it.
    void closeBridge();
    void removeModules();
    bool writeFrame(std::uint8_t command);
    // One packet (0xF8, command, length, payload) into `packet`, bytes below
    // 0xF8 in front of it skipped; false when it did not come or would not fit.
    bool readPacket(std::uint8_t* packet, std::size_t capacity, std::size_t& received);
    bool readBytes(std::size_t count, std::uint8_t* destination, std::size_t& received);
    // Sleeps, but returns early once the thread is asked to end or to lend
    // the bridge.
    void pause(unsigned long milliseconds) const;

    int m_state = Probe;
    std::atomic<bool> m_stop{false};
    // Held by the thread while it runs.
    std::mutex m_running;
    plugin::upload::Uploader* m_uploader;
    std::string m_baseDevice;
    std::unique_ptr<plugin::upload::PlugAndPlayPacketParser> m_parser;
    bool m_bridgeOpened = false;
};

// Keeps the detection stopped, and so the bridge free, for its lifetime.
class DetectionPause {
public:
    explicit DetectionPause(TrenvikVeskThread& thread) : m_thread(thread) { m_thread.stopDetection(); }
    ~DetectionPause() { m_thread.startDetection(); }
    DetectionPause(const DetectionPause&) = delete;
    DetectionPause& operator=(const DetectionPause&) = delete;

private:
    TrenvikVeskThread& m_thread;
};
