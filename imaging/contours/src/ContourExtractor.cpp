/*
 * Runs the extractor over a whole image, keeping the points of the wanted borders and passing over
 * the rest.
 */
#include "zeb/cv/contour/ContourExtractor.h"

#include "zeb/core/image/Image.h"
#include "zeb/cv/Exception.h"

namespace zeb::cv::contour {

namespace {

bool isWantedContour(ContourType type, bool inner) {
    switch (type) {
    case AllContours:
        return true;
    case InnerContours:
        return inner;
    case OuterContours:
        return !inner;
    }
    return false;
}

} // namespace

void ContourExtractor::run(const zeb::core::image::Image& image,
                           zeb::core::Vector<zeb::core::List<zeb::core::Point>>& contours, ContourType type) {
    // Checked before begin(), so a refused image changes neither the extractor nor the result.
    if (image.info().format != zeb::core::image::Format::Gray)
        throw Exception("Wrong image format, grayscale image expected.");
    begin(image);
    while (hasNext()) {
        if (isWantedContour(type, isInnerContour())) {
            zeb::core::List<zeb::core::Point> contour;
            nextContour(contour);
            contours.append(contour);
        } else {
            // An unwanted border must be traced too: only tracing moves the scan on, and the loop
            // would not end without it.
            nextContour();
        }
    }
    end();
}

} // namespace zeb::cv::contour
