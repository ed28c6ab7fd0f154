#include "Picture.h"

#include <gtest/gtest.h>

namespace blocks::test {

namespace {

constexpr int width = 64;
constexpr int height = 48;
constexpr std::size_t frameBytes = 384;

} // namespace

Picture pictureOf(const zeb::core::memory::ByteArray& frame) {
    if (frame.size() < frameBytes) {
        ADD_FAILURE() << "a frame of " << frame.size() << " bytes";
        return dark();
    }
    Picture picture = dark();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (frame.constData()[(y / 8) * width + x] >> (y % 8) & 1)
                picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
    return picture;
}

zeb::core::memory::ByteArray frameOf(const Picture& picture) {
    zeb::core::memory::ByteArray frame(frameBytes, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
                frame.data()[(y / 8) * width + x] |= static_cast<std::uint8_t>(1 << (y % 8));
    return frame;
}

Picture dark() {
    return Picture(height, std::string(width, '.'));
}

Picture lit() {
    return Picture(height, std::string(width, '#'));
}

Picture with(Picture picture, int x, int y, const std::vector<std::string>& drawing) {
    for (std::size_t row = 0; row < drawing.size(); ++row)
        for (std::size_t column = 0; column < drawing[row].size(); ++column) {
            const int px = x + static_cast<int>(column);
            const int py = y + static_cast<int>(row);
            if (px >= 0 && px < width && py >= 0 && py < height)
                picture[static_cast<std::size_t>(py)][static_cast<std::size_t>(px)] = drawing[row][column];
        }
    return picture;
}

Picture drawnAt(int x, int y, const std::vector<std::string>& drawing) {
    return with(dark(), x, y, drawing);
}

} // namespace blocks::test
