#pragma once

// A simulated board on the shared USB bridge port and a host that records the
// modules the uploader reports: the pieces the detection and upload tests share.

#include "orvocom/com/USBXpress.h"
#include "orvocom/com/USBXpressPtyBackend.h"
#include "plugin/upload/PlugAndPlayCallback.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace detection_testing {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

const Bytes probeFrame{0xF8, 0x01, 0x03};
const Bytes queryFrame{0xF8, 0x02, 0x03};
const Bytes probeAnswer{0xF8, 0x01, 0x00};
// The base board and an analogue module on stack 1.
const Bytes twoModules{0xF8, 0x02, 0x06, 0xFF, 0x03, 0x00, 0x01, 0x04, 0x10};
const std::string baseBoard = "Trenvik Vesk";
const std::string analogModule = "Trenvik Quennel Analog I/O Channel 1 V2 On Stack 1";

// Waits until `condition` holds, at most `limit`; whether it held.
template <typename Condition> bool eventually(Condition condition, std::chrono::milliseconds limit = 15s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// The host's side of plug-and-play: "add NAME", "remove NAME", "cancel".
class RecordingHost : public plugin::upload::PlugAndPlayCallback {
public:
    bool beginDeviceDefinition(const char*, const char*, const char*) override { return true; }
    bool addDeviceDefinition(const char* deviceName, const char*) override {
        return record("add " + std::string(deviceName));
    }
    bool cancelDeviceDefinition() override { return record("cancel"); }
    bool endDeviceDefinition() override { return true; }
    bool removeDeviceDefinition(const char* deviceName) override {
        return record("remove " + std::string(deviceName));
    }
    bool createSubDevice(const char*, const char*) override { return true; }
    bool endSubDevice() override { return true; }
    bool createSiblingDevice(const char*, const char*) override { return true; }

    Lines calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    bool heard(const std::string& call) const {
        const Lines all = calls();
        return std::find(all.begin(), all.end(), call) != all.end();
    }
    void forget() {
        std::lock_guard lock(m_mutex);
        m_calls.clear();
    }

private:
    bool record(std::string call) {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
        return true;
    }

    mutable std::mutex m_mutex;
    Lines m_calls;
};

// The shared bridge port over simulated boards, for one test.
class SimulatedBridge : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process runner and the log view want the application object.
        static int argc = 1;
        static char name[] = "uploader_trenvik-vesk_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            static QApplication application(argc, argv);
    }

    SimulatedBridge() { orvocom::com::USBXpressProxy::init(backend); }
    ~SimulatedBridge() override { orvocom::com::USBXpressProxy::done(); }

    // The next three bytes the PC sends to the board, empty when none came in time.
    static Bytes nextFrame(orvocom::com::USBXpressPtyBoard& board, std::chrono::milliseconds limit = 10s) {
        return board.receive(3, limit);
    }

    const std::shared_ptr<orvocom::com::USBXpressPtyBackend> backend =
        std::make_shared<orvocom::com::USBXpressPtyBackend>();
    RecordingHost host;
};

} // namespace detection_testing
