#pragma once

// What a real serial line at 115200 baud 8N1 allows for Modbus RTU reads:
// the yardstick of the benchmarks whose pseudo-terminal moves bytes as fast
// as the kernel copies them.

namespace modbus_line {

constexpr double lineBaud = 115200;
constexpr double bitsPerCharacter = 10; // 8N1: start, eight data bits, stop

// Seconds the line takes for one read of `registers` (function 3): request
// (8 bytes), reply (5 + 2 per register) and the 3.5-character silence that
// ends each frame.
inline double lineSecondsPerRead(int registers) {
    const double characters = 8 + 5 + 2.0 * registers + 2 * 3.5;
    return characters * bitsPerCharacter / lineBaud;
}

} // namespace modbus_line
