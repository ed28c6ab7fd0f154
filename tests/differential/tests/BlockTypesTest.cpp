#include "BlockProbes.h"
#include "DifferentialFixture.h"
#include "EngineTrace.h"

#include <string>
#include <vector>

namespace {

using namespace differential;

struct BlockType {
    const char* name;
    std::string unitId;
    // Long enough for every input's sequence to run through once (the
    // slowest changes every 4 periods); longer for blocks that sum or filter
    // over time.
    unsigned periods = 16;
};

// Every binding of the block type's type templates, probed with the input
// rows of its probes, gives in generated code what it gives in the engine,
// period after period.
class BlockTypes : public Differential, public ::testing::WithParamInterface<BlockType> {};

// The engine runs of a probe: one of the whole probe, which serves the
// comparison when the engine runs through it. Otherwise one of the rows left
// and the search: per group a run, and per refused row at most six more (two
// per halving of a group of eight) and three groups of fewer rows than eight
// (a group shrinks where it finds refused rows and grows back in steps).
unsigned engineRunsAtMost(std::size_t rows, std::size_t refused) {
    if (refused == 0)
        return 1;
    return static_cast<unsigned>(2 + (rows + 7) / 8 + 10 * refused);
}

TEST_P(BlockTypes, GeneratedCodeComputesWhatTheEngineComputes) {
    const Probe probe = probeOf(GetParam().unitId);
    const unsigned before = engineRuns();
    const std::vector<std::size_t> refused = expectSameValuesOfProbe(probe, GetParam().periods);
    EXPECT_LE(engineRuns() - before, engineRunsAtMost(probe.rows.size(), refused.size()));
}

// The block types with C code.
const std::vector<BlockType> blockTypes{
    {"Constant", units::constant},
    {"Addition", units::addition},
    {"Subtraction", units::subtraction},
    {"Multiplication", units::multiplication},
    {"Division", "ZEB GmbH Division"},
    {"Modulo", "ZEB GmbH Modulo"},
    {"Negation", "ZEB GmbH Negation"},
    {"AbsoluteValue", "ZEB GmbH Absolute Value"},
    {"Minimum", "ZEB GmbH Minimum"},
    {"Maximum", "ZEB GmbH Maximum"},
    {"TypeCast", units::typeCast},
    {"SimpleLinearTransformation", "PXR Simple Linear Transformation"},
    {"Sine", "ZEB GmbH Sine"},
    {"Cosine", "ZEB GmbH Cosine"},
    {"Tangent", "ZEB GmbH Tangent"},
    {"ArcSine", "ZEB GmbH Arc Sine"},
    {"ArcCosine", "ZEB GmbH Arc Cosine"},
    {"ArcTangent", "ZEB GmbH Arc Tangent"},
    {"ArcTangent2", "ZEB GmbH Arc Tangent 2"},
    {"Summation", "ZEB GmbH Summation"},
    {"CubicRationalFunction", "PXR Cubic Rational Function"},
    {"Multiplexer", units::multiplexer},
    // Bitwise and logic
    {"BitwiseAnd", "ZEB GmbH Bitwise And"},
    {"BitwiseOr", "ZEB GmbH Bitwise Or"},
    {"BitwiseExclusiveOr", "ZEB GmbH Bitwise Exclusive Or"},
    {"BitwiseNot", "ZEB GmbH Bitwise Not"},
    {"BitwiseShiftLeft", "ZEB GmbH Bitwise Shift Left"},
    {"BitwiseShiftRight", "ZEB GmbH Bitwise Shift Right"},
    {"BitwiseTest", "ZEB GmbH Bitwise Test"},
    {"Conjunction", "ZEB GmbH Conjunction"},
    {"Disjunction", "ZEB GmbH Disjunction"},
    {"ExclusiveOr", "ZEB GmbH Exclusive Or"},

    // Flip-flops, signals and level controllers.
    {"RSFlipFlop", "PXR RS Flip-Flop"},
    {"LeadingEdgeDrivenRS", "PXR Leading Edge Driven RS Flip-Flop"},
    {"LeadingEdgeDrivenD", "PXR Leading Edge Driven D Flip-Flop"},
    {"LeadingEdgeDrivenJK", "PXR Leading Edge Driven JK Flip-Flop"},
    {"LeadingEdgeDrivenT", "PXR Leading Edge Driven T Flip-Flop"},
    {"HoldElement", "ZEB GmbH Hold Element"},
    {"StepFunction", "ZEB GmbH Step Function"},
    {"RampSignal", "PXR Ramp Signal"},
    {"SawToothSignal", "PXR Saw Tooth Signal"},
    {"SoftwarePWMSignal", "PXR Software PWM Signal"},
    {"Timer", "ZEB GmbH Timer"},
    {"TwoLevelController", "PXR Two-Level Controller/Hysteresis Loop"},
    {"ThreeLevelController", "PXR Three-Level Controller"},
    {"ToleranceAlert", "PXR Tolerance Alert"},
    {"EdgeDetector", "PXR Edge Detector"},

    // Controllers, integrators and filters; those that sum over time run longer.
    {"DiscreteProportionalController", "PXR Discrete Proportional Controller"},
    {"DiscreteProportionalIntegralController", "PXR Discrete Proportional Integral Controller", 100},
    {"DiscreteProportionalDifferentialController", "PXR Discrete Proportional Differential Controller"},
    {"DiscretePIDController", "PXR Discrete PID Controller", 100},
    {"DiscretePIDControllerWithAntiWindUp", "PXR Discrete PID Controller with Anti-WindUp", 100},
    {"DeadZoneController", "PXR Dead Zone Controller"},
    {"RectangularIntegration", "PXR Rectangular Integration", 200},
    {"TrapezeIntegration", "PXR Trapeze Integration", 200},
    {"Differentiation", "PXR Differentiation"},
    {"Smoothen", "PXR Smoothen"},
    {"Average", "PXR Average"},
    {"DeltaT", "HNT DeltaT"},

    // Comparison, switching and limiting
    {"Equality", "ZEB GmbH Equality"},
    {"Inequality", "ZEB GmbH Inequality"},
    {"Greater", "ZEB GmbH Greater"},
    {"GreaterEqual", "ZEB GmbH Greater Equal"},
    {"Less", "ZEB GmbH Less"},
    {"LessEqual", "ZEB GmbH Less Equal"},
    {"SignalSwitch", "PXR Signal Switch"},
    {"TwoWaySignalSwitch", "ZEB GmbH Two Way Signal Switch"},
    {"LowerSignalLimiter", "PXR Lower Signal Limiter"},
    {"UpperSignalLimiter", "PXR Upper Signal Limiter"},
    {"FloatSplitter", "ZEB GmbH Float Splitter"},
    {"Assert", "ZEB GmbH Assert"},
    {"Demultiplexer", "ZEB GmbH Demultiplexer"},
};

INSTANTIATE_TEST_SUITE_P(Installed, BlockTypes, ::testing::ValuesIn(blockTypes),
                         [](const ::testing::TestParamInfo<BlockType>& info) { return info.param.name; });

// Where the engine ends its run on an assertion that fails, the generated
// program terminates: values that differ, the tolerance of a float reached,
// NaN and infinities, which equal nothing.
class AssertBlock : public Differential {};

TEST_F(AssertBlock, FailedAssertionTerminatesTheProgram) {
    const std::string unitId = "ZEB GmbH Assert";
    const std::vector<ProbeRow> failures{
        {{unitId, {{"T", "int32"}}}, {{"3"}, {"4"}}},
        {{unitId, {{"T", "uint64"}}}, {{"18446744073709551615"}, {"0"}}},
        {{unitId, {{"T", "bool"}}}, {{"false"}, {"true"}}},
        {{unitId, {{"T", "float"}}}, {{"1"}, {"1.0000002"}}},
        {{unitId, {{"T", "float"}}}, {{"nan"}, {"nan"}}},
        {{unitId, {{"T", "double"}}}, {{"inf"}, {"inf"}}},
        {{unitId, {{"T", "double"}}}, {{"0"}, {"1e-6"}}},
    };
    for (const ProbeRow& failure : failures)
        expectBothEndTheRun(probeGraph(Probe{{failure}}, {0}), 3, "terminated");
}

} // namespace
