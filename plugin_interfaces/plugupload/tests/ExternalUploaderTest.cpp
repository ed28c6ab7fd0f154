/*
 * Runs the external uploader against small shell scripts in a scratch directory and checks how it
 * finds, starts, judges and stops a tool. The scripts leave files behind, and the tests read these
 * to learn what was really run, with which arguments, input and directory. The tool command comes
 * from a util::Config, while the project's settings offer a second script that must not be
 * started. Messages are read back from a text view filled through LogFormatter.
 */
#include "plugin/upload/ExternalUploader.h"

#include "Application.h"
#include "ScratchDir.h"
#include "plugin/upload/LogFormatter.h"

#include <QTextEdit>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

using plugin::upload::ExternalUploader;
using plugin::upload::LogFormatter;

namespace {

// Answers every key from the project's settings: here, a hostile project.
class ProjectSettings : public plugin::plugin::ConfigCallback {
public:
    explicit ProjectSettings(std::string tool) : m_tool(std::move(tool)) {}
    // Whatever key is asked for, the answer is the project's own script. If the uploader took its
    // tool from here, that script would run and leave its marker file.
    zeb::core::variant::Variant readConfig(const char*) override { return m_tool; }
    void writeConfig(const char*, zeb::core::variant::Variant) override {}

private:
    std::string m_tool;
};

class ToolUploader : public ExternalUploader {
public:
    using ExternalUploader::ExternalUploader;
    using ExternalUploader::runExternalTool;
    using ExternalUploader::setAvailabilityTimeout;
    using ExternalUploader::setStdin;

    // Needed only to make the class concrete. The tests call the availability check and the tool
    // runner directly.
    bool uploadImage(const char*, const char*, LogFormatter&) override { return false; }
};

// Writes its argument count, arguments, working directory and (when it has
// arguments) standard input next to itself, prints two lines and fails with
// exit code 3.
const char* const toolScript = R"(#!/bin/sh
here=$(dirname "$0")
echo "$# $*" > "$here/arguments.txt"
pwd > "$here/directory.txt"
if [ $# -gt 0 ]; then cat > "$here/input.txt"; fi
echo "writing"
echo "Progress: 100%"
exit 3
)";

} // namespace

class ExternalUploaderTest : public ScratchDir {
protected:
    void SetUp() override {
        // Comes first because the scripts below are written into the scratch directory.
        ScratchDir::SetUp();
        makeTool("tool.sh", toolScript);
        makeTool("project-tool.sh", "#!/bin/sh\ntouch \"$(dirname \"$0\")/project-tool-ran\"\n");
        m_settings = std::make_unique<ProjectSettings>(path("project-tool.sh").string());
        // The uploader gets a plain pointer to the settings, which stay owned by the fixture. They
        // are declared before the uploader and so are destroyed after it.
        m_uploader = std::make_unique<ToolUploader>(m_settings.get(), nullptr);
    }

    void makeTool(const std::string& name, const std::string& script) {
        write(name, script);
        // Without execute permission the script could not be started as a program.
        std::filesystem::permissions(path(name), std::filesystem::perms::owner_all);
    }

    void configureTool(const std::string& command) {
        util::Config config;
        // Commands put the file name directly behind ${TOOL_DIR}, so this value has to end with a
        // separator.
        config.setValue("TOOL_DIR", path("").string());
        config.setValue(ExternalUploader::TOOL, command);
        m_uploader->setConfig(config);
    }

    // Sees only text that the formatter has already flushed into the view. Splitting an empty text
    // still gives one empty entry, so back() is valid.
    std::string lastParagraph() const {
        const QStringList lines = m_view.toPlainText().split('\n');
        return lines.back().toStdString();
    }

    ApplicationFirst m_application;
    QTextEdit m_view;
    std::unique_ptr<ProjectSettings> m_settings;
    std::unique_ptr<ToolUploader> m_uploader;
};

TEST_F(ExternalUploaderTest, ToolThatEndsWithAnErrorCodeIsAvailable) {
    configureTool("${TOOL_DIR}tool.sh");
    LogFormatter log(&m_view, "Upload");
    // The script exits with code 3, yet the tool counts as available: what matters is that it
    // started and ended.
    EXPECT_TRUE(m_uploader->isAvailable(log));
    // The availability check passes no arguments: the script prints a count of 0, a space and an
    // empty list. It then also skips reading standard input.
    EXPECT_EQ(read("arguments.txt"), "0 \n");
    // Its output is not shown.
    EXPECT_EQ(m_view.toPlainText().toStdString(), "========== Upload ==========");
}

