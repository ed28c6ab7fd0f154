#include "DifferentialFixture.h"

namespace {

using namespace differential;

Block constant(const std::string& type, const std::string& value) {
    return {BlockKind::Constant, type, {{"value", value}}};
}

// Each block's result feeds the next; unconnected inputs keep their values.
TEST_F(Differential, ChainOfEveryBlockType) {
    const Graph graph{{constant("double", "2.5"),
                       {BlockKind::Addition, "double", {{"summand2", "0.1"}, {"summand8", "-7"}}},
                       {BlockKind::Subtraction, "double", {{"minuend1", "0.3"}, {"minuend8", "1"}}},
                       {BlockKind::Multiplication, "double", {{"factor2", "-1.5"}}},
                       {BlockKind::Constant, "double"}},
                      {{0, 1, "summand1"}, {1, 2, "subtrahend"}, {2, 3, "factor1"}, {3, 4, "value"}}};
    expectSameValues(graph, 5);
}

} // namespace
