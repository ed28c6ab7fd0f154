// The record of what generation wrote into a directory, read from and
// written to the real file system: what it removes, and what it never
// touches, whatever the record's file says and whatever another process
// does to the directory meanwhile.

#include "orvogen/gen/GenerationRecord.h"

#include "testing/TemporaryDirectory.h"
#include "testing/TestOutput.h"
#include "util/Exception.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

using orvogen::gen::GenerationRecord;
namespace fs = std::filesystem;

class GenerationRecordTest : public ::testing::Test {
protected:
    fs::path output() const { return m_temporary.path() / "out"; }
    fs::path recordFile() const { return output() / GenerationRecord::fileName; }
    void writeRecord(const std::string& lines) const {
        m_temporary.file(fs::path("out") / GenerationRecord::fileName, lines);
    }
    bool removeAll() const {
        std::string failure;
        const bool removed = GenerationRecord::read(output()).removeFrom(output(), failure);
        EXPECT_EQ(removed, failure.empty()) << failure;
        return removed;
    }
    // What is left below the directory, relative to it, sorted.
    static std::vector<std::string> left(const fs::path& directory) {
        std::vector<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(directory))
            entries.push_back(fs::relative(entry.path(), directory).generic_string());
        std::sort(entries.begin(), entries.end());
        return entries;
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
    m_temporary.file("out/build/CMakeFiles/deep/er/object.o", "built");
    m_temporary.file("out/build/image.bin", "built");
    fs::create_directory_symlink(m_temporary.path(), output() / "build" / "CMakeFiles" / "loop");
    GenerationRecord record;
    for (const char* file : {"CMakeLists.txt", "sdf/global.c", "sdf/sdfmodel_a/sdf.c", "units/primitive/a.h"})
        record.addFile(file);
    record.addTree("build");
    record.write(output());
    ASSERT_TRUE(GenerationRecord::isKeptIn(output()));
    EXPECT_TRUE(GenerationRecord::read(output()).holdsTree("build"));
    EXPECT_TRUE(GenerationRecord::read(output()).skippedLines().empty());

    EXPECT_TRUE(removeAll());
    EXPECT_EQ(left(output()), (std::vector<std::string>{"units", "units/own.h"}));
    EXPECT_FALSE(GenerationRecord::isKeptIn(output()));
    EXPECT_TRUE(fs::exists(output()));
}

// A record is a file in a directory that others may have prepared: no entry
// reaches outside the directory or through a link, and a link where a file
// is recorded goes, but what it points to stays. What names nothing of the
// directory's is skipped and counted.
TEST_F(GenerationRecordTest, NeverReachesOutsideTheDirectoryNorThroughALink) {
    const fs::path victim = m_temporary.file("victim/precious.txt", "precious");
    m_temporary.file("victim/sdf/global.c", "precious too");
    fs::create_directories(output());
    fs::create_directory_symlink(m_temporary.path() / "victim", output() / "sdf");
    fs::create_directory_symlink(m_temporary.path() / "victim", output() / "build");
    fs::create_symlink(victim, output() / "report.xml");
    writeRecord("# a comment\n"
                "file ../victim/precious.txt\n"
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
                "\n"
                "something else\n");

    EXPECT_EQ(GenerationRecord::read(output()).skippedLines(), (std::vector<std::size_t>{2, 3, 4, 5, 6, 12}));
    EXPECT_TRUE(removeAll());
    EXPECT_EQ(testing_support::readFile(victim), "precious");
    EXPECT_EQ(testing_support::readFile(m_temporary.path() / "victim/sdf/global.c"), "precious too");
    EXPECT_FALSE(fs::exists(fs::symlink_status(output() / "report.xml")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(output() / "build")));
    EXPECT_TRUE(fs::is_symlink(output() / "sdf"));
}

// The system ends a path at its first NUL byte: a line holding one, or any
// other control character, names nothing and is skipped.
TEST_F(GenerationRecordTest, ALineHoldingAControlCharacterIsSkipped) {
    m_temporary.file("out/user.txt", "thesis");
    m_temporary.file("out/docs/ch1.tex", "chapter");
    m_temporary.file("out/notes", "notes");
    m_temporary.file("out/sdf.c", "generated");
    writeRecord(std::string("file user.txt\0.c\n", 17) + std::string("tree docs\0/generated/sub\n", 25) +
                "file notes\r\n"
                "file no\ttab\n"
                "file sdf.c\n");

    EXPECT_EQ(GenerationRecord::read(output()).skippedLines(), (std::vector<std::size_t>{1, 2, 3, 4}));
    EXPECT_TRUE(removeAll());
    EXPECT_EQ(left(output()), (std::vector<std::string>{"docs", "docs/ch1.tex", "notes", "user.txt"}));
}

TEST_F(GenerationRecordTest, ADirectoryWithoutRecordLosesNothing) {
    m_temporary.file("out/report.xml", "<report/>");
    m_temporary.file("out/sdf/global.c", "the user's");
    EXPECT_FALSE(GenerationRecord::isKeptIn(output()));
    EXPECT_TRUE(removeAll());
    EXPECT_TRUE(fs::exists(output() / "report.xml"));
    EXPECT_TRUE(fs::exists(output() / "sdf/global.c"));
    EXPECT_TRUE(removeAll()) << "a directory that is not there has nothing to lose";
}

