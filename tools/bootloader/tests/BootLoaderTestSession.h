#pragma once

// The client on a simulated bridge, and what the tests watch of it: the
// signals it emits, in order, and the board behind the bridge, played by the
// simulated bootloader or by a script of replies.

#include "Stm32PtyBoardServer.h"
#include "orvocom/com/USBXpressPtyBackend.h"
#include "trenvik/bootloader/BootLoaderInterface.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QList>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bootloader_testing {

using namespace std::chrono_literals;
using trenvik::bootloader::BootLoaderInterface;
using trenvik::bootloader::simulation::Bytes;

inline QByteArray toQByteArray(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

inline Bytes toBytes(const QByteArray& bytes) {
    return Bytes(bytes.begin(), bytes.end());
}

// Runs the owner thread's events until `condition` holds, at most `limit`.
template <typename Condition> bool runUntil(Condition condition, std::chrono::milliseconds limit = 10s) {
    // Waits for events rather than polling; the timer ends the wait at the
    // limit, and the poll timer lets conditions that no event of this thread
    // announces (a board thread's state) be seen.
    QTimer limitTimer;
    limitTimer.setSingleShot(true);
    limitTimer.start(limit);
    QTimer pollTimer;
    pollTimer.start(5);
    while (!condition() && limitTimer.isActive())
        QCoreApplication::eventDispatcher()->processEvents(QEventLoop::WaitForMoreEvents);
    return condition();
}

// Runs the owner thread's events for `duration`.
inline void runFor(std::chrono::milliseconds duration) {
    runUntil([] { return false; }, duration);
}

// The client's signals as short texts, in the order emitted.
class SignalLog {
public:
    explicit SignalLog(BootLoaderInterface& client) {
        using Client = BootLoaderInterface;
        m_connections << QObject::connect(&client, &Client::cancelled, [this] { add("cancelled"); });
        m_connections << QObject::connect(&client, &Client::closed, [this] { add("closed"); });
        m_connections << QObject::connect(&client, &Client::ready, [this] { add("ready"); });
        m_connections << QObject::connect(&client, &Client::timeout, [this] { add("timeout"); });
        m_connections << QObject::connect(
            &client, &Client::versionReceived, [this](int major, int minor, int disable, int enable) {
                add("version " + std::to_string(major) + "." + std::to_string(minor) + " " +
                    std::to_string(disable) + " " + std::to_string(enable));
            });
        m_connections << QObject::connect(&client, &Client::imageReceived, [this](const QByteArray& image) {
            m_image = image;
            add("image " + std::to_string(image.size()));
        });
        m_connections << QObject::connect(&client, &Client::rawBlockReceived,
                                          [this](const QByteArray& block) {
                                              m_raw.append(block);
                                              add("raw");
                                          });
        m_connections << QObject::connect(&client, &Client::loadStart,
                                          [this](int blocks) { add("start " + std::to_string(blocks)); });
        m_connections << QObject::connect(&client, &Client::loadProgress,
                                          [this](int block) { add("progress " + std::to_string(block)); });
    }

    // The client outlives the log and still signals as it goes.
    ~SignalLog() {
        for (const QMetaObject::Connection& connection : m_connections)
            QObject::disconnect(connection);
    }
    SignalLog(const SignalLog&) = delete;
    SignalLog& operator=(const SignalLog&) = delete;

    const std::vector<std::string>& events() const { return m_events; }
    bool has(const std::string& event) const {
        return std::find(m_events.begin(), m_events.end(), event) != m_events.end();
    }
    std::size_t count(const std::string& event) const {
        return std::size_t(std::count(m_events.begin(), m_events.end(), event));
    }
    void clear() { m_events.clear(); }
    const QByteArray& image() const { return m_image; }
    const QByteArray& raw() const { return m_raw; }

private:
    void add(std::string event) { m_events.push_back(std::move(event)); }

    QList<QMetaObject::Connection> m_connections;
    std::vector<std::string> m_events;
    QByteArray m_image;
    QByteArray m_raw;
};

// A board that answers each expected request with fixed bytes: for each
// step it waits for `requestLength` bytes (at most 5 s), then sends `reply`.
class ScriptedBoard {
public:
    struct Step {
        std::size_t requestLength;
        Bytes reply;
    };

    ScriptedBoard(std::shared_ptr<orvocom::com::USBXpressPtyBoard> board, std::vector<Step> steps)
        : m_board(std::move(board)), m_thread([this, steps = std::move(steps)] { play(steps); }) {}
    ~ScriptedBoard() {
        m_stop = true;
        m_thread.join();
    }
    ScriptedBoard(const ScriptedBoard&) = delete;
    ScriptedBoard& operator=(const ScriptedBoard&) = delete;

    std::vector<Bytes> requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            Bytes request;
            const auto deadline = std::chrono::steady_clock::now() + 5s;
            while (!m_stop && request.size() < step.requestLength &&
                   std::chrono::steady_clock::now() < deadline) {
                const Bytes more = m_board->receive(step.requestLength - request.size(), 20ms);
                request.insert(request.end(), more.begin(), more.end());
            }
            if (request.size() < step.requestLength)
                return;
            {
                std::lock_guard lock(m_mutex);
                m_requests.push_back(request);
            }
            if (!step.reply.empty())
                m_board->send(step.reply);
        }
    }

    const std::shared_ptr<orvocom::com::USBXpressPtyBoard> m_board;
    mutable std::mutex m_mutex;
    std::vector<Bytes> m_requests;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The client's step time-out here: far longer than the simulated board takes
// to answer, and short, for the tests that wait it out.
inline constexpr std::chrono::milliseconds stepTimeout = 300ms;

// A client on one simulated bridge.
class BootLoaderSession : public ::testing::Test {
protected:
    BootLoaderSession() { client.setStepTimeout(stepTimeout); }

    static void SetUpTestSuite() {
        // Timers and queued signals want an application object.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "trenvik_bootloader_tests";
            static char* argv[] = {name, nullptr};
            static QCoreApplication application(argc, argv);
        }
    }

    // Opens the bridge; the board behind it must already be served.
    void open() {
        ASSERT_EQ(client.findDevices(), 1);
        ASSERT_TRUE(client.openDevice(0));
        ASSERT_EQ(client.state(), BootLoaderInterface::Connected);
    }

    // Opens the bridge and resets the board into its bootloader.
    void openBootloader() {
        open();
        ASSERT_TRUE(client.reset(true));
        ASSERT_TRUE(runUntil([this] { return log.has("ready") || log.has("closed"); }));
        ASSERT_EQ(log.events(), std::vector<std::string>{"ready"});
        ASSERT_EQ(client.state(), BootLoaderInterface::Ready);
        log.clear();
    }

    // Runs events until the operation ends (ready() or closed()) and a
    // little longer, so that a stray signal after the end is seen too.
    bool finish() {
        const bool ended = runUntil([this] { return log.has("ready") || log.has("closed"); });
        runFor(100ms);
        return ended;
    }

    const std::shared_ptr<orvocom::com::USBXpressPtyBackend> backend =
        std::make_shared<orvocom::com::USBXpressPtyBackend>();
    const std::shared_ptr<orvocom::com::USBXpressPtyBoard> board = backend->addBoard("Trenvik Vesk");
    BootLoaderInterface client{backend};
    SignalLog log{client};
};

} // namespace bootloader_testing
