// Charts whose structure the board's one sequence of item functions cannot
// express, and conditions that cannot be written as C, end the generation
// with a message that says where; no call of a function that is not written
// is ever generated.

#include "ChartGeneratorSupport.h"
#include "orvogen/sfc/SFCSimple.h"
#include "util/Exception.h"

namespace {

using namespace chart_code_testing;

struct ChartRefusalCase {
    const char* title;
    const char* chart;
    const char* message;
};

class ChartRefusal : public ChartGeneratorFixture, public ::testing::WithParamInterface<ChartRefusalCase> {
protected:
    std::string refusal() {
        try {
            generate();
        } catch (const util::Exception& exception) {
            return exception.what();
        }
        return "no exception";
    }
};

TEST_P(ChartRefusal, EndsTheGenerationSayingWhere) {
    m_project->addGlobalVariable("limit", chart_testing::type("int16"));
    chart(GetParam().chart);
    parseGuards(m_chart->getRootItem());
    EXPECT_EQ(refusal(), GetParam().message);
}

const ChartRefusalCase chartRefusalCases[] = {
    {"ParallelBranches", "S T(true) P[A T(true)|B T(true)] T(true) E",
     "Code generation for SFCParallel items is currently not supported: the chart has parallel branches "
     "after SFC "
     "item \"S\"!"},
    {"ParallelBranchesInAnAlternativeBranch", "S A[T(true) X T(true) P[A|B] T(true) Y|T(false) Z]",
     "Code generation for SFCParallel items is currently not supported: the chart has parallel branches "
     "after SFC "
     "item \"X\"!"},
    {"ATransitionBeforeAlternativeBranches", "S T(true) A[T(true) X|T(false) Y]",
     "The main program is malformed: alternative construct follows transition \"true\" without a step between "
     "them in the top-level sequence."},
    {"TwoTransitionsInSuccession", "S T(true) T(false) E",
     "The main program is malformed: transition \"false\" follows transition \"true\" without a step between "
     "them in the top-level sequence."},
    {"ATransitionAfterTheJoinOfAlternativeBranches", "S A[T(true) X T(true)|T(false) Y T(true)] T(true) E",
     "The main program is malformed: transition \"true\" follows alternative construct without a step between "
     "them in the top-level sequence."},
    {"AlternativeBranchesAtTheStart", "A[T(true) X|T(false) Y] S",
     "Code generation needs a step before alternative branches: the alternative branches at the start of the "
     "chart follow nothing!"},
    {"AlternativeBranchesInSuccession", "S A[T(true) X|T(false) Y] A[T(true) Z|T(false) W]",
     "Two alternative branches in succession are not yet supported!"},
    {"ABranchNotOpenedByATransition", "S A[T(true) X|Y]",
     "The main program is malformed: step \"Y\" opens a branch that must open with a transition in branch 2 of "
     "the alternative construct after step \"S\" in the top-level sequence."},
    {"AFirstBranchNotOpenedByATransition", "S A[X|T(true) Y]",
     "The main program is malformed: step \"X\" opens a branch that must open with a transition in branch 1 of "
     "the alternative construct after step \"S\" in the top-level sequence."},
    {"AConditionThatIsNone", "S T(limit >) E",
     "Unable to parse Boolean expression of transition after SFC item \"S\"!"},
    {"AFirstBranchConditionThatIsNone", "S A[T(limit >) X|T(true) Y]",
     "Unable to parse Boolean expression of condition for alternative branch #1 after SFC item \"S\"!"},
    {"AFurtherBranchConditionThatIsNone", "S A[T(true) X|T(limit >) Y]",
     "Unable to parse Boolean expression of condition for alternative branch #2 after SDF model "
     "\"(unknown)\"!"},
    {"AConditionWithoutC", "S T(limit > 0) E",
     "Unable to write the condition \"limit > 0\" of the transition after SFC item \"S\" as C: Unable to "
     "replace "
     "expression \"limit\": no port is assigned to the global variable!"},
    {"ABranchConditionWithoutC", "S A[T(true) X|T(limit < 2) Y]",
     "Unable to write the condition \"limit < 2\" of the transition opening alternative branch #2 after SFC "
     "item "
     "\"S\" as C: Unable to replace expression \"limit\": no port is assigned to the global variable!"},
};

INSTANTIATE_TEST_SUITE_P(Charts, ChartRefusal, ::testing::ValuesIn(chartRefusalCases),
                         [](const auto& info) { return std::string(info.param.title); });

// Parallel branches are refused before any file is made, so no chart code
// that calls what was never written is left behind.
TEST_F(ChartGeneratorFixture, RefusesParallelBranchesWithoutWritingAFile) {
    chart("S T(true) P[A|B] T(true) E");
    EXPECT_THROW(generate(), util::Exception);
    EXPECT_FALSE(std::filesystem::exists(outputDirectory() / "sfc"));
}

TEST_F(ChartGeneratorFixture, RefusesAJumpToAnythingButAStepOrAJump) {
    chart("S T(true) J>S");
    const auto transition = m_chart->getRootItem()->getNext();
    static_cast<orvogen::sfc::SFCJump&>(*transition->getNext()).setJumpDestination(transition);
    try {
        generate();
        FAIL() << "no exception";
    } catch (const util::Exception& exception) {
        EXPECT_STREQ(exception.what(), "The main program is malformed: jump to transition \"true\" in the "
                                       "top-level sequence leads to no step of the chart.");
    }
}

// A chart the generator's own refusals let through is still checked as a
// whole before a file is written.
TEST_F(ChartGeneratorFixture, RefusesAMalformedChartWithoutWritingAFile) {
    chart("S T(true) J>S");
    const auto gone = orvogen::sfc::SFCSimple::create(m_chart.get(), util::XTime(10u));
    static_cast<orvogen::sfc::SFCSimple&>(*gone).setName(util::XmlString("Gone"));
    const auto jump = m_chart->getRootItem()->getNext()->getNext();
    static_cast<orvogen::sfc::SFCJump&>(*jump).setJumpDestination(gone);
    try {
        generate();
        FAIL() << "no exception";
    } catch (const util::Exception& exception) {
        EXPECT_STREQ(exception.what(), "The main program is malformed: jump to \"Gone\" in the top-level "
                                       "sequence leads to no step of the chart.");
    }
    EXPECT_FALSE(std::filesystem::exists(outputDirectory() / "sfc"));
}

// The board counts a step's time slice in microseconds in 32 bits, about
// 71.6 minutes at most: a longer one is refused, naming the step, where the
// board would wait only what is left of it above 2^32.
TEST_F(ChartGeneratorFixture, RefusesATimeSliceLongerThanTheBoardCounts) {
    chart("Init Long", {{"Long", program("Drive")}});
    const std::pair<double, const char*> cases[] = {{4294.967296, "4294.967296 s"}, {5000, "5000 s"}};
    for (const auto& [seconds, shown] : cases) {
        // Half a nanosecond more, as the chart reader adds, so the nanoseconds are exact.
        m_chart->findSFCSimple("Long")->setTimeSlice(util::XTime(seconds + 0.5e-9));
        std::string refusal = "no exception";
        try {
            generate();
        } catch (const util::Exception& exception) {
            refusal = exception.what();
        }
        EXPECT_EQ(refusal, std::string("The time slice of the step \"Long\" (") + shown +
                               ") is longer than the board can count: at most 4294.967295 s (about 71.6 "
                               "minutes).");
    }
}

} // namespace
