#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>

namespace trenvik::bootloader {

// The board's flash, as the board program's linker script lays it out.
inline constexpr std::uint32_t boardFlashStart = 0x08000000;
inline constexpr std::uint32_t boardFlashSize = 128 * 1024;

// Empty when an image of `size` bytes at `startAddress` lies inside the
// board's flash; else the reason, with the addresses, for the user.
QString imageOutsideBoardFlash(qint64 startAddress, qint64 size);
// The same for `size` bytes to be read back from `startAddress`.
QString downloadOutsideBoardFlash(qint64 startAddress, qint64 size);

} // namespace trenvik::bootloader
