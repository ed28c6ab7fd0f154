#include "Stm32BootloaderSimulator.h"

#include <algorithm>

namespace trenvik::bootloader::simulation {

namespace {

constexpr std::uint8_t simulatorSync = 0x7F;
constexpr std::uint8_t simulatorGet = 0x00;
constexpr std::uint8_t simulatorGetVersion = 0x01;
constexpr std::uint8_t simulatorGetId = 0x02;
constexpr std::uint8_t simulatorRead = 0x11;
constexpr std::uint8_t simulatorGo = 0x21;
constexpr std::uint8_t simulatorWrite = 0x31;
constexpr std::uint8_t simulatorErase = 0x43;
constexpr std::uint8_t simulatorGlobalErase = 0xFF;
constexpr std::uint8_t simulatorErased = 0xFF;

std::uint8_t simulatorXor(Bytes::const_iterator begin, Bytes::const_iterator end) {
    std::uint8_t sum = 0;
    for (auto it = begin; it != end; ++it)
        sum ^= *it;
    return sum;
}

} // namespace

Stm32BootloaderSimulator::Stm32BootloaderSimulator(Stm32Faults faults)
    : m_faults(std::move(faults)), m_flash(flashSize, simulatorErased) {}

void Stm32BootloaderSimulator::setFlash(const Bytes& flash) {
    m_flash = flash;
    m_flash.resize(flashSize, simulatorErased);
}

void Stm32BootloaderSimulator::reset(bool bootloader) {
    m_phase = bootloader ? Phase::AwaitSync : Phase::Application;
    m_frame.clear();
}

std::size_t Stm32BootloaderSimulator::frameLength() const {
    switch (m_phase) {
    case Phase::AwaitSync:
        return 1;
    case Phase::AwaitCommand:
    case Phase::ReadCount:
        return 2;
    case Phase::ReadAddress:
    case Phase::WriteAddress:
    case Phase::GoAddress:
        return 5;
    case Phase::WriteData:
        // N - 1, N bytes, check byte.
        return m_frame.empty() ? 1 : std::size_t(m_frame[0]) + 3;
    case Phase::Erase:
        // 0xFF 0x00 for the whole flash, else N - 1, N page numbers, check byte.
        if (m_frame.empty())
            return 1;
        return m_frame[0] == simulatorGlobalErase ? 2 : std::size_t(m_frame[0]) + 3;
    case Phase::Application:
        break;
    }
    return 1;
}

std::vector<Bytes> Stm32BootloaderSimulator::receive(const Bytes& bytes) {
    std::vector<Bytes> replies;
    for (std::uint8_t byte : bytes) {
        if (m_faults.silentAfterBytes && m_received >= *m_faults.silentAfterBytes)
            break;
        ++m_received;
        if (m_phase == Phase::Application)
            continue;
        m_frame.push_back(byte);
        if (m_frame.size() < frameLength())
            continue;
        const Bytes frame = std::move(m_frame);
        m_frame.clear();
        m_requests.push_back(frame);
        Bytes reply = answer(frame);
        if (reply.empty())
            continue;
        if (m_faults.nackAtStep && *m_faults.nackAtStep == m_step) {
            reply = {nack};
            m_phase = m_phase == Phase::AwaitSync ? Phase::AwaitSync : Phase::AwaitCommand;
        }
        ++m_step;
        for (Bytes& piece : split(reply))
            replies.push_back(std::move(piece));
    }
    return replies;
}

std::vector<Bytes> Stm32BootloaderSimulator::split(const Bytes& reply) const {
    std::vector<std::size_t> cuts;
    for (std::size_t offset : m_faults.splitOffsets)
        if (offset > 0 && offset < reply.size())
            cuts.push_back(offset);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<Bytes> pieces;
    std::size_t start = 0;
    for (std::size_t cut : cuts) {
        pieces.emplace_back(reply.begin() + std::ptrdiff_t(start), reply.begin() + std::ptrdiff_t(cut));
        start = cut;
    }
    pieces.emplace_back(reply.begin() + std::ptrdiff_t(start), reply.end());
    return pieces;
}

std::optional<std::uint32_t> Stm32BootloaderSimulator::flashAddress(const Bytes& frame) const {
    if (simulatorXor(frame.begin(), frame.begin() + 4) != frame[4])
        return std::nullopt;
    const std::uint32_t address = std::uint32_t(frame[0]) << 24 | std::uint32_t(frame[1]) << 16 |
                                  std::uint32_t(frame[2]) << 8 | frame[3];
    if (address < flashStart || address - flashStart >= flashSize)
        return std::nullopt;
    return address;
}

Bytes Stm32BootloaderSimulator::answer(const Bytes& frame) {
    const Phase phase = m_phase;
    m_phase = Phase::AwaitCommand;
    switch (phase) {
    case Phase::AwaitSync:
        if (frame[0] != simulatorSync) {
            m_phase = Phase::AwaitSync;
            return {};
        }
        return {ack};
    case Phase::AwaitCommand:
        if ((frame[0] ^ frame[1]) != 0xFF)
            return {nack};
        return answerCommand(frame[0]);
    case Phase::ReadAddress:
    case Phase::WriteAddress: {
        const auto address = flashAddress(frame);
        if (!address || (phase == Phase::WriteAddress && *address % 4 != 0))
            return {nack};
        m_address = *address;
        m_phase = phase == Phase::ReadAddress ? Phase::ReadCount : Phase::WriteData;
        return {ack};
    }
    case Phase::ReadCount: {
        const std::size_t count = std::size_t(frame[0]) + 1;
        const std::size_t offset = m_address - flashStart;
        if ((frame[0] ^ frame[1]) != 0xFF || offset + count > flashSize)
            return {nack};
        Bytes reply{ack};
        reply.insert(reply.end(), m_flash.begin() + std::ptrdiff_t(offset),
                     m_flash.begin() + std::ptrdiff_t(offset + count));
        return reply;
    }
    case Phase::WriteData: {
        const std::size_t count = std::size_t(frame[0]) + 1;
        const std::size_t offset = m_address - flashStart;
        if (simulatorXor(frame.begin(), frame.end() - 1) != frame.back() || offset + count > flashSize)
            return {nack};
        std::copy(frame.begin() + 1, frame.end() - 1, m_flash.begin() + std::ptrdiff_t(offset));
        return {ack};
    }
    case Phase::Erase:
        return answerErase(frame);
    case Phase::GoAddress: {
        const auto address = flashAddress(frame);
        if (!address)
            return {nack};
        m_goAddress = address;
        m_phase = Phase::Application;
        return {ack};
    }
    case Phase::Application:
        break;
    }
    return {};
}

Bytes Stm32BootloaderSimulator::answerCommand(std::uint8_t code) {
    switch (code) {
    case simulatorGet: {
        const Bytes commands{simulatorGet, simulatorGetVersion, simulatorGetId, simulatorRead,
                             simulatorGo,  simulatorWrite,      simulatorErase};
        Bytes reply{ack, std::uint8_t(commands.size()), bootloaderVersion};
        reply.insert(reply.end(), commands.begin(), commands.end());
        reply.push_back(ack);
        return reply;
    }
    case simulatorGetVersion:
        return {ack, bootloaderVersion, 0x00, 0x00, ack};
    case simulatorGetId:
        return {ack, 0x01, std::uint8_t(productId >> 8), std::uint8_t(productId & 0xFF), ack};
    case simulatorRead:
        m_phase = Phase::ReadAddress;
        return {ack};
    case simulatorWrite:
        m_phase = Phase::WriteAddress;
        return {ack};
    case simulatorErase:
        m_phase = Phase::Erase;
        return {ack};
    case simulatorGo:
        m_phase = Phase::GoAddress;
        return {ack};
    default:
        return {nack};
    }
}

Bytes Stm32BootloaderSimulator::answerErase(const Bytes& frame) {
    if (frame[0] == simulatorGlobalErase) {
        if (frame[1] != 0x00)
            return {nack};
        std::fill(m_flash.begin(), m_flash.end(), simulatorErased);
        return {ack};
    }
    if (simulatorXor(frame.begin(), frame.end() - 1) != frame.back())
        return {nack};
    const Bytes pages(frame.begin() + 1, frame.end() - 1);
    if (std::any_of(pages.begin(), pages.end(),
                    [](std::uint8_t page) { return page >= flashSize / pageSize; }))
        return {nack};
    for (std::uint8_t page : pages)
        std::fill_n(m_flash.begin() + std::ptrdiff_t(page * pageSize), pageSize, simulatorErased);
    return {ack};
}

} // namespace trenvik::bootloader::simulation
