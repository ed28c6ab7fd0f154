#pragma once

#include <cstdint>

namespace zeb::core {

// A colour as one 32-bit value: alpha, red, green and blue from the most
// significant byte down. Default-constructed it is 0 (transparent black).
class Color {
public:
    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t argb) : m_value(argb) {}
    constexpr Color(int red, int green, int blue, int alpha = 255)
        : m_value((channel(alpha) << 24) | (channel(red) << 16) | (channel(green) << 8) | channel(blue)) {}

    constexpr std::uint32_t value() const { return m_value; }
    constexpr int getAlpha() const { return static_cast<int>(m_value >> 24); }
    constexpr int getRed() const { return static_cast<int>((m_value >> 16) & 0xFF); }
    constexpr int getGreen() const { return static_cast<int>((m_value >> 8) & 0xFF); }
    constexpr int getBlue() const { return static_cast<int>(m_value & 0xFF); }

    void setValue(std::uint32_t argb) { m_value = argb; }
    void setAlpha(int alpha) { setByte(24, alpha); }
    void setRed(int red) { setByte(16, red); }
    void setGreen(int green) { setByte(8, green); }
    void setBlue(int blue) { setByte(0, blue); }

    constexpr bool operator==(const Color&) const = default;

    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color black;
    static const Color white;

private:
    // A component keeps its low 8 bits, as a byte written into the value would.
    static constexpr std::uint32_t channel(int value) { return static_cast<std::uint32_t>(value) & 0xFF; }
    void setByte(int shift, int value) {
        m_value = (m_value & ~(0xFFu << shift)) | (channel(value) << shift);
    }

    std::uint32_t m_value = 0;
};

inline constexpr Color Color::red{0xFFFF0000u};
inline constexpr Color Color::green{0xFF00FF00u};
inline constexpr Color Color::blue{0xFF0000FFu};
inline constexpr Color Color::black{0xFF000000u};
inline constexpr Color Color::white{0xFFFFFFFFu};

} // namespace zeb::core
