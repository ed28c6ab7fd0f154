#include "Harness.h"

#include <cstdint>
#include <limits>

namespace blocks::test {
namespace {

const char* const edge = "PXR Edge Detector";

// One step of the edge detector over an input declared as `type`, which
// keeps the very signal it read.
Case detect(const std::string& title, const std::string& type, const Variant& signal, const Variant& old,
            const Variant& tolerance, bool up, bool down) {
    return Case(title, edge)
        .given({inProperty("signal_in", "type", type), in("signal_in", signal), state("old_signal", old),
                in("tolerance", tolerance)})
        .writes({out("signal_up", up), out("signal_down", down), state("old_signal", signal)});
}

const Variant low(false);
const Variant high(true);

const std::vector<Case> edgeDetectorCases{
    // The old value is kept as it was read: the very value, in its own type.
    Case("edge detector on a bool input", edge)
        .given({inProperty("signal_in", "type", "bool"), in("signal_in", high), state("old_signal", low)})
        .reads({inProperty("signal_in", "type"), in("signal_in"), state("old_signal")})
        .writes({out("signal_up", true), out("signal_down", false), state("old_signal", high)})
        .then()
        .writes({out("signal_up", false), out("signal_down", false), state("old_signal", high)})
        .then()
        .given({in("signal_in", low)})
        .writes({out("signal_up", false), out("signal_down", true), state("old_signal", low)}),
    detect("edge detector on a number rising beyond the tolerance", "float", 1.6f, 1.0f, 0.5, true, false)
        .reads({inProperty("signal_in", "type"), in("signal_in"), state("old_signal"), in("tolerance")}),
    detect("edge detector on a number falling beyond the tolerance", "double", 0.4, 1.0, 0.5, false, true),
    detect("edge detector: a rise of exactly the tolerance is none", "int32", 3, 2, 1, false, false),
    detect("edge detector: a fall of exactly the tolerance is none", "int32", 1, 2, 1, false, false),
    detect("edge detector within the tolerance", "float", 1.5f, 1.0f, 0.6f, false, false),
    detect("edge detector with a negative tolerance sees every change", "uint8", std::uint8_t{6},
           std::uint8_t{5}, -1, true, false),
    detect("edge detector with a negative tolerance and no change", "uint8", std::uint8_t{5}, std::uint8_t{5},
           -1, false, false),
    detect("edge detector with a NaN sees no edge", "double", std::numeric_limits<double>::quiet_NaN(), 1.0,
           0, false, false),
    detect("edge detector takes an unknown type as a number", "", "level", false, 0, false, false),
    detect("edge detector type names are case sensitive", "Bool", true, false, 0.5, true, false),
    Case("edge detector starts from what the old signal holds", edge)
        .given({inProperty("signal_in", "type", "bool"), in("signal_in", high)})
        .writes({out("signal_up", true), out("signal_down", false), state("old_signal", high)}),
};

INSTANTIATE_TEST_SUITE_P(EdgeDetector, BlockCase, testing::ValuesIn(edgeDetectorCases), caseName);

} // namespace
} // namespace blocks::test