TEST_F(GenerationRecordTest, AFailedRemovalNamesThePathAndTheReasonAndKeepsTheRecord) {
    m_temporary.file("out/sdf/global.c", "generated");
    GenerationRecord record;
    record.addFile("sdf/global.c");
    record.write(output());
    // A folder whose entries cannot be removed: the superuser passes every
    // permission, but not a folder marked immutable.
    const fs::path folder = output() / "sdf";
    const bool superuser = ::geteuid() == 0;
    const std::string reason = superuser ? "Operation not permitted" : "Permission denied";
    const auto lock = [&](bool locked) {
        if (!superuser)
            return ::chmod(folder.c_str(), locked ? 0555 : 0755) == 0;
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        const bool set = descriptor >= 0 && ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 &&
                         ::ioctl(descriptor, FS_IOC_SETFLAGS,
                                 &(flags = locked ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL)) == 0;
        ::close(descriptor);
        return set;
    };
    if (!lock(true))
        GTEST_SKIP() << "the folder cannot be locked here";
    std::string failure;
    const bool removed = GenerationRecord::read(output()).removeFrom(output(), failure);
    ASSERT_TRUE(lock(false));
    EXPECT_FALSE(removed);
    EXPECT_EQ(failure, "Cannot remove \"" + (folder / "global.c").string() + "\": " + reason);
    EXPECT_TRUE(GenerationRecord::isKeptIn(output()));
    EXPECT_TRUE(fs::exists(folder / "global.c"));
}

// A record that is no regular file of bounded size is refused unread, at
// once, naming the file; a FIFO without writer must not hold the clean.
TEST_F(GenerationRecordTest, ARecordThatIsNoBoundedRegularFileIsRefusedNamingIt) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& record)> make;
        const char* why;
    };
    const std::string longLine = "file " + std::string(GenerationRecord::maximumLineLength, 'a') + "\n";
    const std::vector<Case> cases = {
        {"FIFO", [](const fs::path& record) { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); },
         "is not a regular file"},
        {"link to /dev/zero", [](const fs::path& record) { fs::create_symlink("/dev/zero", record); },
         "is a symbolic link"},
        {"link to a record", [this](const fs::path& record) {
             fs::create_symlink(m_temporary.file("elsewhere.txt", "file sdf.c\n"), record);
         },
         "is a symbolic link"},
        {"folder", [](const fs::path& record) { fs::create_directories(record); }, "is not a regular file"},
        {"huge", [](const fs::path& record) {
             std::ofstream(record) << "file sdf.c\n";
             fs::resize_file(record, GenerationRecord::maximumSize + 1);
         },
         "is larger than 67108864 bytes"},
        {"long line", [&longLine](const fs::path& record) { std::ofstream(record) << "file sdf.c\n" << longLine; },
         "has a line longer than 8192 characters (line 2)"},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.name);
        fs::remove_all(output());
        m_temporary.file("out/sdf.c", "generated");
        given.make(recordFile());
        auto reading = std::async(std::launch::async, [this] {
            try {
                GenerationRecord::read(output());
                return std::string("read");
            } catch (const util::Exception& refused) {
                return std::string(refused.what());
            }
        });
        if (reading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "the reading still waits";
            // A writer that comes and goes lets it end.
            const int writer = ::open(recordFile().c_str(), O_WRONLY | O_NONBLOCK);
            ::close(writer);
        }
        EXPECT_EQ(reading.get(), "The generation record \"" + recordFile().string() + "\" " + given.why + ".");
        EXPECT_TRUE(fs::exists(output() / "sdf.c"));
    }
}

// Another process that may write into the directory swaps a recorded folder
// and a link to a folder outside, over and over, while the clean runs: the
// clean never deletes anything outside, neither recorded files nor trees.
TEST_F(GenerationRecordTest, AFolderSwappedWithALinkDuringTheCleanLosesNothingOutside) {
    constexpr int files = 2000;
    const fs::path outside = m_temporary.path() / "outside";
    for (const char* folder : {"sub", "build/objects"})
        fs::create_directories(output() / folder);
    fs::create_directories(outside / "objects");
    GenerationRecord record;
    for (int i = 0; i < files; ++i) {
        const std::string name = "f" + std::to_string(i);
        std::ofstream(output() / "sub" / name) << "generated";
        std::ofstream(output() / "build" / "objects" / name) << "built";
        std::ofstream(outside / name) << "precious";
        std::ofstream(outside / "objects" / name) << "precious";
        record.addFile(fs::path("sub") / name);
    }
    record.addTree("build");
    record.write(output());
    fs::create_directory_symlink(outside, output() / "sub_swap");
    fs::create_directory_symlink(outside, output() / "build_swap");

    std::atomic<bool> cleaning{true};
    std::atomic<long> swaps{0};
    std::thread swapper([&] {
        constexpr unsigned exchange = 2; // RENAME_EXCHANGE
        const auto swap = [&](const char* a, const char* b) {
            if (::syscall(SYS_renameat2, AT_FDCWD, (output() / a).c_str(), AT_FDCWD, (output() / b).c_str(),
                          exchange) == 0)
                ++swaps;
        };
        while (cleaning) {
            swap("sub", "sub_swap");
            swap("build", "build_swap");
        }
    });
    // Until the swapper is under way.
    while (swaps < 100)
        std::this_thread::yield();
    std::string failure;
    GenerationRecord::read(output()).removeFrom(output(), failure);
    cleaning = false;
    swapper.join();

    int kept = 0;
    for (int i = 0; i < files; ++i) {
        const std::string name = "f" + std::to_string(i);
        kept += fs::exists(outside / name) + fs::exists(outside / "objects" / name);
    }
    EXPECT_EQ(kept, 2 * files) << "of " << swaps << " swaps";
}

} // namespace
