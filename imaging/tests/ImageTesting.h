#pragma once

// Helpers of the image library's tests: images from byte lists and random
// bytes, pixel access, and the lines written to the core log.

#include "zeb/core/Log.h"
#include "zeb/core/image/Image.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace imaging_testing {

using zeb::core::image::Format;
using zeb::core::image::Image;
using zeb::core::image::ImageInfo;

// An image whose rows are `bytes` in order, each width × channels bytes.
inline Image imageOf(int width, int height, Format format, const std::vector<int>& bytes) {
    Image image{ImageInfo(width, height, format)};
    const int rowBytes = width * image.info().bytesPerPixel();
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < rowBytes; ++i)
            image.data()[y * image.step() + i] = static_cast<unsigned char>(bytes.at(y * rowBytes + i));
    return image;
}

inline Image randomImage(int width, int height, Format format, unsigned seed) {
    Image image{ImageInfo(width, height, format)};
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < image.step(); ++i)
            image.data()[y * image.step() + i] = static_cast<unsigned char>(byte(generator));
    return image;
}

inline int sample(const Image& image, int x, int y, int channel = 0) {
    return image.constData()[y * image.step() + x * image.info().bytesPerPixel() + channel];
}

// Every sample of the image's pixels, row after row (no spare row bytes).
inline std::vector<int> samplesOf(const Image& image) {
    std::vector<int> samples;
    const int rowBytes = image.info().width * image.info().bytesPerPixel();
    for (int y = 0; y < image.info().height; ++y)
        for (int i = 0; i < rowBytes; ++i)
            samples.push_back(image.constData()[y * image.step() + i]);
    return samples;
}

// The lines written to the core log while it exists.
class LogLines {
public:
    LogLines() {
        zeb::core::Log::singleton().setReceiver([this](const std::string& line) { m_lines.push_back(line); });
    }
    ~LogLines() { zeb::core::Log::singleton().setReceiver({}); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

} // namespace imaging_testing
