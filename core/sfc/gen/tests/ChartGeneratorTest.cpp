#include "ChartGeneratorSupport.h"
#include "orvoutil/gen/c/CInclude.h"

namespace {

using namespace chart_code_testing;
using orvogen::gen::ServiceLevel;

// The chart of the example: step Init runs the program for 10 ms until its
// output "ready" holds, then the jump leads back to Init. The chart keeps
// the include of its header.
TEST_F(ChartGeneratorFixture, WritesTheExampleChartAsTheBoardRunsIt) {
    const auto step1 = program("Step1");
    output(step1, "ready", "bool");
    chart("Init T(ready) J>Init", {{"Init", step1}});
    parseGuards(m_chart->getRootItem());

    const ChartFiles files = generate();
    EXPECT_EQ(files.header, golden("example/sfc.h"));
    EXPECT_EQ(files.source, golden("example/sfc.c"));
    expectCompiles(files);
    ASSERT_EQ(std::distance(m_chart->getIncludesBegin(), m_chart->getIncludesEnd()), 1);
    EXPECT_EQ((***m_chart->getIncludesBegin()).filename(), std::filesystem::path("sfc/sfc.h"));
}

// Two programs, alternative branches, jumps and steps without program; the
// debug markers only at service level debug.
class AlternativeChart : public ChartGeneratorFixture, public ::testing::WithParamInterface<ServiceLevel> {
protected:
    void SetUp() override {
        ChartGeneratorFixture::SetUp();
        m_session = session(GetParam(), "");
        const auto init = program("Init");
        output(init, "ready", "bool");
        const auto drive = program("Drive");
        output(drive, "distance", "int64");
        output(drive, "done", "bool");
        chart("Init T(ready) Run A[T(distance > 2,5) Fast T(true) J>Init|T(done && distance < 0) Idle J>Run]",
              {{"Init", init}, {"Run", drive}});
        m_chart->findSFCSimple("Run")->setTimeSlice(util::XTime(2.5));
        parseGuards(m_chart->getRootItem());
    }
};

TEST_P(AlternativeChart, MatchesItsGoldenFilesAndCompiles) {
    const ChartFiles files = generate();
    const std::string level = GetParam() == ServiceLevel::debug ? "debug" : "none";
    EXPECT_EQ(files.header, golden("alternative/sfc.h"));
    EXPECT_EQ(files.source, golden("alternative/sfc_" + level + ".c"));
    expectCompiles(files);
}

INSTANTIATE_TEST_SUITE_P(ServiceLevels, AlternativeChart,
                         ::testing::Values(ServiceLevel::none, ServiceLevel::service, ServiceLevel::debug),
                         [](const auto& info) { return std::to_string(static_cast<unsigned>(info.param)); });

// The prefix begins both file names and every C name the chart's code
// writes or calls, the headers it includes among them.
TEST_F(ChartGeneratorFixture, PutsThePrefixInFrontOfEveryNameAndFile) {
    m_session = session(ServiceLevel::none, "p_");
    const auto drive = program("Drive");
    output(drive, "ready", "bool");
    chart("Go T(ready) J>Go", {{"Go", drive}});
    parseGuards(m_chart->getRootItem());

    const ChartFiles files = generate();
    for (const char* name :
         {"#include \"sdf/p_global.h\"\n#include \"sdf/sdfmodel_drive/p_sdf.h\"\n#include \"vn/stdtypes.h\"\n"
          "#include \"sfc/p_sfc.h\"\n",
          "p_sfc_step (vn_sfc_itemCallback_t current) {", "p_start_sdfmodel_drive(10000);",
          "p_step_sdfmodel_drive();", "p_stop_sdfmodel_drive();", "if (p_port_1) {",
          "return (vn_sfc_itemCallback_t)&p_start_sfcitem_jump;", "return p_start_sfcitem_simple_go();"})
        EXPECT_NE(files.source.find(name), std::string::npos) << name;
    EXPECT_NE(files.header.find("#ifndef _SFC_P_SFC_H_"), std::string::npos);
    EXPECT_NE(files.header.find("void p_stop_sfcitem_simple_go (void);"), std::string::npos);
    expectCompiles(files);
}

struct DeadlineCase {
    const char* title;
    std::uint64_t microseconds;
    const char* text;
};

// The start function's comment shows the time slice in its largest whole
// unit; the subprogram is given it in microseconds.
class Deadline : public ChartGeneratorFixture, public ::testing::WithParamInterface<DeadlineCase> {};

TEST_P(Deadline, IsShownInWholeUnitsAndPassedInMicroseconds) {
    const auto drive = program("Drive");
    chart("Go", {{"Go", drive}});
    // Half a nanosecond more, as the chart reader adds, so the nanoseconds are exact.
    m_chart->findSFCSimple("Go")->setTimeSlice(
        util::XTime(static_cast<double>(GetParam().microseconds) / 1e6 + 0.5e-9));
    const std::string expected = std::string("\t/* Call the SDF's initialization procedure (deadline ") +
                                 GetParam().text + ") */\n\tstart_sdfmodel_drive(" +
                                 std::to_string(GetParam().microseconds) + ");\n";
    EXPECT_NE(generate().source.find(expected), std::string::npos) << expected;
}

const DeadlineCase deadlineCases[] = {
    {"Microseconds", 900, "900us"},
    {"JustBelowAMillisecond", 999, "999us"},
    {"AMillisecond", 1000, "1ms"},
    {"MillisecondsCutDown", 1500, "1ms"},
    {"JustBelowASecond", 999999, "999ms"},
    {"ASecond", 1000000, "1s"},
    {"SecondsCutDown", 2500000, "2s"},
    // The longest the board counts: 2^32 - 1 microseconds.
    {"TheLongestTheBoardCounts", 4294967295u, "4294s"},
};

INSTANTIATE_TEST_SUITE_P(TimeSlices, Deadline, ::testing::ValuesIn(deadlineCases),
                         [](const auto& info) { return std::string(info.param.title); });

// Without a step on the chart's top level nothing can start: the header is
// written, the source is not, and the reason is logged.
TEST_F(ChartGeneratorFixture, WritesNoSourceForAChartWithoutInitialStep) {
    m_chart->setRootItem(transition("true"));
    const testing_support::CapturedLog log;
    const ChartFiles files = generate();
    EXPECT_EQ(log.complaints(), std::vector<std::string>{"Error: Unable to determine initial SFC state!"});
    EXPECT_NE(files.header.find("vn_sfc_itemCallback_t sfc_step (vn_sfc_itemCallback_t current);"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(files.directory / "sfc/sfc.c"));
}

// A jump without destination ends the board program.
TEST_F(ChartGeneratorFixture, AJumpWithoutDestinationTerminates) {
    chart("Go T(true) J>Go");
    static_cast<orvogen::sfc::SFCJump&>(*m_chart->getRootItem()->getNext()->getNext())
        .setJumpDestination(nullptr);
    EXPECT_NE(generate().source.find("vn_sfc_itemCallback_t start_sfcitem_jump (void) {\n"
                                     "\t/* Terminate the application */\n\treturn 0;\n}\n"),
              std::string::npos);
}

} // namespace
