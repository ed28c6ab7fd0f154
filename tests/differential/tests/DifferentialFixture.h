#pragma once

// The same project simulated by the engine and generated, built and run on
// the PC: after every period, every port buffer of the generated program must
// hold exactly what the engine holds in the output that feeds it.

#include "BlockProbes.h"
#include "DifferentialGraph.h"
#include "GeneratedTrace.h"
#include "StepCodeForms.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace differential {

class Differential : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // The engine's run of `periods` periods and that of the program
    // generated with the step code in each of `forms` agree (called code
    // under a name prefix), on the host board when one is given; `context`
    // is added to a failure's message.
    void expectSameValues(const Graph& graph, unsigned periods, const std::vector<StepForm>& forms,
                          const std::string& context = "", const HostBoard* board = nullptr);

    // What the program generated with the step code expanded in place
    // computes on the host board, where the engine cannot follow: a measured
    // value, a register read.
    BufferTrace runOnHostBoard(const Graph& graph, unsigned periods, const HostBoard& board);

    // What expectSameValues generated compiles for the board as well.
    void expectBoardCompiles();

    // The rows of the probe that the engine runs through for `periods`
    // periods give the same values, in both forms of the step code, and
    // compile for the board. Rows on which the engine ends the run (as its
    // blocks do on input they refuse) are left out and listed in the test's
    // output.
    void expectSameValuesOfProbe(const Probe& probe, unsigned periods);

private:
    static std::filesystem::path outputDirectory();

    static std::unique_ptr<StepCodeForms> stepCode;
};

} // namespace differential
