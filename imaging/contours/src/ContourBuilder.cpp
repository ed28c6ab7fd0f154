#include "zeb/cv/contour/ContourBuilder.h"

#include <array>

namespace zeb::cv::contour::processors {

namespace {

struct ChainStep {
    int dx;
    int dy;
};
// The moves of the chain-code directions 0 (east) to 7 (north-east), y down.
constexpr std::array<ChainStep, 8> kChainSteps{
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

} // namespace

void ContourBuilder::begin(const zeb::core::Point& start) {
    m_current = start;
    m_points.append(m_current);
}

void ContourBuilder::add(unsigned direction) {
    const ChainStep& step = kChainSteps[direction % 8];
    m_current.x += step.dx;
    m_current.y += step.dy;
    m_points.append(m_current);
}

} // namespace zeb::cv::contour::processors
