#include "blocks/families/SwitchingController.h"
#include "blocks/frame/Library.h"

namespace {

using namespace blocks::frame;

// Hysteresis: "value" at or below the lower threshold switches the state
// variable "condition" off, at or above "upper" on (on wins where both hold);
// in between it keeps its value. "result" is "amplification" while on, its
// negation while off.
class TwoLevelController : public blocks::families::SwitchingController<float> {
public:
    using SwitchingController::SwitchingController;

    void step() override {
        const Levels levels = readLevels();
        if (levels.value <= levels.lowest())
            writeStateVariable("condition", Variant(false));
        if (levels.value >= levels.upper)
            writeStateVariable("condition", Variant(true));
        const bool on = readStateVariable("condition").toBool();
        writeOutput("result", Variant(on ? levels.amplification : -levels.amplification));
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Two-Level Controller/Hysteresis Loop",
              block<TwoLevelController>("PXR Two-Level Controller/Hysteresis Loop"))
