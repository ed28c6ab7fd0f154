#pragma once

#include "testing/BuildTree.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace testing_support {

// The running test's own directory below the tests' output, in `area`:
// named after its suite and test, "/" of parameterized names made "_".
inline std::filesystem::path currentTestOutputDir(const std::string& area) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    return testOutputDir() / area / name;
}

// The whole content of a file; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

} // namespace testing_support
