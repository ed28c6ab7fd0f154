/*
 * Gives each test its own directory under the system's temporary one. A derived fixture that
 * overrides SetUp or TearDown must call these versions too, since the path is only set in SetUp
 * and all the helpers build on it.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

// A fresh directory per test, removed afterwards, with helpers to write files and
// to run the command-line tools the tests compare against.
class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            // Names of parameterised tests contain slashes, which would otherwise create nested
            // directories.
            if (c == '/') {
                c = '_';
            }
        }
        // The process id keeps test processes running at the same time apart.
        m_dir = std::filesystem::temp_directory_path() /
                ("plugupload_" + std::to_string(::getpid()) + "_" + name);
        // Clears what an aborted run with the same process id may have left.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }

    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path path(const std::string& name) const { return m_dir / name; }

    std::filesystem::path write(const std::string& name, const std::string& content) const {
        // The temporary stream is closed at the end of this statement, so the content is on file
        // before the path is returned.
        std::ofstream(path(name), std::ios::binary) << content;
        return path(name);
    }

    std::filesystem::path write(const std::string& name, const std::vector<unsigned char>& content) const {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()),
                   static_cast<std::streamsize>(content.size()));
        return path(name);
    }

    std::string read(const std::string& name) const {
        // A file that cannot be opened reads as an empty string.
        std::ifstream file(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // Runs a shell command in the scratch directory; fails the test when it does.
    void run(const std::string& command) const {
        const std::string line = "cd '" + m_dir.string() + "' && " + command;
        // A fatal assertion leaves only this function; the calling test goes on unless it checks
        // for the failure itself.
        ASSERT_EQ(std::system(line.c_str()), 0) << line;
    }

private:
    std::filesystem::path m_dir;
};
