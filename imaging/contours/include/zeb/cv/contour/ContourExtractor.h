#pragma once

#include "zeb/core/Containers.h"
#include "zeb/core/Geometry.h"
#include "zeb/cv/contour/ChainCodeExtractor.h"

namespace zeb::cv::contour {

enum ContourType { OuterContours = 0, InnerContours = 1, AllContours = 2 };

// Collects the borders of one kind from a Gray image.
class ContourExtractor : public ChainCodeExtractor {
public:
    // Appends each border of that kind to `contours`, in the order they are met
    // (another type value collects none). Throws zeb::cv::Exception, leaving
    // `contours` as it was, when the image is not Gray.
    void run(const zeb::core::image::Image& image,
             zeb::core::Vector<zeb::core::List<zeb::core::Point>>& contours, ContourType type);
};

} // namespace zeb::cv::contour
