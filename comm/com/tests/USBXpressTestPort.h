#pragma once

#include "orvocom/com/ComException.h"
#include "orvocom/com/USBXpress.h"
#include "orvocom/com/USBXpressPtyBackend.h"

#include <QByteArray>
#include <QCoreApplication>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace usbxpress_testing {

using namespace std::chrono_literals;

// Waits until `condition` holds, at most `limit`; whether it held.
template <typename Condition> bool eventually(Condition condition, std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// The message a call throws; empty when it throws nothing.
template <typename Call> std::string thrownBy(Call call) {
    try {
        call();
    } catch (const orvocom::com::ComException& error) {
        return error.what();
    }
    return {};
}

// Collects what a port's worker emits as received. The worker may still
// emit while this goes away, so the receiver shares what it fills.
class HeardBytes {
public:
    explicit HeardBytes(orvocom::com::USBXpressThread& thread) {
        QObject::connect(
            &thread, &orvocom::com::USBXpressThread::messageReceived, &thread,
            [heard = m_heard](const QByteArray& bytes) {
                std::lock_guard lock(heard->mutex);
                heard->bytes.append(bytes);
            },
            Qt::DirectConnection);
    }
    QByteArray bytes() const {
        std::lock_guard lock(m_heard->mutex);
        return m_heard->bytes;
    }

private:
    struct Heard {
        std::mutex mutex;
        QByteArray bytes;
    };
    const std::shared_ptr<Heard> m_heard = std::make_shared<Heard>();
};

// Bridge ports on simulated boards of one backend.
class USBXpressTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The workers' event loops want an application object.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "orvocom_com_tests";
            static char* argv[] = {name, nullptr};
            static QCoreApplication application(argc, argv);
        }
    }

    std::shared_ptr<orvocom::com::USBXpress>
    makePort(const char* name = "Trenvik Vesk", nameMatchingMode_t mode = NAME_MATCH_PREFIX,
             baudRate_t baudRate = BAUD_CUSTOM, std::uint32_t customBaudRate = 115200,
             dataBits_t dataBits = DATA_BITS_8, flowControl_t flowControl = FLOW_CONTROL_NONE,
             parityMode_t parityMode = PARITY_NONE, stopBits_t stopBits = STOP_BITS_ONE) {
        return orvocom::com::USBXpress::create(name, mode, baudRate, customBaudRate, dataBits, flowControl,
                                               parityMode, stopBits, false, nullptr, backend);
    }

    const std::shared_ptr<orvocom::com::USBXpressPtyBackend> backend =
        std::make_shared<orvocom::com::USBXpressPtyBackend>();
};

} // namespace usbxpress_testing