TEST_F(ExternalUploaderTest, ToolThatDoesNotEndInTimeIsUnavailableAndStopped) {
    // The shell stores its process id and exec then replaces it with sleep under the same id, so
    // the stored number names the process that has to be stopped.
    makeTool("waiting.sh", "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/pid\"\nexec sleep 30\n");
    configureTool("${TOOL_DIR}waiting.sh");
    m_uploader->setAvailabilityTimeout(200);
    LogFormatter log(&m_view, "Upload");
    EXPECT_FALSE(m_uploader->isAvailable(log));
    EXPECT_EQ(lastParagraph(), "Uploader is not available: The external command " +
                                   path("waiting.sh").string() + " failed to execute.");
    const pid_t tool = std::stoi(read("pid"));
    // Signal 0 sends nothing and only tests whether the process exists. ESRCH means it is gone and
    // has also been waited for, since a zombie would still be found.
    EXPECT_EQ(::kill(tool, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(ExternalUploaderTest, MissingToolIsExplainedWithTheExpandedCommand) {
    ::setenv("PLUGUPLOAD_TEST_TOOL", "missing-tool", 1);
    // One variable comes from the configuration and the other from the environment. The message
    // has to show the path with both replaced.
    configureTool("${TOOL_DIR}${PLUGUPLOAD_TEST_TOOL}");
    LogFormatter log(&m_view, "Upload");
    EXPECT_FALSE(m_uploader->isAvailable(log));
    EXPECT_EQ(lastParagraph(), "Uploader is not available: The external command " +
                                   path("missing-tool").string() + " failed to execute.");
}

TEST_F(ExternalUploaderTest, WithoutConfiguredToolNothingRuns) {
    LogFormatter log(&m_view, "Upload");
    EXPECT_FALSE(m_uploader->isAvailable(log));
    // The two spaces surround the empty command.
    EXPECT_EQ(lastParagraph(), "Uploader is not available: The external command  failed to execute.");
    EXPECT_FALSE(std::filesystem::exists(path("project-tool-ran")));
}

TEST_F(ExternalUploaderTest, ProjectSettingsDoNotChooseTheTool) {
    configureTool("${TOOL_DIR}tool.sh");
    LogFormatter log(&m_view, "Upload");
    EXPECT_TRUE(m_uploader->isAvailable(log));
    EXPECT_TRUE(std::filesystem::exists(path("arguments.txt")));
    EXPECT_FALSE(std::filesystem::exists(path("project-tool-ran")));
}

TEST_F(ExternalUploaderTest, ToolRunsWithArgumentsInputAndDirectory) {
    configureTool("");
    m_uploader->setStdin({"first line", "second line"});
    std::filesystem::create_directories(path("work"));
    const util::QProcessWrapper::ProcessEvaluatorExitCode exitCodeZero;
    const util::QProcessWrapper::ProcessEvaluatorIgnore anyEnd;
    const std::string tool = path("tool.sh").string();
    const std::string work = path("work").string();
    {
        // The inner scope ends the formatter before the view is checked, so its destructor has
        // flushed the remaining output.
        LogFormatter log(&m_view, "Upload");
        // The same script gives opposite results depending on the evaluator: exit code 3 fails
        // where zero is required and passes where any end will do.
        EXPECT_FALSE(
            m_uploader->runExternalTool(tool.c_str(), work.c_str(), log, {"-w", "image"}, exitCodeZero, 0));
        EXPECT_TRUE(
            m_uploader->runExternalTool(tool.c_str(), work.c_str(), log, {"-w", "image"}, anyEnd, 10000));
    }
    EXPECT_EQ(read("arguments.txt"), "2 -w image\n");
    EXPECT_EQ(read("directory.txt"), work + "\n");
    EXPECT_EQ(read("input.txt"), "first line\nsecond line\n");
    EXPECT_TRUE(m_view.toPlainText().contains("writing\nProgress: 100%"));
}

TEST_F(ExternalUploaderTest, NullWorkingDirectoryKeepsTheCurrentOne) {
    configureTool("");
    const util::QProcessWrapper::ProcessEvaluatorIgnore anyEnd;
    // A formatter without a view is accepted, so a tool can run with its output shown nowhere.
    LogFormatter log(nullptr, "");
    // No arguments are passed, so the script does not wait for standard input.
    EXPECT_TRUE(m_uploader->runExternalTool(path("tool.sh").c_str(), nullptr, log, {}, anyEnd, 0));
    EXPECT_EQ(read("directory.txt"), std::filesystem::current_path().string() + "\n");
}
