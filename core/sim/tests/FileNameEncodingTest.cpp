/*
 * Loads a directory tree holding three copies of one valid debugger description, two of them under
 * paths with the lone byte 0xE9, which is not valid UTF-8. The copy with the plain name must
 * register, and each of the other two must leave one logged error that shows the byte as an
 * escape. The registry is a process-wide singleton, so the test calls its init both before and
 * after the load.
 */
#include "DebuggerTestSupport.h"
#include "orvogen/sim/DebuggerRegistry.h"
#include "testing/CapturedLog.h"
#include "testing/Utf8FileNames.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace debugger_testing;
using orvogen::sim::DebuggerRegistry;

// The test description, served by its own copy of the test debugger library.
std::string testDescription(const std::string& library) {
    std::ifstream original(testData() / "debuggers/test-debugger.xml");
    std::string description((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
    const std::string named = "plugin:library=\"orvogen_sim_test_debugger\"";
    // The text must occur in the XML file: if find returned npos, replace would throw
    // std::out_of_range.
    description.replace(description.find(named), named.size(), "plugin:library=\"" + library + "\"");
    return description;
}

// Linux file names are arbitrary bytes: a description whose path is not valid
// UTF-8 is reported and skipped, and the others load.
TEST(DebuggerFileNameEncoding, ADescriptionNamedInAnotherEncodingIsSkipped) {
    useInstalledSchemas();
    const util::XmlSerializer running;
    const testing_support::Utf8Transcoder utf8;
    DebuggerRegistry& registry = DebuggerRegistry::singleton();
    registry.init();
    const SearchDirectory search;
    placeTestDebugger(search.path(), "encoding_probe");
    const TemporaryDirectory tree;
    const std::string description = testDescription("encoding_probe");
    // A hex escape swallows every hex digit after it, so it matters that '.' and '/' follow \xe9
    // here; a letter such as 'a' would become part of the escape.
    tree.file("caf\xe9.xml", description);
    tree.file("d\xe9/vesk.xml", description);
    tree.file("vesk.xml", description);

    const testing_support::CapturedLog log;
    DebuggerRegistry::loadDebuggers(tree.path());
    const bool registered = registry.getDebugger(util::XmlString("modbus-vesk")) != nullptr;
    registry.init();

    EXPECT_TRUE(registered);
    std::vector<std::string> complaints = log.complaints();
    // Sorting makes the comparison independent of the order in which the directory is walked;
    // "caf" sorts before "d".
    std::sort(complaints.begin(), complaints.end());
    const auto refused = [&tree](const std::string& file, const std::string& written) {
        return "Error: Error loading debugger: " +
               testing_support::loadFailureOfName(tree.path() / file, tree.path() / written);
    };
    EXPECT_EQ(complaints, (std::vector<std::string>{refused("caf\xe9.xml", "caf\\xE9.xml"),
                                                    refused("d\xe9/vesk.xml", "d\\xE9/vesk.xml")}));
}

} // namespace
