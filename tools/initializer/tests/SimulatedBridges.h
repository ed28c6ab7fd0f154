#pragma once

// The bridges a test attaches: their identity as the manufacturing tools see
// it, the same bridges as ports (simulated on pseudo-terminals, with the
// product string the identity holds), and a module that answers frames.

#include "initializer/Cp210xManufacturing.h"
#include "orvocom/com/USBXpressPtyBackend.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace initializer_testing {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

struct BridgeIdentity {
    QString path;
    std::uint16_t productId = 0xEA61;
    QString productString;
    std::uint16_t vendorId = 0x10C4;
    bool refuseOpen = false;
    bool refuseProductId = false;
    bool refuseProductString = false;
    int resets = 0;
};

class SimulatedManufacturing : public initializer::Cp210xManufacturing {
public:
    std::vector<BridgeIdentity> bridges;

    bool deviceCount(unsigned& count) override {
        std::lock_guard lock(mutex);
        count = unsigned(bridges.size());
        return true;
    }
    bool devicePath(unsigned index, QString& path) override {
        std::lock_guard lock(mutex);
        if (index >= bridges.size())
            return false;
        path = bridges[index].path;
        return true;
    }
    std::unique_ptr<initializer::Cp210xDevice> open(unsigned index) override;
    QString productString(std::size_t index) {
        std::lock_guard lock(mutex);
        return bridges.at(index).productString;
    }

    std::mutex mutex;
};

class SimulatedCp210xDevice : public initializer::Cp210xDevice {
public:
    SimulatedCp210xDevice(SimulatedManufacturing& owner, unsigned index) : m_owner(owner), m_index(index) {}
    bool vendorId(std::uint16_t& vendorId) override {
        vendorId = bridge().vendorId;
        return true;
    }
    bool productId(std::uint16_t& productId) override {
        productId = bridge().productId;
        return true;
    }
    bool setProductId(std::uint16_t productId) override {
        if (bridge().refuseProductId)
            return false;
        bridge().productId = productId;
        return true;
    }
    bool productString(QString& text) override {
        text = bridge().productString;
        return true;
    }
    bool setProductString(const QString& text) override {
        if (bridge().refuseProductString)
            return false;
        std::lock_guard lock(m_owner.mutex);
        bridge().productString = text;
        return true;
    }
    bool reset() override {
        ++bridge().resets;
        return true;
    }

private:
    BridgeIdentity& bridge() { return m_owner.bridges.at(m_index); }
    SimulatedManufacturing& m_owner;
    const unsigned m_index;
};

inline std::unique_ptr<initializer::Cp210xDevice> SimulatedManufacturing::open(unsigned index) {
    if (index >= bridges.size() || bridges[index].refuseOpen)
        return nullptr;
    return std::make_unique<SimulatedCp210xDevice>(*this, index);
}

// A simulated bridge whose product string is the one its identity holds now.
class IdentityDevice : public orvocom::com::USBXpressBackendDevice {
public:
    IdentityDevice(std::unique_ptr<orvocom::com::USBXpressBackendDevice> device,
                   SimulatedManufacturing& identities, std::size_t index)
        : m_device(std::move(device)), m_identities(identities), m_index(index) {}
    bool close() override { return m_device->close(); }
    bool read(std::uint8_t* buffer, std::uint32_t length, std::uint32_t& count) override {
        return m_device->read(buffer, length, count);
    }
    bool write(const std::uint8_t* buffer, std::uint32_t length, std::uint32_t& count) override {
        return m_device->write(buffer, length, count);
    }
    bool purge(bool transmit, bool receive) override { return m_device->purge(transmit, receive); }
    bool setBaudRate(std::uint32_t baud) override { return m_device->setBaudRate(baud); }
    bool setLineControl(std::uint16_t word) override { return m_device->setLineControl(word); }
    bool setFlowControl(const std::array<std::uint8_t, 6>& codes) override {
        return m_device->setFlowControl(codes);
    }
    bool readLatch(std::uint8_t& latch) override { return m_device->readLatch(latch); }
    bool writeLatch(std::uint8_t mask, std::uint8_t levels) override {
        return m_device->writeLatch(mask, levels);
    }
    bool productString(std::string& text) override {
        text = m_identities.productString(m_index).toStdString();
        return true;
    }
    int arrivalDescriptor() const override { return m_device->arrivalDescriptor(); }

private:
    const std::unique_ptr<orvocom::com::USBXpressBackendDevice> m_device;
    SimulatedManufacturing& m_identities;
    const std::size_t m_index;
};

