#pragma once

#include "zeb/core/image/Image.h"

namespace zeb::cv {

// Finds straight lines among the non-zero pixels of a one-channel image (an edge
// image, typically) and returns a copy of the image with each line found attached
// as a red overlay line, in the coordinates of the image's region of interest.
//
// The accumulator and the found lines live in buffers that all transforms of the
// process share and that only grow: transforms, setMaxLineCount and freeBuffer
// must not run in two threads at once.
class HoughTransform {
public:
    // The distance (rho) and angle (theta, radians) steps of the accumulator.
    void setDelta(float rhoStep, float thetaStep);
    // The fewest feature points on a line that is reported.
    void setThreshold(int threshold);
    // The most lines one transform reports; grows the shared line array when needed.
    void setMaxLineCount(int count);

    // A refused image (not one channel, bad settings, no memory) is returned
    // without overlays, with one line in the core log.
    zeb::core::image::Image transform(const zeb::core::image::Image& image) const;

    // Releases the shared buffers; the next transform allocates them again.
    static void freeBuffer();

private:
    struct Settings {
        float rhoStep = 0.0f;
        float thetaStep = 0.0f;
        int maxLineCount = 0;
        int threshold = 0;
    };
    Settings m_settings;
};

} // namespace zeb::cv
