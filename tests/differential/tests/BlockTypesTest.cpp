#include "BlockProbes.h"
#include "DifferentialFixture.h"

#include <string>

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
    for (const Probe& probe : probesOf(GetParam().unitId)) {
        std::vector<std::size_t> refused;
        expectSameValuesOfProbe(probe, probePeriods, refused);
    }
}

INSTANTIATE_TEST_SUITE_P(Installed, BlockTypes,
                         ::testing::Values(BlockType{"Constant", units::constant},
                                           BlockType{"Addition", units::addition},
                                           BlockType{"Subtraction", units::subtraction},
                                           BlockType{"Multiplication", units::multiplication}),
                         [](const ::testing::TestParamInfo<BlockType>& info) { return info.param.name; });

} // namespace
