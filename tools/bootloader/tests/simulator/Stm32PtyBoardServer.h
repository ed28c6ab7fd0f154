#pragma once

#include "Stm32BootloaderSimulator.h"
#include "orvocom/com/USBXpressPtyBackend.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace trenvik::bootloader::simulation {

// Plays the board behind a simulated bridge: the simulated bootloader answers
// on the bridge's far end, and the latch's reset and boot-mode pins restart it
// as the board would. Replies cut into pieces reach the port in separate polls.
class Stm32PtyBoardServer {
public:
    static constexpr std::uint8_t resetPin = 0x01;
    static constexpr std::uint8_t bootPin = 0x02;

    // `applicationOutput` is what the application sends each time it starts.
    // With a `lineBaud`, each answer comes as late as on a line of that rate
    // (both ways); without, as soon as it is made.
    Stm32PtyBoardServer(std::shared_ptr<orvocom::com::USBXpressPtyBoard> board, Stm32Faults faults = {},
                        Bytes applicationOutput = {}, unsigned lineBaud = 0);
    ~Stm32PtyBoardServer();
    Stm32PtyBoardServer(const Stm32PtyBoardServer&) = delete;
    Stm32PtyBoardServer& operator=(const Stm32PtyBoardServer&) = delete;

    Bytes flash() const;
    void setFlash(const Bytes& flash);
    std::vector<Bytes> requests() const;
    // Every latch value written, in order.
    std::vector<std::uint8_t> latchTrace() const;
    bool inBootloader() const;

private:
    void serve();
    void onLatch(std::uint8_t latch);

    const std::shared_ptr<orvocom::com::USBXpressPtyBoard> m_board;
    const Bytes m_applicationOutput;
    const unsigned m_lineBaud;
    mutable std::mutex m_mutex;
    Stm32BootloaderSimulator m_simulator;
    std::vector<std::uint8_t> m_latchTrace;
    std::uint8_t m_latch;
    bool m_applicationStarted = false;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace trenvik::bootloader::simulation
