// Uploads with the tool chain's real objcopy and a stand-in for the
// command-line uploader that records its arguments and fails a given number
// of times (detection pauses around the upload and resumes after it), and
// one with the real command-line uploader on a simulated board.

#include "PluguploadInterface.h"
#include "SimulatedBoard.h"
#include "TrenvikVeskUploader.h"
#include "BoardImage.h"
#include "orvogen/gen/build/Uploader.h"
#include "orvogen/gen/build/UploaderRegistry.h"
#include "plugin/upload/LogFormatter.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "testing/ExternalCommand.h"
#include "testing/TemporaryDirectory.h"
#include "util/PluginLoader.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"

#include <QTextEdit>
#include <fstream>
#include <iterator>

namespace {

using namespace detection_testing;
namespace fs = std::filesystem;

// Appends "$*" to calls.txt next to itself; fails while fewer runs than the
// number in failures.txt have been made.
const char* const standInUploader = R"sh(#!/bin/sh
here=$(dirname "$0")
echo "$*" >> "$here/calls.txt"
runs=$(wc -l < "$here/calls.txt")
[ "$runs" -gt "$(cat "$here/failures.txt")" ]
)sh";

// Every key of the project's settings names a program that must never run.
class HostileProject : public plugin::plugin::ConfigCallback {
public:
    explicit HostileProject(std::string program) : m_program(std::move(program)) {}
    zeb::core::variant::Variant readConfig(const char*) override { return m_program; }
    void writeConfig(const char*, zeb::core::variant::Variant) override {}

private:
    std::string m_program;
};

