#include "BlockProbes.h"
#include "DifferentialFixture.h"

#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace differential;

struct BlockType {
    const char* name;
    std::string unitId;
};

// Every binding of the block type's type templates, probed with the input
// rows of its probes, gives in generated code what it gives in the engine,
// period after period.
class BlockTypes : public Differential, public ::testing::WithParamInterface<BlockType> {};

// Three periods: state carried from one period into the next shows.
constexpr unsigned probePeriods = 3;

TEST_P(BlockTypes, GeneratedCodeComputesWhatTheEngineComputes) {
    for (const Probe& probe : probesOf(GetParam().unitId))
        expectSameValuesOfProbe(probe, probePeriods);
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
        {{unitId, {{"T", "int32"}}}, {"3", "4"}},
        {{unitId, {{"T", "uint64"}}}, {"18446744073709551615", "0"}},
        {{unitId, {{"T", "bool"}}}, {"false", "true"}},
        {{unitId, {{"T", "float"}}}, {"1", "1.0000002"}},
        {{unitId, {{"T", "float"}}}, {"nan", "nan"}},
        {{unitId, {{"T", "double"}}}, {"inf", "inf"}},
        {{unitId, {{"T", "double"}}}, {"0", "1e-6"}},
    };
    for (const ProbeRow& failure : failures)
        expectBothEndTheRun(probeGraph(Probe{{failure}}, {0}), probePeriods, "terminated");
}

// A called step function names its parameters after the connectors, and the
// Demultiplexer's input "default" is a C keyword: its code is probed expanded
// in place, where the generator puts it, until the generator escapes such
// names. Every row runs through the engine.
class ExpandedOnlyBlockTypes : public Differential {};

TEST_F(ExpandedOnlyBlockTypes, DemultiplexerComputesWhatTheEngineComputes) {
    for (const Probe& probe : probesOf("ZEB GmbH Demultiplexer")) {
        std::vector<std::size_t> rows(probe.rows.size());
        std::iota(rows.begin(), rows.end(), 0);
        expectSameValues(probeGraph(probe, rows), probePeriods, {StepForm::Expanded},
                         "probe of " + describeRow(probe, 0) + " and further rows");
        expectBoardCompiles();
    }
}

} // namespace