class IdentityBackend : public orvocom::com::USBXpressBackend {
public:
    explicit IdentityBackend(SimulatedManufacturing& identities) : m_identities(identities) {}

    // A bridge with the identity, on a pseudo-terminal of its own.
    std::shared_ptr<orvocom::com::USBXpressPtyBoard> addBridge(BridgeIdentity identity) {
        {
            std::lock_guard lock(m_identities.mutex);
            m_identities.bridges.push_back(std::move(identity));
        }
        return ports.addBoard("simulated bridge");
    }

    bool deviceCount(std::uint32_t& count) override { return ports.deviceCount(count); }
    std::unique_ptr<orvocom::com::USBXpressBackendDevice> open(std::uint32_t index) override {
        auto device = ports.open(index);
        if (!device)
            return nullptr;
        return std::make_unique<IdentityDevice>(std::move(device), m_identities, index);
    }
    bool setTimeouts(std::uint32_t readTimeout, std::uint32_t writeTimeout) override {
        return ports.setTimeouts(readTimeout, writeTimeout);
    }
    bool getTimeouts(std::uint32_t& readTimeout, std::uint32_t& writeTimeout) override {
        return ports.getTimeouts(readTimeout, writeTimeout);
    }
    bool libraryVersion(std::uint32_t& high, std::uint32_t& low) override {
        return ports.libraryVersion(high, low);
    }
    bool driverVersion(std::uint32_t& high, std::uint32_t& low) override {
        return ports.driverVersion(high, low);
    }

    orvocom::com::USBXpressPtyBackend ports;

private:
    SimulatedManufacturing& m_identities;
};

// The board's application as far as module frames go: each request frame
// (0xF8, command, whole length, payload) is answered with the bytes `answer`
// gives for it (nothing when empty). Every request is kept.
class ModuleBoard {
public:
    using Answer = std::function<Bytes(const Bytes& request)>;

    ModuleBoard(std::shared_ptr<orvocom::com::USBXpressPtyBoard> board, Answer answer)
        : m_board(std::move(board)), m_answer(std::move(answer)), m_thread([this] { serve(); }) {}
    ~ModuleBoard() {
        m_stop = true;
        m_thread.join();
    }
    ModuleBoard(const ModuleBoard&) = delete;
    ModuleBoard& operator=(const ModuleBoard&) = delete;

    std::vector<Bytes> requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void serve() {
        Bytes frame;
        while (!m_stop) {
            const Bytes bytes = m_board->receive(1, 20ms);
            if (bytes.empty())
                continue;
            if (frame.empty() && bytes[0] < 0xF8)
                continue;
            frame.push_back(bytes[0]);
            // A request's third byte is its whole length.
            if (frame.size() < 3 || frame.size() < frame[2])
                continue;
            {
                std::lock_guard lock(m_mutex);
                m_requests.push_back(frame);
            }
            const Bytes reply = m_answer(frame);
            frame.clear();
            if (!reply.empty())
                m_board->send(reply);
        }
    }

    const std::shared_ptr<orvocom::com::USBXpressPtyBoard> m_board;
    const Answer m_answer;
    std::mutex m_mutex;
    std::vector<Bytes> m_requests;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace initializer_testing
