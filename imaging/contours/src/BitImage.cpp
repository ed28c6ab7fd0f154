/*
 * Sizes and zeroes the packed words behind the image.
 */
#include "zeb/cv/contour/BitImage.h"

#include <algorithm>

namespace zeb::cv::contour {

void BitImage::resize(int width, int height) {
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    // Rounds up to whole words: 50 pixels take 81 / 32 = 2.
    m_words.assign((pixelCount() + 31) / 32, 0);
}

void BitImage::clear() {
    std::fill(m_words.begin(), m_words.end(), 0);
}

} // namespace zeb::cv::contour
