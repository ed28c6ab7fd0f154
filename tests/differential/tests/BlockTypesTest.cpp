#include "BlockProbes.h"
#include "BlockTypeDirectories.h"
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
    unsigned periods;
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

// Every block type this test compares, from what the block types'
// directories declare (cmake/BlockTypes.cmake).
std::vector<BlockType> comparedBlockTypes() {
    std::vector<BlockType> compared;
    for (const block_types::BlockTypeDirectory& directory : block_types::directories)
        if (directory.comparison == block_types::Comparison::InBlockTypesTest)
            compared.push_back({directory.name, directory.unitId, directory.periods});
    return compared;
}

INSTANTIATE_TEST_SUITE_P(Installed, BlockTypes, ::testing::ValuesIn(comparedBlockTypes()),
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
