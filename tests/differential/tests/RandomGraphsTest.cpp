#include "RandomGraphs.h"

#include "DifferentialFixture.h"

#include <string>

namespace {

using namespace differential;

// A seed's graph, with the step code expanded in place for even seeds and
// called for odd ones.
class RandomGraphs : public Differential, public ::testing::WithParamInterface<unsigned> {
protected:
    void expectSameValuesForSeed(bool multirate) {
        const RandomGraph drawn = randomGraph(GetParam(), multirate);
        expectSameValues(drawn.graph, drawn.periods,
                         {GetParam() % 2 == 0 ? StepForm::Expanded : StepForm::Called},
                         "random graph of seed " + std::to_string(GetParam()));
    }
};

using SingleRateGraphs = RandomGraphs;

TEST_P(SingleRateGraphs, GeneratedCodeComputesWhatTheEngineComputes) {
    expectSameValuesForSeed(false);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SingleRateGraphs, ::testing::Range(1u, 25u));

using MultirateGraphs = RandomGraphs;

TEST_P(MultirateGraphs, GeneratedCodeComputesWhatTheEngineComputes) {
    expectSameValuesForSeed(true);
}

// Generated code passes one token at a time through each port so far.
INSTANTIATE_TEST_SUITE_P(Seeds, MultirateGraphs, ::testing::Range(1u, 25u));

} // namespace
