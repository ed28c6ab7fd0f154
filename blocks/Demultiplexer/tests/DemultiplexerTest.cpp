#include "Routing.h"

namespace blocks::test {
namespace {

const char* const demultiplexer = "ZEB GmbH Demultiplexer";

// A demultiplexer step with `in` "large" and "default" "text".
Case distribute(const std::string& title, const Variant& selection, const std::vector<Variant>& results) {
    return Case(title, demultiplexer)
        .given({in("select", selection), in("in", large), in("default", text)})
        .writes({out("out0", results[0]), out("out1", results[1]), out("out2", results[2]),
                 out("out3", results[3])});
}

const std::vector<Case> demultiplexerCases{
    distribute("demultiplexer sends the input to the selected output", 1, {text, large, text, text})
        .reads({in("select"), in("in"), in("default")}),
    distribute("demultiplexer first output", 0, {large, text, text, text}),
    distribute("demultiplexer last output", 3, {text, text, text, large}),
    distribute("demultiplexer beyond the last output writes the default everywhere", 4,
               {text, text, text, text}),
    distribute("demultiplexer far beyond writes the default everywhere", 7, {text, text, text, text}),
};

INSTANTIATE_TEST_SUITE_P(Demultiplexer, BlockCase, testing::ValuesIn(demultiplexerCases), caseName);

} // namespace
} // namespace blocks::test