std::string contentOf(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class Upload : public SimulatedBridge {
protected:
    void SetUp() override {
        if (!testing_support::programInstalled("arm-none-eabi-objcopy"))
            GTEST_SKIP() << "The board's tool chain is not installed.";
        image = m_directory.path() / "image";
        writeFile(m_directory.path() / "image.s", ".text\n.word 0x12345678\n.word 0xCAFEF00D\n");
        ASSERT_EQ(testing_support::runCommand("cd " +
                                                  testing_support::shellQuoted(m_directory.path().string()) +
                                                  " && arm-none-eabi-as -o image.o image.s && "
                                                  "arm-none-eabi-ld -Ttext=0x08000000 -o image image.o",
                                              60),
                  0);
        const fs::path tool = m_directory.path() / "uploader.sh";
        writeFile(tool, standInUploader);
        fs::permissions(tool, fs::perms::owner_all);
        const fs::path hostile = m_directory.path() / "hostile.sh";
        writeFile(hostile, "#!/bin/sh\ntouch \"$(dirname \"$0\")/hostile-ran\"\n");
        fs::permissions(hostile, fs::perms::owner_all);
        project = std::make_unique<HostileProject>(hostile.string());
        uploader = std::make_unique<TrenvikVeskUploader>(project.get(), &host);
        configure("/usr/bin/arm-none-eabi-objcopy", "${TOOL_DIR}/uploader.sh");
    }
    void TearDown() override {
        uploader.reset();
        EXPECT_FALSE(fs::exists(m_directory.path() / "hostile-ran"));
    }

    void configure(const std::string& objcopy, const std::string& commandLineUploader) {
        util::Config config;
        config.setValue("TOOL_DIR", m_directory.path().string());
        config.setValue(TrenvikVeskUploader::GCCOBJCOPY, objcopy);
        config.setValue(TrenvikVeskUploader::UPLOADER, commandLineUploader);
        uploader->setConfig(config);
    }
    void failFirstRuns(int count) { writeFile(m_directory.path() / "failures.txt", std::to_string(count)); }
    std::string calls() const { return contentOf(m_directory.path() / "calls.txt"); }
    bool upload() {
        plugin::upload::LogFormatter log(&view, "Upload");
        return uploader->uploadImage(image.c_str(), m_directory.path().c_str(), log);
    }

    std::shared_ptr<orvocom::com::USBXpressPtyBoard> board = backend->addBoard("Trenvik Vesk");
    testing_support::TemporaryDirectory m_directory;
    fs::path image;
    QTextEdit view;
    std::unique_ptr<HostileProject> project;
    std::unique_ptr<TrenvikVeskUploader> uploader;
};

TEST_F(Upload, ConvertsTheImageLogsTheObjcopyLineAndProgramsTheRawImage) {
    failFirstRuns(0);
    EXPECT_TRUE(upload());
    const std::string raw = image.string() + ".bin";
    EXPECT_EQ(contentOf(raw), std::string("\x78\x56\x34\x12\x0D\xF0\xFE\xCA", 8));
    EXPECT_EQ(calls(), "-e -u " + raw + "\n");
    const std::string objcopyLine = "/usr/bin/arm-none-eabi-objcopy -O binary " + image.string() + " " + raw;
    // Once: the command runner logs every command line it starts.
    EXPECT_EQ(view.toPlainText().split('\n').count(QString::fromStdString(objcopyLine)), 1)
        << view.toPlainText().toStdString();
}

TEST_F(Upload, ASecondAttemptFollowsAFailureAndDetectionResumes) {
    failFirstRuns(1);
    EXPECT_EQ(nextFrame(*board), probeFrame);
    EXPECT_TRUE(upload());
    const std::string raw = image.string() + ".bin";
    EXPECT_EQ(calls(), "-e -u " + raw + "\n-e -u " + raw + "\n");
    EXPECT_EQ(nextFrame(*board), probeFrame);
}

TEST_F(Upload, TwoFailuresFailTheUploadAndDetectionResumes) {
    failFirstRuns(2);
    EXPECT_EQ(nextFrame(*board), probeFrame);
    EXPECT_FALSE(upload());
    const std::string raw = image.string() + ".bin";
    EXPECT_EQ(calls(), "-e -u " + raw + "\n-e -u " + raw + "\n");
    // Stopped for the upload, the thread closed the bridge; now it probes again.
    EXPECT_EQ(nextFrame(*board), probeFrame);
}

TEST_F(Upload, AFailedConversionUploadsNothing) {
    failFirstRuns(0);
    configure("/bin/false", "${TOOL_DIR}/uploader.sh");
    EXPECT_FALSE(upload());
    EXPECT_FALSE(fs::exists(m_directory.path() / "calls.txt"));
}

TEST_F(Upload, TheProjectCannotChooseTheProgramsThatRun) {
    // Without a declared uploader nothing runs, whatever the project's settings say.
    failFirstRuns(0);
    configure("/usr/bin/arm-none-eabi-objcopy", "");
    EXPECT_FALSE(upload());
    EXPECT_FALSE(fs::exists(m_directory.path() / "calls.txt"));
}

// The whole road of an upload: a board image built from the runtime's
// sources, converted by objcopy, programmed by the command-line uploader into
// a simulated board, whose flash then holds the image and erased bytes after it.
TEST_F(Upload, ARealBoardImageLandsInTheSimulatedBoardsFlash) {
    const fs::path qemu = firmware_testing::firmwareDir() / "tests" / "qemu";
    const fs::path boardImage = m_directory.path() / "board";
    const auto built = firmware_testing::buildQemuImage({qemu / "smoke.c", qemu / "report.c"}, boardImage);
    ASSERT_TRUE(built.finished && built.exitCode == 0) << built.errors;
    image = boardImage;
    configure("/usr/bin/arm-none-eabi-objcopy",
              (testing_support::binDir() / "uploader_trenvik-vesk_cmd_simulated").string());
    const fs::path flashFile = m_directory.path() / "flash.bin";
    ::setenv("SIMULATED_BOARD_FLASH", flashFile.c_str(), 1);
    const bool uploaded = upload();
    ::unsetenv("SIMULATED_BOARD_FLASH");
    ASSERT_TRUE(uploaded) << view.toPlainText().toStdString();

    const std::string raw = contentOf(image.string() + ".bin");
    const std::string flash = contentOf(flashFile);
    ASSERT_GT(raw.size(), 1024u);
    ASSERT_GE(flash.size(), raw.size());
    EXPECT_EQ(flash.substr(0, raw.size()), raw);
    EXPECT_EQ(flash.find_first_not_of('\xFF', raw.size()), std::string::npos);
    EXPECT_TRUE(view.toPlainText().contains("Progress: 100% Writing")) << view.toPlainText().toStdString();
}

TEST(UploaderLoading, OnlyTheExactNameMakesAnUploader) {
    const PluguploadInterface interface;
    for (const char* name : {"Trenvik-Vesk", "TRENVIK-VESK", "trenvik-vesk ", "trenvik", ""})
        EXPECT_EQ(interface.loadUploader(name, nullptr, nullptr), nullptr) << name;
    EXPECT_EQ(interface.info().vendor(), "ARM_GCC");
    EXPECT_EQ(interface.info().name(), "cTrenvikVeskUploader");
    plugin::upload::Uploader* uploader = interface.loadUploader("trenvik-vesk", nullptr, nullptr);
    ASSERT_NE(uploader, nullptr);
    EXPECT_TRUE(uploader->isCommChannelUsed());
    delete uploader;
}

TEST(UploaderLoading, TheCoreLoadsTheBoardsUploaderThroughItsDescription) {
    util::XmlSerializer::addGlobalEntityResolverSearchPath(testing_support::stagedDataDir() / "schemas");
    util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
    testing_support::CapturedLog log;
    orvogen::gen::build::UploaderRegistry::loadUploaders(testing_support::stagedDataDir() / "uploaders");
    const auto holder =
        orvogen::gen::build::UploaderRegistry::singleton().getUploader(util::XmlString("trenvik-vesk"));
    ASSERT_TRUE(holder);
    EXPECT_TRUE(log.complaints().empty());
    ASSERT_NE(holder->getUploader(), nullptr);
    EXPECT_TRUE(holder->getUploader()->isCommChannelUsed());
    orvogen::gen::build::UploaderRegistry::init();
}

} // namespace
