#include "BlockProbes.h"
#include "DifferentialFixture.h"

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
};

INSTANTIATE_TEST_SUITE_P(Installed, BlockTypes, ::testing::ValuesIn(blockTypes),
                         [](const ::testing::TestParamInfo<BlockType>& info) { return info.param.name; });

} // namespace
