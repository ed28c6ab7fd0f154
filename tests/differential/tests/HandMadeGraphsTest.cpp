#include "DifferentialFixture.h"

namespace {

using namespace differential;

const std::vector<StepForm> bothForms{StepForm::Expanded, StepForm::Called};

// Each block's result feeds the next; unconnected inputs keep their values,
// hidden ones included.
TEST_F(Differential, ChainOfEveryBlockType) {
    const Graph graph{{constant("double", "2.5"),
                       {units::addition, {}, {{"summand2", "0.1"}, {"summand8", "-7"}}},
                       {units::subtraction, {}, {{"minuend1", "0.3"}, {"minuend8", "1"}}},
                       {units::multiplication, {}, {{"factor2", "-1.5"}}},
                       constant("double")},
                      {{0, 1, "summand1"}, {1, 2, "subtrahend"}, {2, 3, "factor1"}, {3, 4, "value"}}};
    expectSameValues(graph, 5, bothForms);
    expectBoardCompiles();
}

// A sum that feeds itself back, one period late, adds up 0.1 with every
// rounding of the double sum; a loop through two blocks approaches its
// fixed point x = 10 + x / 2.
TEST_F(Differential, FeedbackThroughADelayAccumulates) {
    const Graph graph{
        {constant("double", "0.1"),
         {units::addition, {}, {{"summand2", "0"}}},
         {units::addition, {}, {{"summand1", "0"}, {"summand2", "10"}}},
         {units::multiplication, {}, {{"factor2", "0.5"}}}},
        {{0, 1, "summand1"}, {1, 1, "summand2", 1, 1, 1}, {2, 3, "factor1"}, {3, 2, "summand1", 1, 1, 1}}};
    expectSameValues(graph, 40, bothForms);
}

// A delayed edge hands its consumer the input's own value first: a product
// that feeds itself back starts from 1 and doubles with alternating sign;
// from 0 it alternates between zeros of either sign, which a later division
// would tell apart.
TEST_F(Differential, DelayedEdgeHandsTheInputsOwnValueFirst) {
    for (const char* start : {"1", "0"}) {
        SCOPED_TRACE(start);
        const Graph graph{{{units::multiplication, {}, {{"factor1", start}, {"factor2", "-2"}}}},
                          {{0, 0, "factor1", 1, 1, 1}}};
        expectSameValues(graph, 10, bothForms);
    }
}

// One output feeds several blocks, and two inputs of one block.
TEST_F(Differential, OneOutputFeedsManyInputs) {
    const Graph graph{{constant("double", "-2.5"),
                       {units::addition},
                       {units::subtraction, {}, {{"minuend2", "0.25"}}},
                       {units::multiplication}},
                      {{0, 1, "summand1"},
                       {0, 1, "summand5"},
                       {0, 2, "subtrahend"},
                       {0, 2, "minuend8"},
                       {0, 3, "factor1"},
                       {0, 3, "factor2"}}};
    expectSameValues(graph, 3, bothForms);
}

// Products beyond the range of a double become infinite, their difference
// NaN, which every later sum keeps.
TEST_F(Differential, RealsOverflowToInfinityAndNaN) {
    const Graph graph{{constant("double", "1e300"),
                       {units::multiplication},
                       {units::subtraction, {}, {{"minuend2", "-1e300"}}},
                       {units::subtraction},
                       {units::addition, {}, {{"summand2", "1"}}}},
                      {{0, 1, "factor1"},
                       {0, 1, "factor2"},
                       {1, 2, "subtrahend"},
                       {1, 3, "subtrahend"},
                       {1, 3, "minuend1"},
                       {3, 4, "summand1"}}};
    expectSameValues(graph, 2, bothForms);
}

// A constant of every type with the extreme values of the type, handed on
// by a second constant: the C constants and buffers hold them exactly, and
// the code compiles for the board too.
TEST_F(Differential, ConstantsHoldTheExtremesOfEveryType) {
    const std::vector<std::pair<const char*, const char*>> extremes{{"int8", "-128"},
                                                                    {"uint8", "255"},
                                                                    {"int16", "-32768"},
                                                                    {"uint16", "65535"},
                                                                    {"int32", "-2147483648"},
                                                                    {"uint32", "4294967295"},
                                                                    {"int64", "-9223372036854775808"},
                                                                    {"int64", "9223372036854775807"},
                                                                    {"uint64", "18446744073709551615"},
                                                                    {"float", "3.4028235e38"},
                                                                    {"float", "1e-45"},
                                                                    {"double", "4.9e-324"},
                                                                    {"double", "-1.7976931348623157e308"},
                                                                    {"bool", "true"}};
    Graph graph;
    for (const auto& [type, value] : extremes) {
        graph.edges.push_back({graph.blocks.size(), graph.blocks.size() + 1, "value"});
        graph.blocks.push_back(constant(type, value));
        graph.blocks.push_back(constant(type));
    }
    expectSameValues(graph, 2, bothForms);
    expectBoardCompiles();
}

} // namespace
