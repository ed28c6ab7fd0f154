#include "blocks/families/SwitchingController.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// "result" is minus "amplification" at or below the lower threshold,
// "amplification" at or above "upper" (which wins where both hold), and 0 in
// between.
class ThreeLevelController : public blocks::families::SwitchingController<float> {
public:
    using SwitchingController::SwitchingController;

    void step() override {
        const Levels levels = readLevels();
        float result = 0.0f;
        if (levels.value <= levels.lowest())
            result = -levels.amplification;
        if (levels.value >= levels.upper)
            result = levels.amplification;
        writeOutput("result", Variant(result));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Three Level Controller", block<ThreeLevelController>("PXR Three-Level Controller"))
