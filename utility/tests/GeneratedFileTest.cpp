/*
 * Runs GeneratedFile against a real temporary directory. Text streamed into the object reaches the
 * disk through write(), or when the last owner releases it. The tests follow this path from
 * joining the path parts and creating directories to the single write, its permissions and its
 * failures. An explicit write() reports a failure by exception and leaves the file marked
 * unwritten, while a failure during release ends up in the log.
 */
#include "orvoutil/gen/GeneratedFile.h"

#include "testing/CapturedLog.h"
#include "orvoutil/gen/FileGenerator.h"
#include "testing/TestOutput.h"
#include "util/Exception.h"
#include "util/IndentStream.h"

#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using orvoutil::gen::GeneratedFile;

using testing_support::readFile;

// The temporary stream closes at the end of the statement, so the content is on disk before the
// caller goes on.
void writeRaw(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class GeneratedFileTest : public ::testing::Test {
protected:
    // Names a directory that does not exist yet, so a test can see whether the code under test
    // creates it. Tests that need it beforehand call create_directories first.
    fs::path base() const { return fs::path(m_dir.path().toStdString()) / "out"; }

    // Removes its directory tree on destruction. GoogleTest builds a new fixture for each test, so
    // no files carry over from one test to the next.
    QTemporaryDir m_dir;
};

TEST_F(GeneratedFileTest, PathsJoinBaseSubDirAndName) {
    auto nested = GeneratedFile::create(base(), "sdf", "main.c");
    EXPECT_EQ(nested->getRelativePath(), fs::path("sdf/main.c"));
    EXPECT_EQ(nested->getFullPath(), base() / "sdf" / "main.c");

    auto flat = GeneratedFile::create(base(), "", "main.c");
    EXPECT_EQ(flat->getRelativePath(), fs::path("main.c"));
    EXPECT_EQ(flat->getFullPath(), base() / "main.c");
}

TEST_F(GeneratedFileTest, WriteCreatesTheMissingDirectoryChainAndWritesLineFeeds) {
    auto file = GeneratedFile::create(base(), "a/b/c", "x.txt");
    *file << "first\n" << util::indent << "second\r\n";
    // The argument false means that empty content would be skipped. The bytes must arrive as
    // streamed: a lone line feed gains no carriage return, and the existing one stays.
    file->write(false);
    EXPECT_TRUE(file->isWritten());
    EXPECT_EQ(readFile(base() / "a/b/c/x.txt"), "first\n\tsecond\r\n");
}

TEST_F(GeneratedFileTest, EmptyContentIsWrittenOnlyWhenForced) {
    auto skipped = GeneratedFile::create(base(), "", "skipped.txt");
    skipped->write(false);
    EXPECT_FALSE(skipped->isWritten());
    // A skipped write must not leave an empty directory behind either.
    EXPECT_FALSE(fs::exists(base()));

    auto forced = GeneratedFile::create(base(), "", "forced.txt");
    forced->write(true);
    EXPECT_TRUE(forced->isWritten());
    ASSERT_TRUE(fs::is_regular_file(base() / "forced.txt"));
    EXPECT_EQ(fs::file_size(base() / "forced.txt"), 0u);
}

TEST_F(GeneratedFileTest, FileIsWrittenOnceAndLaterTextNeverReachesTheDisk) {
    auto file = GeneratedFile::create(base(), "", "once.txt");
    *file << "one\n";
    file->write(false);
    *file << "two\n";
    // Even a forced write does nothing once the file is written. The reset then releases the last
    // owner, the other moment at which text could go out, so the check after it covers both.
    file->write(true);
    file.reset();
    EXPECT_EQ(readFile(base() / "once.txt"), "one\n");
}

TEST_F(GeneratedFileTest, UnchangedFileIsStillReplaced) {
    fs::create_directories(base());
    const fs::path target = base() / "same.txt";
    writeRaw(target, "same\n");
    // A year back is far more than the resolution of any file system clock, so a replaced file is
    // certain to show a newer time.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    fs::last_write_time(target, old);

    auto file = GeneratedFile::create(base(), "", "same.txt");
    *file << "same\n";
    file->write(false);
    EXPECT_GT(fs::last_write_time(target), old);
    EXPECT_EQ(readFile(target), "same\n");
}

TEST_F(GeneratedFileTest, NewFilesGetTheUsualPermissions) {
    // The mask can be read just by setting it, so it is set to 0 and put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    auto file = GeneratedFile::create(base(), "", "mode.txt");
    *file << "x";
    file->write(false);
    struct stat info {};
    ASSERT_EQ(stat((base() / "mode.txt").c_str(), &info), 0);
    // With a mask of 022 this expects 0644. A file that keeps the owner-only mode 0600 of mkstemp
    // would fail here.
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(GeneratedFileTest, RegularFileInPlaceOfTheDirectoryIsReported) {
    fs::create_directories(base());
    writeRaw(base() / "sdf", "not a directory");
    auto file = GeneratedFile::create(base(), "sdf", "a.c");
    *file << "int a;\n";
    try {
        file->write(false);
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below cannot swallow it.
        FAIL() << "no exception";
    } catch (const util::ErrorCreatingDirectory& error) {
        // The exclamation mark belongs to the reason, and the period after it is the one the
        // exception adds to each message.
        EXPECT_EQ(std::string(error.what()), "Error creating directory \"" + (base() / "sdf").string() +
                                                 "\": item already exists, but is not a directory!.");
    }
    EXPECT_FALSE(file->isWritten());
}

TEST_F(GeneratedFileTest, RegularFileInTheMiddleOfTheChainGivesTheFileSystemReason) {
    fs::create_directories(base());
    writeRaw(base() / "blocker", "");
    auto file = GeneratedFile::create(base(), "blocker/inner", "a.c");
    *file << "int a;\n";
    try {
        file->write(false);
        FAIL() << "no exception";
    } catch (const util::ErrorCreatingDirectory& error) {
        const std::string prefix =
            "Error creating directory \"" + (base() / "blocker/inner").string() + "\": ";
        EXPECT_EQ(std::string(error.what()).substr(0, prefix.size()), prefix);
        // The wording of the reason comes from the system, so the test just requires that there is
        // one: at least one character besides the closing period.
        EXPECT_GT(std::string(error.what()).size(), prefix.size() + 1);
    }
    EXPECT_FALSE(file->isWritten());
}

TEST_F(GeneratedFileTest, TargetThatCannotBeOpenedIsReportedAndStaysUnwritten) {
    // A directory in the target's place stops the write for root too, which permission bits would
    // not.
    fs::create_directories(base() / "taken.c");
    auto file = GeneratedFile::create(base(), "", "taken.c");
    *file << "int a;\n";
    try {
        file->write(false);
        FAIL() << "no exception";
    } catch (const util::ErrorWritingToFile& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Error writing to file \"" + (base() / "taken.c").string() + "\": Filename refers to a directory.");
    }
    EXPECT_FALSE(file->isWritten());
    EXPECT_TRUE(fs::is_directory(base() / "taken.c"));
}

// Limits the size of files this process may write, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default this signal ends the process. When it is ignored, the write past the limit
        // fails with an error that the code under test can report.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        // Lowers the soft limit and keeps the hard one, because an unprivileged process may raise
        // the soft limit again but not the hard one.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit goes back first, so the signal is still ignored for as long as the low limit
    // applies.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_saved{};
    void (*m_signal)(int);
};

