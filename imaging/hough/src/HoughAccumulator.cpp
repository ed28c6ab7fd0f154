#include "HoughAccumulator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace zeb::cv::hough {

namespace {

// The accumulator's shape for a region and its steps.
struct AccumulatorShape {
    std::int64_t thetaCount = 0;
    std::int64_t rhoCount = 0;
    std::int64_t rhoOffset = 0; // the cell of rho 0

    std::int64_t cells() const { return thetaCount * rhoCount; }
    // A cosine and a sine per theta (in double precision, so that a vote lands in
    // its cell even for the largest accumulators), then the votes.
    std::int64_t bytes() const {
        return thetaCount * 2 * std::int64_t{sizeof(double)} + cells() * std::int64_t{sizeof(std::int32_t)};
    }
};

bool isPositiveStep(float step) {
    return std::isfinite(step) && step > 0.0f;
}

// False when the steps are refused or the buffer would not fit an int, as the
// size of a work buffer never does.
bool houghShapeOf(int width, int height, float rhoStep, float thetaStep, AccumulatorShape* shape) {
    if (width < 0 || height < 0 || !isPositiveStep(rhoStep) || !isPositiveStep(thetaStep))
        return false;
    constexpr double kCellLimit = std::numeric_limits<int>::max() / sizeof(std::int32_t);
    // Angles that round to pi would only repeat theta 0 with rho negated.
    const double thetas = std::max(1.0, std::floor(std::numbers::pi / thetaStep + 0.5));
    const double diagonal = std::hypot(double(width), double(height));
    const double halfRhos = std::ceil(diagonal / rhoStep);
    if (thetas > kCellLimit || 2 * halfRhos + 1 > kCellLimit / thetas)
        return false;
    shape->thetaCount = static_cast<std::int64_t>(thetas);
    shape->rhoOffset = static_cast<std::int64_t>(halfRhos);
    shape->rhoCount = 2 * shape->rhoOffset + 1;
    return shape->bytes() <= std::numeric_limits<int>::max();
}

} // namespace

bool houghLineBufferSize(int width, int height, float rhoStep, float thetaStep, int maxLineCount,
                         std::size_t* bytes) {
    AccumulatorShape shape;
    if (maxLineCount <= 0 || !houghShapeOf(width, height, rhoStep, thetaStep, &shape))
        return false;
    *bytes = static_cast<std::size_t>(shape.bytes());
    return true;
}

bool houghLines(const FeatureRegion& region, float rhoStep, float thetaStep, int threshold, LinePolar* lines,
                int maxLineCount, int* lineCount, unsigned char* buffer) {
    AccumulatorShape shape;
    if (maxLineCount <= 0 || !houghShapeOf(region.width, region.height, rhoStep, thetaStep, &shape))
        return false;
    auto* cosines = reinterpret_cast<double*>(buffer);
    double* sines = cosines + shape.thetaCount;
    auto* votes = reinterpret_cast<std::int32_t*>(sines + shape.thetaCount);
    std::fill(votes, votes + shape.cells(), 0);
    for (std::int64_t t = 0; t < shape.thetaCount; ++t) {
        const double theta = double(t) * thetaStep;
        cosines[t] = std::cos(theta) / rhoStep;
        sines[t] = std::sin(theta) / rhoStep;
    }

    for (int y = 0; y < region.height; ++y) {
        const unsigned char* row = region.first + static_cast<std::ptrdiff_t>(y) * region.step;
        for (int x = 0; x < region.width; ++x) {
            if (!row[x])
                continue;
            // Shifted by the offset (and half a cell) the rho is never negative, so
            // truncation rounds it: much cheaper than a rounding call per vote.
            const double shift = double(shape.rhoOffset) + 0.5;
            std::int32_t* column = votes;
            for (std::int64_t t = 0; t < shape.thetaCount; ++t, column += shape.rhoCount)
                ++column[static_cast<std::int64_t>(x * cosines[t] + y * sines[t] + shift)];
        }
    }

    // A cell is a line when it has enough votes and none of its neighbours has
    // more (the ones before it in cell order: none as many), so a line's spread
    // of votes yields it once.
    struct Candidate {
        std::int32_t votes;
        std::int64_t cell;
    };
    std::vector<Candidate> candidates;
    // Theta wraps around: the row before theta 0 is the last one with rho negated.
    const auto voteAt = [&](std::int64_t t, std::int64_t r) {
        if (t < 0 || t >= shape.thetaCount) {
            t = (t + shape.thetaCount) % shape.thetaCount;
            r = shape.rhoCount - 1 - r;
        }
        if (r < 0 || r >= shape.rhoCount)
            return std::int32_t{-1};
        return votes[t * shape.rhoCount + r];
    };
    for (std::int64_t t = 0; t < shape.thetaCount; ++t) {
        for (std::int64_t r = 0; r < shape.rhoCount; ++r) {
            const std::int32_t v = votes[t * shape.rhoCount + r];
            if (v <= 0 || v < threshold)
                continue;
            if (v > voteAt(t, r - 1) && v >= voteAt(t, r + 1) && v > voteAt(t - 1, r) &&
                v >= voteAt(t + 1, r) && v > voteAt(t - 1, r - 1) && v > voteAt(t - 1, r + 1) &&
                v >= voteAt(t + 1, r - 1) && v >= voteAt(t + 1, r + 1))
                candidates.push_back({v, t * shape.rhoCount + r});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.votes > b.votes; });

    const auto count = std::min<std::size_t>(candidates.size(), static_cast<std::size_t>(maxLineCount));
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t t = candidates[i].cell / shape.rhoCount;
        const std::int64_t r = candidates[i].cell % shape.rhoCount;
        lines[i] = {static_cast<float>(double(r - shape.rhoOffset) * rhoStep),
                    static_cast<float>(double(t) * thetaStep)};
    }
    *lineCount = static_cast<int>(count);
    return true;
}

} // namespace zeb::cv::hough
