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
            "#include <stdio.h>\n#include \"vn/stdtypes.h\"\n#include \"vn/timer/alarm_inst.h\"\n"
            "#include \"vn/timer/syncedexec.h\"\n#include \"sfc/sfc.h\"\n\nint16_t port_1;\n\n";
        for (const char* program : {"count", "done"})
            text += std::string("void start_sdfmodel_") + program + " (uint32_t mu) { printf(\"start " +
                    program + " %lu\\n\", (unsigned long)mu); }\nvoid step_sdfmodel_" + program +
                    " (void) { " + (std::string(program) == "count" ? "++port_1; " : "") + "printf(\"step " +
                    program + "\\n\"); }\nvoid stop_sdfmodel_" + program + " (void) { printf(\"stop " +
                    program + "\\n\"); }\n";
        if (debug)
            text += "void vn_debug_enterState (unsigned int state) { printf(\"enter %u\\n\", state); }\n"
                    "void vn_debug_leaveState (void) { printf(\"leave\\n\"); }\n";
        // The period the chart sets and gives back itself, for a step it
        // leaves running.
        text += "vn_alarm_t vn_alarm0;\nvn_syncedExec_handle_t syncedExec_handle;\n"
                "int8_t vn_syncedExec_init (vn_syncedExec_handle_t *handle, vn_alarm_t *alarm, uint32_t "
                "period, uint8_t *slot) { (void)handle; (void)alarm; *slot = 0; printf(\"period %lu\\n\", "
                "(unsigned long)period); return 0; }\n"
                "int8_t vn_syncedExec_done (vn_syncedExec_handle_t *handle) { (void)handle; "
                "puts(\"release\"); return 0; }\n";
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

// A step that no transition leaves goes on running while the chart goes on
// with the next item, as the chart interpreter keeps it active: Done is
// started once, runs on with its own period each time the jump comes back
// to it, and is stopped only when the chart ends. Each of its periods shows
// it to the debugger on its own and gives its period back for the next
// item's.
TEST_F(ChartBehaviour, AStepFollowedByAStepRunsOnUntilTheChartEnds) {
    m_session = session(orvogen::gen::ServiceLevel::debug, "");
    const auto count = program("Count");
    output(count, "count", "int16");
    chart("Done Count A[T(count >= 2) Finish|T(true) J>Done]", {{"Count", count}, {"Done", program("Done")}});
    parseGuards(m_chart->getRootItem());

    const std::string first = "enter 1\nstart done 10000\nstep done\nleave\nrelease\n";
    const std::string again = "enter 1\nperiod 10000\nstep done\nleave\nrelease\n";
    const std::string round = "enter 2\nstart count 10000\nstep count\nstop count\nleave\n";
    EXPECT_EQ(run(), first + round + again + round + "stop done\nend\n");
    // Cut short after the first round, the step left running is stopped.
    EXPECT_EQ(run(2), first + round + "stop done\ncut\n");
}

} // namespace
