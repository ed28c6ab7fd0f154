#pragma once

#include "zeb/core/image/Image.h"
#include "zeb/core/image/Overlays.h"

namespace zeb::core::image {

// The parts of an image that the library's image functions keep up to date.
struct ImageAccess {
    static const Overlays* overlays(const Image& image) { return image.m_overlays.get(); }
    // The overlays of this image only, made or copied on first change.
    static Overlays& ownOverlays(Image& image);
    static bool hasRoi(const Image& image) { return image.m_hasRoi; }
    static const Roi& roi(const Image& image) { return image.m_roi; }
    static void setRoi(Image& image, const Roi& roi) {
        image.m_roi = roi;
        image.m_hasRoi = true;
    }
};

} // namespace zeb::core::image
