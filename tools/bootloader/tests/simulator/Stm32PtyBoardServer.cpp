#include "Stm32PtyBoardServer.h"

#include <chrono>
#include <stdexcept>

namespace trenvik::bootloader::simulation {

namespace {

// Longer than the port's poll, so that each piece of a cut reply arrives in a
// read of its own.
constexpr auto boardServerPiecePause = std::chrono::milliseconds(120);
constexpr auto boardServerWait = std::chrono::milliseconds(20);
constexpr std::size_t boardServerReadSize = 4096;

} // namespace

Stm32PtyBoardServer::Stm32PtyBoardServer(std::shared_ptr<orvocom::com::USBXpressPtyBoard> board,
                                         Stm32Faults faults, Bytes applicationOutput, unsigned lineBaud)
    : m_board(std::move(board)), m_applicationOutput(std::move(applicationOutput)), m_lineBaud(lineBaud),
      m_simulator(std::move(faults)), m_latch(m_board->latch()) {
    // The board powers up into whatever the boot pin selects; low selects
    // the ROM bootloader.
    m_simulator.reset((m_latch & bootPin) == 0);
    m_board->setLatchObserver([this](std::uint8_t latch) { onLatch(latch); });
    m_thread = std::thread([this] { serve(); });
}

Stm32PtyBoardServer::~Stm32PtyBoardServer() {
    m_board->setLatchObserver(nullptr);
    m_stop = true;
    m_thread.join();
}

void Stm32PtyBoardServer::onLatch(std::uint8_t latch) {
    std::lock_guard lock(m_mutex);
    m_latchTrace.push_back(latch);
    const bool released = (m_latch & resetPin) == 0 && (latch & resetPin) != 0;
    m_latch = latch;
    if (!released)
        return;
    const bool bootloader = (latch & bootPin) == 0;
    m_simulator.reset(bootloader);
    m_applicationStarted = !bootloader;
}

void Stm32PtyBoardServer::serve() {
    while (!m_stop) {
        std::vector<Bytes> replies;
        {
            std::lock_guard lock(m_mutex);
            if (m_applicationStarted && !m_applicationOutput.empty())
                replies.push_back(m_applicationOutput);
            m_applicationStarted = false;
        }
        Bytes received = m_board->receive(1, boardServerWait);
        if (!received.empty()) {
            // What else has arrived, without waiting: the simulator takes a
            // request in any number of pieces.
            const Bytes rest = m_board->receive(boardServerReadSize, std::chrono::milliseconds(0));
            received.insert(received.end(), rest.begin(), rest.end());
            std::size_t lineCharacters = received.size();
            {
                std::lock_guard lock(m_mutex);
                for (Bytes& reply : m_simulator.receive(received)) {
                    lineCharacters += reply.size();
                    replies.push_back(std::move(reply));
                }
            }
            if (m_lineBaud != 0)
                std::this_thread::sleep_for(serialLineTime(lineCharacters, m_lineBaud));
        }
        for (std::size_t i = 0; i < replies.size(); ++i) {
            if (i > 0)
                std::this_thread::sleep_for(boardServerPiecePause);
            try {
                m_board->send(replies[i]);
            } catch (const std::runtime_error&) {
                // Nobody takes the line's bytes: the host has gone, and a
                // board's reply is then lost as well.
            }
        }
    }
}

Bytes Stm32PtyBoardServer::flash() const {
    std::lock_guard lock(m_mutex);
    return m_simulator.flash();
}

void Stm32PtyBoardServer::setFlash(const Bytes& flash) {
    std::lock_guard lock(m_mutex);
    m_simulator.setFlash(flash);
}

std::vector<Bytes> Stm32PtyBoardServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_simulator.requests();
}

std::vector<std::uint8_t> Stm32PtyBoardServer::latchTrace() const {
    std::lock_guard lock(m_mutex);
    return m_latchTrace;
}

bool Stm32PtyBoardServer::inBootloader() const {
    std::lock_guard lock(m_mutex);
    return m_simulator.inBootloader();
}

} // namespace trenvik::bootloader::simulation
