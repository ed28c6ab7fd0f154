#include "initializer/Configuration.h"

#include "testing/TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace initializer;

struct WorkingDirectoryCase {
    const char* programDirectory;
    const char* expected; // "current": the current directory stays
};

class InitializerWorkingDirectory : public ::testing::TestWithParam<WorkingDirectoryCase> {};

TEST_P(InitializerWorkingDirectory, followsTheProgramsFolder) {
    const WorkingDirectoryCase& entry = GetParam();
    EXPECT_EQ(workingDirectory(QString::fromLatin1(entry.programDirectory), QStringLiteral("current")),
              QString::fromLatin1(entry.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, InitializerWorkingDirectory,
    ::testing::Values(WorkingDirectoryCase{"/opt/tolvane/bin", "/opt/tolvane/bin"},
                      WorkingDirectoryCase{"/opt/tolvane/BIN", "/opt/tolvane/BIN"},
                      WorkingDirectoryCase{"/src/target", "/src/target/../Trenvik_Vesk_Initializer"},
                      WorkingDirectoryCase{"/src/target/release",
                                           "/src/target/release/../../Trenvik_Vesk_Initializer"},
                      WorkingDirectoryCase{"/src/target/relwithdebinfo",
                                           "/src/target/relwithdebinfo/../../Trenvik_Vesk_Initializer"},
                      WorkingDirectoryCase{"/src/target/Debug", "current"},
                      WorkingDirectoryCase{"/opt/tolvane", "current"}));

class InitializerFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const {
        return QString::fromStdString((directory.path() / name.toStdString()).string());
    }
    void write(const QString& name, const QByteArray& contents) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    testing_support::TemporaryDirectory directory;
};

TEST_F(InitializerFiles, configurationNamesImagesInOrderAndTheValidModules) {
    write(QStringLiteral("config.xml"), R"(<?xml version="1.0"?>
<!-- comment first -->
<config>
  <initialapp>blink.bin</initialapp>
  <initialapp><b>nested</b></initialapp>
  <initialapp>demo.hex</initialapp>
  <deviceids>
    <deviceid code="0300">Display</deviceid>
    <deviceid code="1A2B">Motor driver</deviceid>
    <deviceid code="10000">Zero in the low bits</deviceid>
    <deviceid code="">No code</deviceid>
    <deviceid>No attribute</deviceid>
    <deviceid code="zz">Not hexadecimal</deviceid>
    <deviceid code="0042"></deviceid>
    <deviceid code="0043"><b>markup</b></deviceid>
  </deviceids>
</config>)");
    QString error;
    const Configuration configuration = readConfiguration(path(QStringLiteral("config.xml")), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(configuration.initialApplications, (QStringList{"blink.bin", "demo.hex"}));
    const std::map<std::uint16_t, QString> expected{{0x0300, "Display"}, {0x1A2B, "Motor driver"}};
    EXPECT_EQ(configuration.moduleNames, expected);
}

TEST_F(InitializerFiles, brokenConfigurationNamesNothingAndSaysWhichFile) {
    write(QStringLiteral("config.xml"), "<config><initialapp>a.bin</config>");
    for (const QString& name : {QStringLiteral("config.xml"), QStringLiteral("missing.xml")}) {
        QString error;
        const Configuration configuration = readConfiguration(path(name), &error);
        EXPECT_TRUE(configuration.initialApplications.isEmpty());
        EXPECT_TRUE(error.contains(path(name))) << error.toStdString();
    }
}

TEST_F(InitializerFiles, atMostEightImagesAndMissingOrEmptyFilesAreSkipped) {
    QStringList names;
    for (int number = 0; number < 10; ++number) {
        const QString name = QStringLiteral("app%1.bin").arg(number);
        names << name;
        if (number == 2)
            continue; // missing
        write(name, number == 4 ? QByteArray() : QByteArray(number + 1, char(number)));
    }
    const std::vector<InitialImage> images = loadInitialImages(names, path(QString()), 8);
    QStringList loaded;
    for (const InitialImage& image : images) {
        loaded << image.name;
        EXPECT_EQ(image.image.size(), image.name.mid(3).toInt() + 1);
    }
    EXPECT_EQ(loaded, (QStringList{"app0", "app1", "app3", "app5", "app6", "app7", "app8", "app9"}));
}

TEST_F(InitializerFiles, directoriesComeFromTheIniFileInTheWorkingDirectory) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path(QString())));
    const Directories withoutFile = readDirectories(QStringLiteral("/opt/bin"));
    EXPECT_EQ(withoutFile.configuration, QStringLiteral("/opt/bin"));
    EXPECT_EQ(withoutFile.initialApplications, QStringLiteral("/opt/bin/initialapp"));
    write(QStringLiteral("initializer.ini"), "configdir=/etc/initializer\n");
    const Directories withFile = readDirectories(QStringLiteral("/opt/bin"));
    EXPECT_EQ(withFile.configuration, QStringLiteral("/etc/initializer"));
    EXPECT_EQ(withFile.initialApplications, QStringLiteral("/opt/bin"));
    QDir::setCurrent(previous);
}

} // namespace
