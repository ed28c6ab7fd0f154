// The generated state machine linked with stand-ins of the programs and run
// on the host: the order in which it starts, steps and stops the programs is
// the order in which the chart interpreter does.

#include "ChartGeneratorSupport.h"

namespace {

using namespace chart_code_testing;

class ChartBehaviour : public ChartGeneratorFixture {
protected:
    // The programs' functions print what they are asked to do; the program
    // "Count" counts its periods on its output.
    static std::string standIns(bool debug, int maximumCalls) {
        std::string text =
            "#include <stdio.h>\n#include \"vn/stdtypes.h\"\n#include \"sfc/sfc.h\"\n\nint16_t port_1;\n\n";
        for (const char* program : {"count", "done"})
            text += std::string("void start_sdfmodel_") + program + " (uint32_t mu) { printf(\"start " +
                    program + " %lu\\n\", (unsigned long)mu); }\nvoid step_sdfmodel_" + program +
                    " (void) { " + (std::string(program) == "count" ? "++port_1; " : "") + "printf(\"step " +
                    program + "\\n\"); }\nvoid stop_sdfmodel_" + program + " (void) { printf(\"stop " +
                    program + "\\n\"); }\n";
        if (debug)
            text += "void vn_debug_enterState (unsigned int state) { printf(\"enter %u\\n\", state); }\n"
                    "void vn_debug_leaveState (void) { printf(\"leave\\n\"); }\n";
        // As the board's skeleton: sfc_step until it gives 0, or until the
        // debugger's terminate after `maximumCalls`, which stops what runs.
        return text +
               "\nint main (void) {\n\tvn_sfc_itemCallback_t next = 0;\n\tint calls;\n\n"
               "\tfor (calls = 0; calls < " +
               std::to_string(maximumCalls) +
               "; ++calls) {\n\t\tnext = sfc_step(next);\n"
               "\t\tif (!next) {\n\t\t\tputs(\"end\");\n\t\t\treturn 0;\n\t\t}\n\t}\n"
               "\tsfc_stop(next);\n\tputs(\"cut\");\n\treturn 0;\n}\n";
    }

    // What the chart's program prints.
    std::string run(int maximumCalls = 40) {
        const ChartFiles files = generate();
        writeProgramHeaders(files.directory);
        writeFile(files.directory / "standins.c", standIns(m_session->isServiceLevelDebug(), maximumCalls));
        const auto built = testing_support::compileC(
            "gcc", {files.directory / "sfc/sfc.c", files.directory / "standins.c"}, files.directory / "chart",
            {"-I", files.directory.string(), "-I", firmwareIncludes().string()});
        EXPECT_TRUE(built.finished && built.exitCode == 0) << built.errors;
        const auto ran = testing_support::runProcess((files.directory / "chart").string(), {});
        EXPECT_TRUE(ran.finished && ran.exitCode == 0) << ran.errors;
        return ran.output;
    }
};

// Count runs until its output is 2, then Pause, which no transition leaves,
// runs once and the jump starts Count again; at 4 Finish runs once and, as the
// chart ends there, stops again and ends the program. The debug markers
// enclose every start and stop of a step that runs a program.
TEST_F(ChartBehaviour, RunsStepsThatNoTransitionLeavesOnceAndGoesOn) {
    m_session = session(orvogen::gen::ServiceLevel::debug, "");
    const auto count = program("Count");
    output(count, "count", "int16");
    chart("Count A[T(count >= 4) Finish|T(count == 2) Pause J>Count]",
          {{"Count", count}, {"Finish", program("Done")}});
    parseGuards(m_chart->getRootItem());

    EXPECT_EQ(run(), "enter 1\nstart count 10000\nstep count\nstep count\nstop count\nleave\n"
                     "enter 1\nstart count 10000\nstep count\nstep count\nstop count\nleave\n"
                     "enter 2\nstart done 10000\nstep done\nstop done\nleave\nend\n");
}

// A program cut short stops the step that runs, once: after one call Count
// runs; after two its transition has stopped it and Pause is yet to start.
TEST_F(ChartBehaviour, StopDispatcherStopsTheStepThatRunsAndNothingElse) {
    m_session = session(orvogen::gen::ServiceLevel::debug, "");
    const auto count = program("Count");
    output(count, "count", "int16");
    chart("Count A[T(count >= 4) Finish|T(count == 2) Pause J>Count]",
          {{"Count", count}, {"Finish", program("Done")}});
    parseGuards(m_chart->getRootItem());

    EXPECT_EQ(run(1), "enter 1\nstart count 10000\nstep count\nstop count\nleave\ncut\n");
    EXPECT_EQ(run(2), "enter 1\nstart count 10000\nstep count\nstep count\nstop count\nleave\ncut\n");
}

} // namespace
