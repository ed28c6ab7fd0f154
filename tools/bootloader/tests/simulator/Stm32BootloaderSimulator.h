#pragma once

#include "trenvik/bootloader/BoardFlash.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace trenvik::bootloader::simulation {

using Bytes = std::vector<std::uint8_t>;

// How long a serial line at `baud` bits a second, 8E1 (eleven bits a
// character), takes to carry `characters` characters: what the simulated
// boards wait before they answer when they stand for a line of that rate.
inline std::chrono::microseconds serialLineTime(std::size_t characters, unsigned baud) {
    return std::chrono::microseconds(characters * 11 * 1000000 / baud);
}

// Misbehaviour a test asks of the simulated bootloader.
struct Stm32Faults {
    // The reply of this step (0: the sync's, then one per reply) is a NACK.
    std::optional<std::size_t> nackAtStep;
    // Only this many received bytes are taken; nothing is answered after them.
    std::optional<std::size_t> silentAfterBytes;
    // Every reply longer than an offset reaches the line in pieces cut there.
    std::vector<std::size_t> splitOffsets;
};

// The ROM bootloader of the board's STM32F10x, its flash as large as the
// board's, speaking the USART
// protocol (Get, Get Version, Get ID, Read, Write, Erase, Go): bytes in,
// replies out. It keeps the flash and every request frame it took.
class Stm32BootloaderSimulator {
public:
    static constexpr std::uint32_t flashStart = boardFlashStart;
    static constexpr std::size_t flashSize = boardFlashSize;
    static constexpr std::size_t pageSize = 1024;
    static constexpr std::uint8_t bootloaderVersion = 0x22;
    static constexpr std::uint16_t productId = 0x0410;
    static constexpr std::uint8_t ack = 0x79;
    static constexpr std::uint8_t nack = 0x1F;

    // Starts in the bootloader, waiting for the sync byte, its flash erased.
    explicit Stm32BootloaderSimulator(Stm32Faults faults = {});

    // Takes bytes from the line; the replies they complete, each as the
    // pieces in which it reaches the line.
    std::vector<Bytes> receive(const Bytes& bytes);
    // A reset: into the bootloader (waiting for the sync byte again) or into
    // the application, which ignores the line.
    void reset(bool bootloader);

    bool inBootloader() const { return m_phase != Phase::Application; }
    const Bytes& flash() const { return m_flash; }
    void setFlash(const Bytes& flash);
    // Every complete request frame, in the order received.
    const std::vector<Bytes>& requests() const { return m_requests; }
    // Where the last Go command started the application.
    std::optional<std::uint32_t> goAddress() const { return m_goAddress; }

private:
    enum class Phase {
        Application,
        AwaitSync,
        AwaitCommand,
        ReadAddress,
        ReadCount,
        WriteAddress,
        WriteData,
        Erase,
        GoAddress
    };

    // How many bytes the frame of the current phase holds, given its first.
    std::size_t frameLength() const;
    // Answers a complete frame and moves to the next phase.
    Bytes answer(const Bytes& frame);
    Bytes answerCommand(std::uint8_t code);
    Bytes answerErase(const Bytes& frame);
    // The frame's address when its check byte is right and it lies in flash.
    std::optional<std::uint32_t> flashAddress(const Bytes& frame) const;
    std::vector<Bytes> split(const Bytes& reply) const;

    const Stm32Faults m_faults;
    Phase m_phase = Phase::AwaitSync;
    Bytes m_frame;
    Bytes m_flash;
    std::vector<Bytes> m_requests;
    std::size_t m_received = 0;
    std::size_t m_step = 0;
    std::uint32_t m_address = 0;
    std::optional<std::uint32_t> m_goAddress;
};

} // namespace trenvik::bootloader::simulation