// The kernel's own short write: past the limit a write stops and fails,
// as on a full disk. A text that fits a write buffer fails as one that
// does not, naming the file and the reason, and the previous file stays
// whole with no temporary file left beside it.
TEST_F(GeneratedFileTest, FailedWriteIsReportedWithItsReasonAndKeepsThePreviousFile) {
    fs::create_directories(base());
    const fs::path target = base() / "big.c";
    for (const std::size_t size : {std::size_t(1000), std::size_t(64 * 1024)}) {
        SCOPED_TRACE(size);
        // Restores the old content in each round, so the second size does not depend on what the
        // first one left.
        writeRaw(target, "previous\n");
        auto file = GeneratedFile::create(base(), "", "big.c");
        *file << std::string(size, 'x');
        try {
            // Unwinding destroys the limit before the handler runs, so the checks and test output
            // after a failure are not cut off at 100 bytes.
            FileSizeLimit limit(100);
            file->write(false);
            // Unlike FAIL this does not return, so the remaining checks and the other size still
            // run.
            ADD_FAILURE() << "no exception";
        } catch (const util::ErrorWritingToFile& error) {
            EXPECT_EQ(std::string(error.what()), "Error writing to file \"" + target.string() + "\": File too large.");
        }
        EXPECT_FALSE(file->isWritten());
        EXPECT_EQ(readFile(target), "previous\n");
        // The one entry allowed is big.c itself.
        EXPECT_EQ(std::distance(fs::directory_iterator(base()), fs::directory_iterator()), 1);
    }
}

// A copied generator shares the file of the original, so both texts land in one file in the order
// they were streamed. The inner block ends the life of all owners before the disk is checked.
TEST_F(GeneratedFileTest, ReleasedFileIsWrittenByItsLastOwnerUnlessEmpty) {
    {
        orvoutil::gen::FileGenerator generator(base(), "gen", "filled.txt");
        orvoutil::gen::FileGenerator sharing = generator;
        generator.file() << "from the first\n";
        sharing.file() << "from the second\n";
        orvoutil::gen::FileGenerator empty(base(), "gen", "empty.txt");
    }
    EXPECT_EQ(readFile(base() / "gen/filled.txt"), "from the first\nfrom the second\n");
    EXPECT_FALSE(fs::exists(base() / "gen/empty.txt"));
}

TEST_F(GeneratedFileTest, FailureWhileReleasingIsLoggedNotThrown) {
    fs::create_directories(base());
    writeRaw(base() / "sdf", "");
    // Must exist before the file is released at the end of the block, or the message would be
    // missed.
    testing_support::CapturedLog log;
    {
        auto file = GeneratedFile::create(base(), "sdf", "a.c");
        *file << "int a;\n";
    }
    // Stops the test when there is no line, since the next check reads the first one.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Error: Error creating directory \"" + (base() / "sdf").string() +
                                  "\": item already exists, but is not a directory!.");
}

} // namespace
