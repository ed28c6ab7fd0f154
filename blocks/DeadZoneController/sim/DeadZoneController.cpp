#include "blocks/families/SwitchingController.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// "result" is 0 inside ["lower", "upper"] and "amplification" times the
// distance to the nearer edge outside it: positive below, negative above, in
// double precision. Below "lower" is tested first.
class DeadZoneController : public blocks::families::SwitchingController<double> {
public:
    using SwitchingController::SwitchingController;

    void step() override {
        const Levels levels = readLevels();
        double result = 0.0;
        if (levels.lower > levels.value)
            result = (levels.lower - levels.value) * levels.amplification;
        else if (levels.value > levels.upper)
            result = (levels.upper - levels.value) * levels.amplification;
        writeOutput("result", Variant(result));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Dead Zone Controller", block<DeadZoneController>("PXR Dead Zone Controller"))
