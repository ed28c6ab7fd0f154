#pragma once

// The same project simulated by the engine and generated, built and run on
// the PC: after every period, every port buffer of the generated program must
// hold exactly what the engine holds in the output that feeds it.

#include "DifferentialGraph.h"

#include <gtest/gtest.h>
#include <string>

namespace differential {

class Differential : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // Both runs of `periods` periods agree; `context` is added to a failure's
    // message (the seed of a random graph).
    void expectSameValues(const Graph& graph, unsigned periods, const std::string& prefix = "",
                          const std::string& context = "");
};

} // namespace differential
