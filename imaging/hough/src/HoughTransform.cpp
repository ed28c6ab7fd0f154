/*
 * Runs the line search on a one-channel image's region and attaches the result as red overlay
 * lines. A transform sizes and, when needed, enlarges the shared work buffer, lets houghLines vote
 * and fill the shared line array, then turns each (rho, theta) into a drawable line. The settings
 * belong to the object, the buffers to the process, so one object's larger line count also serves
 * the others. Step sizes and a line count must be set before the first transform, since their
 * initial zeros are refused.
 */
#include "zeb/cv/HoughTransform.h"

#include "HoughAccumulator.h"
#include "zeb/core/Geometry.h"
#include "zeb/core/Log.h"
#include "zeb/core/image/Overlays.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <new>

namespace zeb::cv {

using zeb::core::image::Image;

namespace {

// The buffers every transform of the process shares; they only grow.
struct HoughBuffers {
    std::unique_ptr<unsigned char[]> work;
    std::size_t workBytes = 0;
    std::unique_ptr<hough::LinePolar[]> lines;
    int lineCapacity = 0;
};

HoughBuffers& houghBuffers() {
    static HoughBuffers buffers;
    return buffers;
}

// The old array is dropped without copying its lines, which is enough because houghLines writes
// the entries before transform reads them. A zero or negative count changes nothing here and is
// refused later by transform.
void growHoughLineArray(int count) {
    HoughBuffers& buffers = houghBuffers();
    if (count <= buffers.lineCapacity)
        return;
    buffers.lines = std::make_unique<hough::LinePolar[]>(static_cast<std::size_t>(count));
    buffers.lineCapacity = count;
}

Image refuseHough(const Image& image, const char* reason) {
    zeb::core::Log::singleton() << "zeb::cv::HoughtTransform::transform: " << reason << '\n';
    return image;
}

// The line through the foot point of (rho, theta), reaching 1000 pixels to
// either side of it.
zeb::core::Line overlayLineOf(const hough::LinePolar& found) {
    // The foot point is (rho cos, rho sin) and the line runs along (-sin, cos). With rho 50 and
    // theta 0 the ends are (50, 1000) and (50, -1000), a vertical line at column 50.
    const float c = std::cos(found.theta);
    const float s = std::sin(found.theta);
    const float x0 = found.rho * c;
    const float y0 = found.rho * s;
    const auto end = [](double x, double y) {
        return zeb::core::Point{static_cast<int>(x), static_cast<int>(y), zeb::core::Color::red};
    };
    return {end(double(x0) - 1000.0 * s, double(y0) + 1000.0 * c),
            end(double(x0) + 1000.0 * s, double(y0) - 1000.0 * c), zeb::core::Color::red};
}

} // namespace

void HoughTransform::setDelta(float rhoStep, float thetaStep) {
    m_settings.rhoStep = rhoStep;
    m_settings.thetaStep = thetaStep;
}

void HoughTransform::setThreshold(int threshold) {
    m_settings.threshold = threshold;
}

void HoughTransform::setMaxLineCount(int count) {
    m_settings.maxLineCount = count;
    growHoughLineArray(count);
}

Image HoughTransform::transform(const Image& image) const {
    if (image.info().channels != 1)
        return refuseHough(image, "only binary images accepted");
    const unsigned char* first = nullptr;
    const zeb::core::Roi roi = zeb::core::image::getRoi(image, &first);
    const Settings& settings = m_settings;

    std::size_t bytes = 0;
    if (!hough::houghLineBufferSize(roi.width, roi.height, settings.rhoStep, settings.thetaStep,
                                    settings.maxLineCount, &bytes))
        return refuseHough(image, "invalid arguments");
    HoughBuffers& buffers = houghBuffers();
    if (buffers.workBytes < bytes) {
        // The old buffer goes first so that both never exist together, and its size is zeroed so
        // that a failed allocation leaves a state from which the next transform tries again.
        buffers.work.reset();
        buffers.workBytes = 0;
        buffers.work.reset(new (std::nothrow) unsigned char[bytes]);
        if (!buffers.work)
            return refuseHough(image, "not enough memory");
        buffers.workBytes = bytes;
    }
    // After freeBuffer the line array is empty even for a transform whose line
    // count was set before: it is made again rather than written past.
    growHoughLineArray(settings.maxLineCount);

    int count = 0;
    const hough::FeatureRegion region{first, image.step(), roi.width, roi.height};
    if (!hough::houghLines(region, settings.rhoStep, settings.thetaStep, settings.threshold,
                           buffers.lines.get(), settings.maxLineCount, &count, buffers.work.get()))
        return refuseHough(image, "invalid arguments");

    Image result = image;
    for (int i = 0; i < count; ++i)
        zeb::core::image::addLine(result, overlayLineOf(buffers.lines[i]));
    return result;
}

void HoughTransform::freeBuffer() {
    // Sizes and pointers are cleared together: growth is decided by the sizes alone, so a stale
    // size would let a null buffer be used.
    HoughBuffers& buffers = houghBuffers();
    buffers.work.reset();
    buffers.workBytes = 0;
    buffers.lines.reset();
    buffers.lineCapacity = 0;
}

} // namespace zeb::cv
