// The working directory chosen from where the program lies, and the Qt
// plug-in directory of the ini file.
#include "tolvane/program/Installation.h"

#include "ProgramTesting.h"
#include "testing/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <gtest/gtest.h>

namespace {

using program_testing::qPath;
using tolvane::program::chooseWorkingDirectory;

TEST(WorkingDirectory, FollowsTheEndOfTheApplicationsDirectory) {
    struct DirectoryCase {
        const char* application;
        const char* chosen;
    };
    for (const DirectoryCase& c : {
             DirectoryCase{"/opt/velorin/bin", "/opt/velorin/bin"},
             DirectoryCase{"/opt/velorin/BIN", "/opt/velorin/BIN"},
             DirectoryCase{"/home/ada/work/target", "/home/ada/work/target/../tolvane"},
             DirectoryCase{"/home/ada/work/target/release", "/home/ada/work/target/release/../../tolvane"},
             DirectoryCase{"/home/ada/work/TARGET/Debug", "/home/ada/work/TARGET/Debug/../../tolvane"},
             DirectoryCase{"/home/ada/work/target/MinSizeRel", "/home/ada/work/target/MinSizeRel/../../tolvane"},
             DirectoryCase{"/home/ada/work/target/relwithdebinfo",
                           "/home/ada/work/target/relwithdebinfo/../../tolvane"},
             DirectoryCase{"/home/ada/work/target/profile", ""},
             DirectoryCase{"/usr/lib/velorin", ""},
         })
        EXPECT_EQ(chooseWorkingDirectory(c.application), c.chosen) << c.application;
}

// The test program's own working directory comes back at the end.
class EnteredDirectory : public ::testing::Test {
protected:
    ~EnteredDirectory() override { QDir::setCurrent(m_found); }

    const QString m_found = QDir::currentPath();
    testing_support::TemporaryDirectory m_directory;
};

TEST_F(EnteredDirectory, IsTheChosenOneOrStaysAsItWas) {
    const std::filesystem::path bin = m_directory.path() / "bin";
    const std::filesystem::path other = m_directory.path() / "other";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(other);

    tolvane::program::enterWorkingDirectory(qPath(other));
    EXPECT_EQ(QDir::currentPath(), m_found);
    tolvane::program::enterWorkingDirectory(qPath(bin));
    EXPECT_EQ(QDir::current(), QDir(qPath(bin)));
}

TEST(QtPluginPath, IsAddedFromTheIniFileWhenItNamesOne) {
    const testing_support::TemporaryDirectory directory;
    const std::filesystem::path plugins = directory.path() / "qtplugins";
    std::filesystem::create_directories(plugins);
    const QStringList found = QCoreApplication::libraryPaths();

    tolvane::program::addQtPluginPath(qPath(directory.path() / "missing.ini"));
    tolvane::program::addQtPluginPath(qPath(directory.file("other.ini", "[General]\nconfigdir=/opt\n")));
    EXPECT_EQ(QCoreApplication::libraryPaths(), found);

    tolvane::program::addQtPluginPath(
        qPath(directory.file("tolvane.ini", "[General]\nqtplugindir=" + plugins.string() + "\n")));
    EXPECT_TRUE(QCoreApplication::libraryPaths().contains(QDir(qPath(plugins)).canonicalPath()))
        << QCoreApplication::libraryPaths().join(", ").toStdString();
    QCoreApplication::setLibraryPaths(found);
}

} // namespace
