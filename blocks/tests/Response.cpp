#include "Response.h"

#include <algorithm>
#include <cmath>

namespace blocks::test {

std::vector<double> respond(const std::string& identifier, const std::vector<Value>& fixed,
                            const std::string& input, const std::vector<Sample>& samples,
                            const std::string& output) {
    std::vector<double> result;
    LoadedBlock block(identifier);
    if (!block.unit())
        return result;
    for (const Value& value : fixed)
        block.host().set(value);
    block.unit()->start();
    for (const Sample& sample : samples) {
        block.host().set(in(input, sample.value));
        block.clock().advance(sample.after);
        block.unit()->step();
        result.push_back(block.host().get(out(output)).toDouble());
    }
    return result;
}

testing::AssertionResult nearlyEqual(double expected, double actual) {
    if (std::fabs(actual - expected) <= 1e-5 * std::max(1.0, std::fabs(expected)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not " << expected;
}

} // namespace blocks::test
