#pragma once

// The colour space formulas of one pixel, in 8-bit components.

#include <algorithm>

namespace zeb::cv::formulas {

struct Pixel {
    unsigned char c0, c1, c2;
};

inline unsigned char roundedSample(float value) {
    return static_cast<unsigned char>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

// 0.299 R + 0.587 G + 0.114 B in 14-bit fixed point, rounded.
inline unsigned char grayOf(int r, int g, int b) {
    return static_cast<unsigned char>((r * 4899 + g * 9617 + b * 1868 + 8192) >> 14);
}

// Scale factors per byte n (0 for 0) in 16-bit fixed point, so that a pixel
// needs a multiplication where the formula divides.
struct ByteScales {
    int hue[256];        // (255 / 6) / n: hue sixths of a difference over a range of n
    int saturation[256]; // 255 / n
    constexpr ByteScales() : hue{}, saturation{} {
        for (int n = 1; n < 256; ++n) {
            hue[n] = static_cast<int>(255.0 / 6.0 * 65536.0 / n + 0.5);
            saturation[n] = static_cast<int>(255.0 * 65536.0 / n + 0.5);
        }
    }
};
inline constexpr ByteScales kByteScales{};

// The hue scaled to 0..255 from the largest component's sector (red from 0,
// green from 85, blue from 170), chosen without branches: neighbouring pixels
// of a noisy image rarely share a sector.
inline unsigned char hueOf(int r, int g, int b, int largest, int range) {
    const int difference = largest == r ? g - b : largest == g ? b - r : r - g;
    const int sector = largest == r ? 0 : largest == g ? 85 : 170;
    int hue = (sector << 16) + difference * kByteScales.hue[range];
    hue += hue < 0 ? 255 << 16 : 0;
    return static_cast<unsigned char>((hue + 32768) >> 16);
}

inline Pixel hsvOf(int r, int g, int b) {
    const int largest = std::max({r, g, b});
    const int range = largest - std::min({r, g, b});
    if (range == 0)
        return {0, 0, static_cast<unsigned char>(largest)};
    return {hueOf(r, g, b, largest, range),
            static_cast<unsigned char>((range * kByteScales.saturation[largest] + 32768) >> 16),
            static_cast<unsigned char>(largest)};
}

// In integers: the hue in 1/1530 turns gives the sector (0 to 5, and 6 for the
// full turn, which is 0 again) and the fraction within it in 1/255; the three
// levels are exact fractions of the value, rounded. Which level goes to which
// component comes from a table, not a branch per sector.
inline Pixel rgbOfHsv(int h, int s, int v) {
    const int sector = h * 6 / 255;
    const int fraction = h * 6 - sector * 255;
    const unsigned char levels[4] = {
        static_cast<unsigned char>(v),
        static_cast<unsigned char>((v * (65025 - s * fraction) + 32512) / 65025),
        static_cast<unsigned char>((v * (255 - s) + 127) / 255),
        static_cast<unsigned char>((v * (65025 - s * (255 - fraction)) + 32512) / 65025),
    };
    // Per sector, the levels (0 the value, 1 falling, 2 the lowest, 3 rising) of R, G and B.
    static constexpr unsigned char kSectorLevels[7][3] = {{0, 3, 2}, {1, 0, 2}, {2, 0, 3}, {2, 1, 0},
                                                          {3, 2, 0}, {0, 2, 1}, {0, 3, 2}};
    const unsigned char* order = kSectorLevels[sector];
    return {levels[order[0]], levels[order[1]], levels[order[2]]};
}

inline Pixel hlsOf(int r, int g, int b) {
    const int largest = std::max({r, g, b});
    const int smallest = std::min({r, g, b});
    const int sum = largest + smallest;
    const unsigned char lightness = roundedSample(float(sum) / 2.0f);
    const int range = largest - smallest;
    if (range == 0)
        return {0, lightness, 0};
    const float saturation = sum <= 255 ? float(range) / float(sum) : float(range) / float(510 - sum);
    return {hueOf(r, g, b, largest, range), lightness, roundedSample(saturation * 255.0f)};
}

// One component of HLS to RGB: hue in degrees, m1 and m2 the lower and upper level.
inline float hlsComponent(float m1, float m2, float hue) {
    if (hue >= 360.0f)
        hue -= 360.0f;
    if (hue < 0.0f)
        hue += 360.0f;
    if (hue < 60.0f)
        return m1 + (m2 - m1) * hue / 60.0f;
    if (hue < 180.0f)
        return m2;
    if (hue < 240.0f)
        return m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
    return m1;
}

inline Pixel rgbOfHls(int h, int l, int s) {
    if (s == 0)
        return {static_cast<unsigned char>(l), static_cast<unsigned char>(l), static_cast<unsigned char>(l)};
    const float lightness = float(l) / 255.0f;
    const float saturation = float(s) / 255.0f;
    const float m2 =
        lightness <= 0.5f ? lightness * (1.0f + saturation) : lightness + saturation - lightness * saturation;
    const float m1 = 2.0f * lightness - m2;
    const float hue = float(h) * (360.0f / 255.0f);
    return {roundedSample(255.0f * hlsComponent(m1, m2, hue + 120.0f)),
            roundedSample(255.0f * hlsComponent(m1, m2, hue)),
            roundedSample(255.0f * hlsComponent(m1, m2, hue - 120.0f))};
}

// Studio-range YCbCr of ITU-R BT.601.
inline Pixel yCbCrOf(int r, int g, int b) {
    return {roundedSample(0.257f * r + 0.504f * g + 0.098f * b + 16.0f),
            roundedSample(-0.148f * r - 0.291f * g + 0.439f * b + 128.0f),
            roundedSample(0.439f * r - 0.368f * g - 0.071f * b + 128.0f)};
}

inline Pixel rgbOfYCbCr(int y, int cb, int cr) {
    const float luma = 1.164f * float(y - 16);
    return {roundedSample(luma + 1.596f * float(cr - 128)),
            roundedSample(luma - 0.813f * float(cr - 128) - 0.392f * float(cb - 128)),
            roundedSample(luma + 2.017f * float(cb - 128))};
}

} // namespace zeb::cv::formulas
