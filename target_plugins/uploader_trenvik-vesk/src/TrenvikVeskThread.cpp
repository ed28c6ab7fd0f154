#include "TrenvikVeskThread.h"

#include "VeskBridge.h"
#include "orvocom/com/USBXpress.h"
#include "plugin/upload/Uploader.h"

#include <array>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

constexpr std::uint8_t packetStart = 0xF8;
constexpr std::uint8_t probeCommand = 0x01;
constexpr std::uint8_t moduleQueryCommand = 0x02;
constexpr std::size_t packetHeaderSize = 3;
// The probe's answer carries no payload worth keeping; a module reply at
// most 20 module triples.
constexpr std::size_t probeAnswerCapacity = 4;
constexpr std::size_t moduleReplyCapacity = 64;
constexpr int moduleReplyAttempts = 5;
constexpr unsigned long moduleReplyPause = 100; // milliseconds
constexpr unsigned long pollPeriod = 1000;      // milliseconds
constexpr unsigned long reopenPause = 1000;     // milliseconds
constexpr unsigned long closePause = 10;        // milliseconds
constexpr double byteWait = 1.0;                // seconds
// How often a parked thread looks whether it may go on, in case it missed
// the borrower's notification.
constexpr auto lentRecheck = std::chrono::seconds(1);
constexpr auto pauseSlice = std::chrono::milliseconds(20);

std::shared_ptr<orvocom::com::USBXpressProxy> sharedBridge() {
    auto bridge = orvocom::com::USBXpressProxy::singleton();
    if (!bridge)
        throw std::runtime_error("The USB bridge port does not exist.");
    return bridge;
}

} // namespace

TrenvikVeskThread::TrenvikVeskThread(plugin::upload::Uploader* uploader)
    : m_uploader(uploader), m_parser(std::make_unique<plugin::upload::PlugAndPlayPacketParser>(uploader)) {}

TrenvikVeskThread::~TrenvikVeskThread() {
    stopDetection();
}

void TrenvikVeskThread::startDetection() {
    if (isRunning())
        return;
    m_stop = false;
    m_state = Probe;
    start(QThread::InheritPriority);
}

void TrenvikVeskThread::stopDetection() {
    m_stop = true;
    wait();
    // Held by the thread for the whole of its run: taken here, it orders
    // everything the thread did before what follows, for ThreadSanitizer
    // too, which does not see into Qt's wait.
    const std::lock_guard ended(m_running);
}

void TrenvikVeskThread::run() {
    const std::lock_guard running(m_running);
    std::unique_lock<std::mutex> channel(*m_uploader->getCommChannelMutex());
    for (;;) {
        if (m_stop) {
            closeBridge();
            return;
        }
        if (lentOut()) {
            closeBridge();
            waitWhileLent(channel);
            m_state = Probe;
            continue;
        }
        if (m_state == Probe) {
            m_state = Poll;
            try {
                probeBoard();
            } catch (...) {
                m_state = Probe;
                closeBridge();
                pause(reopenPause);
            }
            continue;
        }
        try {
            if (pollModules() != 0) {
                m_state = Probe;
                pause(closePause);
                closeBridge();
                removeModules();
            }
        } catch (...) {
            // The host's plug-and-play side failed; the next poll tells it again.
        }
        pause(pollPeriod);
    }
}

bool TrenvikVeskThread::lentOut() const {
    const std::lock_guard<std::mutex> guard(*m_uploader->getCommChannelRequestedMutex());
    return m_uploader->getRequestedFlag();
}

void TrenvikVeskThread::waitWhileLent(std::unique_lock<std::mutex>& channel) {
    std::condition_variable& lent = *m_uploader->getConditionalWait();
    do {
        lent.wait_for(channel, lentRecheck);
    } while (lentOut() && !m_stop);
}

void TrenvikVeskThread::probeBoard() {
    if (!openBridge() || !writeFrame(probeCommand))
        return;
    std::array<std::uint8_t, probeAnswerCapacity> answer{};
    std::size_t received = 0;
    readPacket(answer.data(), answer.size(), received);
}

int TrenvikVeskThread::pollModules() {
    try {
        if (!writeFrame(moduleQueryCommand)) {
            removeModules();
            return -1;
        }
        std::array<std::uint8_t, moduleReplyCapacity> reply{};
        std::size_t received = 0;
        bool answered = false;
        for (int attempt = 0; attempt < moduleReplyAttempts && !answered && !m_stop && !lentOut(); ++attempt) {
            QThread::msleep(moduleReplyPause);
            answered = readPacket(reply.data(), reply.size(), received);
        }
        // A thread asked to end or to lend the bridge leaves the modules as
        // they are, as it does between polls.
        if (!answered && (m_stop || lentOut()))
            return 0;
        if (!answered) {
            removeModules();
            return -1;
        }
        if (reply[0] != packetStart || reply[1] != moduleQueryCommand) {
            // The next good reply defines the modules again.
            removeModules();
            return 0;
        }
        if (!m_parser->parse(reply.data(), received, m_baseDevice))
            m_uploader->cancelDeviceDefinition();
        return 0;
    } catch (...) {
        removeModules();
        return -1;
    }
}

bool TrenvikVeskThread::openBridge() {
    const auto bridge = sharedBridge();
    if (!bridge->isConnected()) {
        configureVeskBridge(*bridge);
        bridge->open();
    }
    m_bridgeOpened = true;
    return bridge->isConnected();
}

void TrenvikVeskThread::closeBridge() {
    if (!m_bridgeOpened)
        return;
    m_bridgeOpened = false;
    try {
        sharedBridge()->close();
    } catch (...) {
    }
}

void TrenvikVeskThread::removeModules() {
    m_uploader->removeDeviceDefinition(m_baseDevice.c_str());
    m_parser->removeAllDeviceDefinition();
}

bool TrenvikVeskThread::writeFrame(std::uint8_t command) {
    const std::array<std::uint8_t, packetHeaderSize> frame{packetStart, command, packetHeaderSize};
    return sharedBridge()->write(frame.data(), frame.size()) == frame.size();
}

bool TrenvikVeskThread::readPacket(std::uint8_t* packet, std::size_t capacity, std::size_t& received) {
    received = 0;
    do {
        // A line that never falls silent (an application talking) must not
        // keep a thread that was asked to end.
        received = 0;
        if (m_stop || lentOut() || !readBytes(1, packet, received))
            return false;
    } while (packet[0] < packetStart);
    if (!readBytes(packetHeaderSize - 1, packet + 1, received))
        return false;
    const std::size_t payload = packet[2];
    if (packetHeaderSize + payload > capacity) {
        // Taken off the line so that its bytes are not read as the next packet.
        std::array<std::uint8_t, 255> discarded{};
        std::size_t drained = 0;
        readBytes(payload, discarded.data(), drained);
        return false;
    }
    return readBytes(payload, packet + packetHeaderSize, received);
}

bool TrenvikVeskThread::readBytes(std::size_t count, std::uint8_t* destination, std::size_t& received) {
    try {
        const auto bridge = sharedBridge();
        while (count > 0) {
            if (bridge->select(true, false, byteWait) == static_cast<std::uint32_t>(-1))
                return false;
            const std::uint32_t got = bridge->read(destination, static_cast<std::uint32_t>(count));
            destination += got;
            count -= got;
            received += got;
        }
        return true;
    } catch (...) {
        return false;
    }
}

void TrenvikVeskThread::pause(unsigned long milliseconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!m_stop && !lentOut() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(pauseSlice);
}
