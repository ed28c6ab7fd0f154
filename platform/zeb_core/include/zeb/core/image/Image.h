#pragma once

#include "zeb/core/Roi.h"
#include "zeb/core/image/ImageInfo.h"

#include <memory>

namespace zeb::core::image {

struct Overlays;

// An 8-bit image. Copies share the pixel buffer until one of them is written
// through data(); the region of interest and the overlays belong to each copy.
class Image {
public:
    // The null image: no pixels.
    Image() = default;
    // A new zero-filled pixel buffer of that geometry; null when width, height or
    // pixel size is not positive. Throws zeb::core::Exception when a row or the
    // buffer would exceed what an int addresses.
    explicit Image(const ImageInfo& info);

    bool isNull() const { return !m_pixels; }
    const ImageInfo& info() const { return m_info; }
    // Bytes from one row to the next (rows may end in spare bytes).
    int step() const { return m_step; }
    // The first pixel, writable: a buffer shared with other images is copied first.
    unsigned char* data();
    const unsigned char* constData() const { return m_pixels.get(); }

private:
    friend struct ImageAccess;

    ImageInfo m_info;
    int m_step = 0;
    std::shared_ptr<unsigned char[]> m_pixels;
    bool m_hasRoi = false;
    Roi m_roi;
    // Kept behind a pointer, shared between copies until one changes them, so
    // that copying an image copies no overlay and this header needs no container.
    std::shared_ptr<Overlays> m_overlays;
};

// The image's region of interest, clipped to the image, and, when `first` is
// given, its top-left pixel. Without a region the whole image at (0, 0).
Roi getRoi(const Image& image, const unsigned char** first = nullptr);
// Attaches a region of interest to this image (not to the copies sharing its pixels).
void setRoi(Image& image, const Roi& roi);

} // namespace zeb::core::image
