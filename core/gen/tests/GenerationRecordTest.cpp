// The record of what generation wrote into a directory, read from and
// written to the real file system: what it removes, and what it never
// touches, whatever the record's file says.

#include "orvogen/gen/GenerationRecord.h"

#include "testing/TemporaryDirectory.h"
#include "testing/TestOutput.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using orvogen::gen::GenerationRecord;
namespace fs = std::filesystem;

class GenerationRecordTest : public ::testing::Test {
protected:
    fs::path output() const { return m_temporary.path() / "out"; }
    void writeRecord(const std::string& lines) const {
        m_temporary.file(fs::path("out") / GenerationRecord::fileName, lines);
    }
    bool removeAll() const {
        std::error_code error;
        const bool removed = GenerationRecord::read(output()).removeFrom(output(), error);
        EXPECT_EQ(removed, !error) << error.message();
        return removed;
    }

    testing_support::TemporaryDirectory m_temporary;
};

TEST_F(GenerationRecordTest, RemovesRecordedFilesTreesAndTheFoldersLeftEmpty) {
    m_temporary.file("out/CMakeLists.txt", "generated");
    m_temporary.file("out/sdf/global.c", "generated");
    m_temporary.file("out/sdf/sdfmodel_a/sdf.c", "generated");
    m_temporary.file("out/units/primitive/a.h", "generated");
    m_temporary.file("out/units/own.h", "the user's");
    m_temporary.file("out/build/CMakeCache.txt", "built");
    m_temporary.file("out/build/image.bin", "built");
    GenerationRecord record;
    for (const char* file : {"CMakeLists.txt", "sdf/global.c", "sdf/sdfmodel_a/sdf.c", "units/primitive/a.h"})
        record.addFile(file);
    record.addTree("build");
    record.write(output());
    ASSERT_TRUE(GenerationRecord::isKeptIn(output()));
    EXPECT_TRUE(GenerationRecord::read(output()).holdsTree("build"));

    EXPECT_TRUE(removeAll());
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(output()))
        left.push_back(fs::relative(entry.path(), output()).generic_string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"units", "units/own.h"}));
    EXPECT_FALSE(GenerationRecord::isKeptIn(output()));
}

// A record is a file in a directory that others may have prepared: no entry
// reaches outside the directory or through a link, and a link where a file
// is recorded goes, but what it points to stays.
TEST_F(GenerationRecordTest, NeverReachesOutsideTheDirectoryNorThroughALink) {
    const fs::path victim = m_temporary.file("victim/precious.txt", "precious");
    m_temporary.file("victim/sdf/global.c", "precious too");
    fs::create_directories(output());
    fs::create_directory_symlink(m_temporary.path() / "victim", output() / "sdf");
    fs::create_directory_symlink(m_temporary.path() / "victim", output() / "build");
    fs::create_symlink(victim, output() / "report.xml");
    writeRecord("file ../victim/precious.txt\n"
                "file " +
                victim.string() +
                "\n"
                "tree ../victim\n"
                "tree sdf/..\n"
                "folder ../victim/sdf\n"
                "file sdf/global.c\n"
                "file sdf/precious.txt\n"
                "tree build\n"
                "file report.xml\n"
                "something else\n");

    EXPECT_TRUE(removeAll());
    EXPECT_EQ(testing_support::readFile(victim), "precious");
    EXPECT_EQ(testing_support::readFile(m_temporary.path() / "victim/sdf/global.c"), "precious too");
    EXPECT_FALSE(fs::exists(fs::symlink_status(output() / "report.xml")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(output() / "build")));
    EXPECT_TRUE(fs::is_symlink(output() / "sdf"));
}

TEST_F(GenerationRecordTest, ADirectoryWithoutRecordLosesNothing) {
    m_temporary.file("out/report.xml", "<report/>");
    m_temporary.file("out/sdf/global.c", "the user's");
    EXPECT_FALSE(GenerationRecord::isKeptIn(output()));
    EXPECT_TRUE(removeAll());
    EXPECT_TRUE(fs::exists(output() / "report.xml"));
    EXPECT_TRUE(fs::exists(output() / "sdf/global.c"));
}

} // namespace
