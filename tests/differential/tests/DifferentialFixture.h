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

namespace orvogen::model {
class Project;
}
namespace util {
class XmlSerializer;
}

namespace differential {

// The project of a project file's text as the board runs it: the board's
// platform and tool chain, its subprogram "Main" the program. `what` names the
// graph in the error thrown when the text does not read.
std::shared_ptr<orvogen::model::Project> boardProjectOf(const std::string& text, const std::string& what);

class Differential : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // The engine's run of `periods` periods and that of the program
    // generated with the step code in each of `forms` agree (called code
    // under a name prefix), the program extended as `extension` says;
    // `context` is added to a failure's message.
    void expectSameValues(const Graph& graph, unsigned periods, const std::vector<StepForm>& forms,
                          const std::string& context = "", const HarnessExtension& extension = {});

    // What the program generated with the step code expanded in place
    // computes on the host board (an extension with the board's runtime),
    // where the engine cannot follow: a measured value, a register read.
    BufferTrace runOnHostBoard(const Graph& graph, unsigned periods, const HarnessExtension& board);

    // What expectSameValues generated compiles for the board as well.
    void expectBoardCompiles();

    // The rows of the probe that the engine runs through for `periods`
    // periods give the same values, in both forms of the step code, and
    // compile for the board. Rows on which the engine ends the run (as its
    // blocks do on input they refuse) are left out, listed in the test's
    // output and returned.
    std::vector<std::size_t> expectSameValuesOfProbe(const Probe& probe, unsigned periods);

    // The engine ends its run on the graph within `periods` periods, and so
    // does the program generated from it, in both forms of the step code,
    // with `message` among its words.
    void expectBothEndTheRun(const Graph& graph, unsigned periods, const std::string& message);

private:
    // The program generated from the project of `graph` with the step code
    // in each of `forms` computes the engine's trace.
    void expectGeneratedComputes(const std::shared_ptr<orvogen::model::Project>& project, const Graph& graph,
                                 const Trace& engine, const std::vector<StepForm>& forms,
                                 const HarnessExtension& extension = {});

    static std::filesystem::path outputDirectory();

    static std::unique_ptr<StepCodeForms> stepCode;
    // Keeps the XML library started from one project's text to the next:
    // with no serializer alive, each parse would start it and end it anew,
    // a good part of the cost of a small graph's engine run.
    static std::unique_ptr<util::XmlSerializer> xml;
};

} // namespace differential
