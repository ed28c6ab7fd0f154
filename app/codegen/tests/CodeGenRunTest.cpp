// Whole runs of the code-generation dialog: the new project generated, built
// with CMake and arm-none-eabi-gcc and uploaded through the board's uploader
// plug-in into the command-line uploader's simulated board; a build that
// fails; a profile that runs by itself.

#include "CodeGenFixture.h"
#include "SimulatedBoard.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/ProjectSettings.h"
#include "testing/SmallFileSystem.h"
#include "testing/TemporaryDirectory.h"
#include "zeb_qt_testing/ModalDialogs.h"

#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QUndoStack>
#include <cstdlib>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <iterator>

namespace {

using codegen_testing::click;
using codegen_testing::SimulatedBoard;

// Reads the file byte for byte; binary mode keeps an image unchanged. A file that cannot be opened
// gives an empty string and no error, because the iterators of a failed stream compare equal at
// once, so a caller has to check the size itself.
std::string contentOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class CodeGenRun : public codegen_testing::CodeGenTest {
protected:
    // Takes a plain QDialog so that it serves both the dialog with queued answers and the
    // program's own. The folder is created first, then the path is typed key by key. Typing adds
    // to whatever the field holds, so this is for a field that is still empty; to replace a path,
    // use setText as the locked-folder test does.
    void setDirectory(QDialog& dialog) {
        std::filesystem::create_directories(output());
        auto* edit = dialog.findChild<QLineEdit*>("outputDirectoryEdit");
        QTest::keyClicks(edit, QString::fromStdString(output().string()));
        // Leaving the field; Return would also press the default button, Generate.
        emit edit->editingFinished();
    }
    // Only builds the path. Whoever needs the folder creates it, through setDirectory or directly.
    std::filesystem::path output() const { return m_temporary.path() / "out"; }

    testing_support::TemporaryDirectory m_temporary;
};

// The full path through the dialog: generate, build, upload, then close by the run button. The
// later steps depend on the earlier ones, so the assertions that guard an iterator or a size stop
// the test, while the others let it go on and report more.
TEST_F(CodeGenRun, GeneratesBuildsAndUploadsTheNewProjectWithTheProgressBarMoving) {
    const SimulatedBoard board(m_temporary.path() / "flash.bin");
    const auto dialog = makeDialog();
    setDirectory(*dialog);
    // Debugging starts switched off; this click is what makes the run button read "&Debug" and the
    // stored "debug" option true at the end.
    click(dialog->box("debugCheckBox"));
    auto* bar = dialog->widget<QProgressBar>("progressBar");
    std::vector<int> progress;
    // A QProgressBar emits valueChanged only when its value really changes, so the record holds
    // each step once, in order, and no repeats of the current value.
    QObject::connect(bar, &QProgressBar::valueChanged, [&progress](int value) { progress.push_back(value); });
    // Taken before the run, so the check at the end counts only what the dialog adds, whatever is
    // already on the stack.
    const int commands = m_project.undoStack()->count();

    // The log and the buttons are read straight after this line, so the test relies on the whole
    // run finishing inside the click.
    click(dialog->button("generateButton"));
    const QString log = dialog->log();
    ASSERT_TRUE(dialog->button("runButton")->isEnabled()) << log.toStdString();
    EXPECT_TRUE(dialog->shown.empty());
    // The check says what it found, and claims nothing of the board.
    // Each program once, though the compiler also links.
    EXPECT_TRUE(log.contains(QRegularExpression("The build programs are available: [^ ]*cmake, [^ ]*make, "
                                                "[^ ]*arm-none-eabi-gcc, [^ ]*arm-none-eabi-ar\\.")))
        << log.toStdString();
    EXPECT_TRUE(log.contains("The uploader \"trenvik-vesk\" can be started; whether a board is connected shows "
                             "when the image is uploaded."));
    EXPECT_FALSE(log.contains("connections"));
    EXPECT_TRUE(log.contains("Code generation completed successfully."));
    EXPECT_TRUE(log.contains("Click on the \"Debug\" button to close this dialog and start debugging."));
    EXPECT_EQ(dialog->button("runButton")->text(), "&Debug");
    EXPECT_EQ(dialog->button("cancelButton")->text(), "&Close");
    EXPECT_TRUE(dialog->startRequested());

    // Generation ends at 50, CMake at 200, the build climbs to 850; the upload has its own scale.
    const auto at = [&progress](int value) { return std::find(progress.begin(), progress.end(), value); };
    // The three assertions must come before the comparisons: a missing value would leave an end
    // iterator, and stepping past it with "+ 1" below would be undefined.
    ASSERT_NE(at(50), progress.end()) << ::testing::PrintToString(progress);
    ASSERT_NE(at(200), progress.end());
    ASSERT_NE(at(850), progress.end());
    EXPECT_LT(at(50), at(200));
    EXPECT_LT(at(200), at(850));
    // From the first 200 up to and including the first 850; the "+ 1" is there because the end of
    // a range is exclusive. The check stops at 850 since the upload starts a new, lower scale: 50,
    // 200, 430, 850, 100 is a good record although it falls at the end.
    EXPECT_TRUE(std::is_sorted(at(200), at(850) + 1)) << ::testing::PrintToString(progress);
    // Wants a value strictly between the two marks. A bar that jumped from 200 to 850 would count
    // as sorted but gives 0 here.
    EXPECT_GT(std::count_if(at(200), at(850), [](int value) { return value > 200 && value < 850; }), 0);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(bar->maximum(), 100);

    // The board holds the image the build made.
    const std::string raw = contentOf(output() / "build" / "image.bin");
    const std::string flashed = board.flash();
    // Guards the comparison below: a missing image would read as an empty string, and an empty
    // string equals the start of any flash content.
    ASSERT_GT(raw.size(), 1024u);
    ASSERT_GE(flashed.size(), raw.size());
    // The flash may be longer than the image, so only its first raw.size() bytes are compared.
    EXPECT_EQ(flashed.substr(0, raw.size()), raw);

    // Closing by the Debug button stores the options as one undoable command.
    click(dialog->button("runButton"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(m_project.undoStack()->count(), commands + 1);
    const auto& codegen =
        m_project.orvogenProject()->settings()->getChildren(orvogen::model::ProjectSettings::CODEGEN);
    EXPECT_TRUE(codegen.getBooleanValue("debug", false));
    EXPECT_EQ(codegen.getValue("output_directory", std::string()), output().string());
    EXPECT_EQ(codegen.getValue("platform", std::string()), "st-cortex-m3-TrenvikVesk");
}

// A relative directory lies below the project file's folder, whatever the
// working directory, and the build finds the generated headers there.
TEST_F(CodeGenRun, BuildsIntoADirectoryGivenRelativeToTheProjectFile) {
    // The folder "out" exists only beside the project file, and the working directory becomes
    // "elsewhere". A path resolved against the wrong one of the two would therefore leave its
    // traces in "elsewhere".
    const auto project = m_temporary.path() / "project";
    std::filesystem::create_directories(project / "out");
    std::filesystem::create_directories(m_temporary.path() / "elsewhere");
    // Only the location matters here; the test does not create the project file itself.
    m_project.setFileInfo(QFileInfo(QString::fromStdString((project / "blinky.trvx").string())));
    // The working directory belongs to the whole process, so it is kept and put back right after
    // the run, before any check, for the tests that follow.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString((m_temporary.path() / "elsewhere").string()));
    const auto dialog = makeDialog();
    auto* edit = dialog->widget<QLineEdit>("outputDirectoryEdit");
    QTest::keyClicks(edit, QStringLiteral("out"));
    emit edit->editingFinished();
    // Uploading is on by default, and this test sets up no board, so it is switched off and the
    // run ends with the build.
    click(dialog->box("uploadCheckBox"));

    click(dialog->button("generateButton"));
    QDir::setCurrent(saved);
    EXPECT_TRUE(dialog->button("runButton")->isEnabled()) << dialog->log().toStdString();
    EXPECT_TRUE(std::filesystem::exists(project / "out" / "build" / "image"));
    EXPECT_TRUE(std::filesystem::is_empty(m_temporary.path() / "elsewhere"));
    // The project keeps the directory as the user wrote it.
    click(dialog->button("runButton"));
    EXPECT_EQ(m_project.orvogenProject()
                  ->settings()
                  ->getChildren(orvogen::model::ProjectSettings::CODEGEN)
                  .getValue("output_directory", std::string()),
              "out");
}

// A build that fails ends with one line and one box that name the step, the
// file and the tool's reason, after the tools' own lines; never as success.
TEST_F(CodeGenRun, ABuildThatFailsIsReportedNeverAsSuccessWithOneLineAndOneBox) {
    const auto tools = m_temporary.path() / "broken";
    // The real compiler's full path, to which the second script hands over. It has to be known
    // before the tool chain is pointed at the scripts, and an empty result would leave "exec"
    // without its program.
    const auto arm = QStandardPaths::findExecutable("arm-none-eabi-gcc").toStdString();
    ASSERT_FALSE(arm.empty());
    const std::string build = (output() / "build").string();
    // The second script looks at each argument: one that ends in "/sfc.c" makes it print that path
    // with ":1:1: error: refused here" and exit with 1. Any other call, such as the one for
    // CMake's test program, goes on to the real compiler with its arguments unchanged.
    const struct {
        const char* what;
        // The script that stands for the compiler.
        std::string compiler;
        // The complete message, expected word for word both at the end of the log and in the box.
        std::string failure;
    } cases[] = {
        // Starts, but fails at every call: CMake's compiler check fails.
        {"compiler CMake cannot use", "#!/bin/sh\necho broken tool >&2\nexit 1\n",
         "Code compilation failed: CMake could not configure the build in \"" + build +
             "\": The C compiler \"" + (tools / "arm-none-eabi-gcc").string() +
             "\" is not able to compile a simple test program. CMake wrote more into \"" + build +
             "/CMakeFiles/CMakeError.log\"."},
        // Passes CMake's check and refuses the chart's code: make fails.
        {"compiler refusing a file",
         "#!/bin/sh\nfor a in \"$@\"; do case \"$a\" in */sfc.c) echo \"$a:1:1: error: refused here\" >&2; "
         "exit 1;; esac; done\nexec " +
             arm + " \"$@\"\n",
         "Code compilation failed: make could not build the image in \"" + build + "\": " +
             (output() / "sfc" / "sfc.c").string() + ":1:1: error: refused here"},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.what);
        // CMake keeps its findings about the compiler in the build folder, so the second case must
        // not start from what the first one left. setDirectory creates the folder again.
        std::filesystem::remove_all(m_temporary.path() / "out");
        std::filesystem::create_directories(tools);
        // The unnamed stream is closed at the end of the statement, so the script is complete
        // before it is run. Opening it again in the second case replaces the first script.
        std::ofstream(tools / "arm-none-eabi-gcc") << given.compiler;
        // The tool chain takes the archiver from the same folder, so a working one must be there;
        // otherwise the run could fail for a reason other than the compiler.
        std::ofstream(tools / "arm-none-eabi-ar") << "#!/bin/sh\nexec /usr/bin/arm-none-eabi-ar \"$@\"\n";
        for (const char* tool : {"arm-none-eabi-gcc", "arm-none-eabi-ar"})
            std::filesystem::permissions(tools / tool, std::filesystem::perms::owner_all);
        // Declared before the dialog, so it is in force when the dialog is made and is undone
        // after the dialog is gone, at the end of each round of the loop.
        const codegen_testing::ToolChainVariable broken(boardToolChain(), "ARM_GCC_DIR", tools.string());
        const auto dialog = makeDialog();
        setDirectory(*dialog);
        click(dialog->box("uploadCheckBox"));

        click(dialog->button("generateButton"));
        const QString log = dialog->log();
        // Generating the code does succeed here; it is the compilation after it that fails. What
        // must not appear is the closing "Click on the" line, checked further down.
        EXPECT_TRUE(log.contains("Code generation completed successfully.")) << log.toStdString();
        EXPECT_TRUE(log.trimmed().endsWith(QString::fromStdString(given.failure))) << log.toStdString();
        EXPECT_EQ(log.count("Code compilation failed"), 1) << log.toStdString();
        ASSERT_EQ(dialog->shown.size(), 1u) << dialog->prompts();
        EXPECT_EQ(dialog->shown[0].icon, QMessageBox::Critical);
        EXPECT_EQ(dialog->shown[0].text.toStdString(), given.failure);
        EXPECT_FALSE(log.contains("Click on the")) << log.toStdString();
        EXPECT_FALSE(dialog->button("runButton")->isEnabled());
        EXPECT_FALSE(dialog->startRequested());
        // 850 is where a finished build leaves the bar, so a failed one has to stop short of it.
        EXPECT_LT(dialog->widget<QProgressBar>("progressBar")->value(), 850);
        EXPECT_FALSE(std::filesystem::exists(output() / "build" / "image"));
        // The dialog is usable again.
        EXPECT_TRUE(dialog->button("generateButton")->isEnabled());
        EXPECT_TRUE(dialog->button("cancelButton")->isEnabled());
    }
}

// The failure's box as the program shows it: the dialog's own modal box,
// once, with the line the log ends with.
TEST_F(CodeGenRun, AFailedBuildShowsItsOneBoxAsTheProgramShowsIt) {
    const auto tools = m_temporary.path() / "broken";
    std::filesystem::create_directories(tools);
    for (const char* tool : {"arm-none-eabi-gcc", "arm-none-eabi-ar"}) {
        std::ofstream(tools / tool) << "#!/bin/sh\necho broken tool >&2\nexit 1\n";
        std::filesystem::permissions(tools / tool, std::filesystem::perms::owner_all);
    }
    // Uses the program's own dialog class below, since AnsweredCodeGen overrides the prompts and
    // no real message box would appear.
    const codegen_testing::ToolChainVariable broken(boardToolChain(), "ARM_GCC_DIR", tools.string());
    tolvane::gui::dialog::CodeGen dialog(nullptr, &m_project, nullptr);
    dialog.show();
    setDirectory(dialog);
    click(dialog.findChild<QCheckBox*>("uploadCheckBox"));
    QStringList boxes;
    // Has to exist before Generate is clicked: a modal box runs its own event loop inside that
    // click, and the click returns only once the box has been closed.
    const zeb_qt_testing::ModalDialogs modal([&](QDialog& shown) {
        auto* box = qobject_cast<QMessageBox*>(&shown);
        ASSERT_TRUE(box) << shown.metaObject()->className();
        boxes << box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        zeb_qt_testing::saveScreenshot(*box, "build_failed_box");
        box->button(QMessageBox::Ok)->click();
    });

    click(dialog.findChild<QPushButton*>("generateButton"));
    const QString log = dialog.findChild<QTextEdit*>("logView")->toPlainText();
    zeb_qt_testing::saveScreenshot(dialog, "build_failed");
    ASSERT_EQ(boxes.size(), 1) << log.toStdString();
    EXPECT_TRUE(boxes[0].startsWith("Code compilation failed: CMake could not configure the build in"));
    EXPECT_TRUE(log.trimmed().endsWith(boxes[0])) << log.toStdString();
}

// Files that cannot be written end the generation as failed, with the file
// and the system's reason: a disk that runs full (a real short write of the
// kernel's) and a folder nobody may write into.
TEST_F(CodeGenRun, AGenerationThatCannotWriteItsFilesFailsNamingTheFileAndTheReason) {
    const auto dialog = makeDialog();
    setDirectory(*dialog);
    click(dialog->box("compileCheckBox"));
    // The limit covers just the click, so nothing the test itself writes before or after is cut
    // short.
    testing_support::withFileSizeLimit(512, [&] { click(dialog->button("generateButton")); });
    QString log = dialog->log();
    // Which file hits the limit first is left open; any path below the output directory will do.
    // The directory is escaped because a path may hold characters with a meaning in a pattern,
    // such as the dot.
    const QRegularExpression full("^Code generation failed: Error writing to file \"" +
                                  QRegularExpression::escape(QString::fromStdString(output().string())) +
                                  "/[^\"]+\": File too large\\.$");
    EXPECT_TRUE(full.match(log.trimmed().split('\n').back()).hasMatch()) << log.toStdString();
    EXPECT_FALSE(log.contains("completed successfully")) << log.toStdString();
    ASSERT_EQ(dialog->shown.size(), 1u) << dialog->prompts();
    EXPECT_TRUE(full.match(dialog->shown[0].text).hasMatch()) << dialog->prompts();
    EXPECT_FALSE(dialog->button("runButton")->isEnabled());

    // A folder marked immutable refuses even the superuser.
    const auto locked = m_temporary.path() / "locked";
    std::filesystem::create_directories(locked);
    // Permission bits do not stop the superuser, so that case needs the immutable attribute
    // instead of chmod.
    const bool superuser = ::geteuid() == 0;
    // Locks or unlocks the folder and tells whether that worked. As superuser it reads the present
    // attributes first and changes the one bit, so the others stay as they were; a failed step
    // ends the chain and gives false.
    const auto lock = [&](bool on) {
        if (!superuser)
            return ::chmod(locked.c_str(), on ? 0555 : 0755) == 0;
        const int descriptor = ::open(locked.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        const bool set = descriptor >= 0 && ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 &&
                         ::ioctl(descriptor, FS_IOC_SETFLAGS,
                                 &(flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL)) == 0;
        ::close(descriptor);
        return set;
    };
    // Not every file system or container lets the attribute be set. The test is then skipped from
    // here on, after its first half has already been checked.
    if (!lock(true))
        GTEST_SKIP() << "no folder can be locked here";
    // Drops the box of the first run, so that the count of one below refers to the second.
    dialog->shown.clear();
    auto* edit = dialog->widget<QLineEdit>("outputDirectoryEdit");
    edit->setText(QString::fromStdString(locked.string()));
    emit edit->editingFinished();
    click(dialog->button("generateButton"));
    // Unlocked before anything is checked: an immutable folder could not be removed with the
    // temporary directory, and a failing assertion would leave the test before a later unlock.
    ASSERT_TRUE(lock(false));
    log = dialog->log();
    // The system gives different reasons for the two locks: the immutable attribute yields
    // "Operation not permitted", missing write permission "Permission denied".
    const QString refused = QString::fromStdString("Code generation failed: Error creating directory \"" +
                                                   (locked / "sdf").string() + "\": " +
                                                   (superuser ? "Operation not permitted." : "Permission denied."));
    EXPECT_EQ(log.trimmed().split('\n').back(), refused) << log.toStdString();
    ASSERT_EQ(dialog->shown.size(), 1u) << dialog->prompts();
    EXPECT_EQ(dialog->shown[0].text, refused);
}

// The command-line uploader itself, with no board attached: its "Device not
// found." reaches the log and the retry question, asked in the dialog's own
// box, as often as the user answers Yes.
TEST_F(CodeGenRun, AnUploadThatFailsSaysWhyAndIsOfferedAgainUntilGivenUp) {
    const SimulatedBoard detection(m_temporary.path() / "flash.bin");
    const auto uploader =
        orvogen::gen::build::UploaderRegistry::singleton().getUploader(util::XmlString("trenvik-vesk"));
    util::Config config;
    uploader->copyConfiguration(config);
    const std::string program = (testing_support::binDir() / "uploader_trenvik-vesk_cmd").string();
    config.setValue("TOOL", program);
    config.setValue("TRENVIK-VESK-UPLOADER", program);
    uploader->getUploader()->setConfig(config);
    tolvane::gui::dialog::CodeGen dialog(nullptr, &m_project, nullptr);
    dialog.show();
    setDirectory(dialog);
    QStringList questions;
    // Yes starts a second round and No gives up after it, so the upload is tried in exactly two
    // rounds.
    std::deque<QMessageBox::StandardButton> answers{QMessageBox::Yes, QMessageBox::No};
    const zeb_qt_testing::ModalDialogs boxes([&](QDialog& shown) {
        auto* box = qobject_cast<QMessageBox*>(&shown);
        // A third question would find the queue empty; the assertion reports that instead of
        // reading the front of an empty deque.
        ASSERT_TRUE(box && !answers.empty()) << shown.metaObject()->className();
        questions << box->text();
        if (questions.size() == 1)
            zeb_qt_testing::saveScreenshot(*box, "upload_retry_question");
        box->button(answers.front())->click();
        answers.pop_front();
    });

    click(dialog.findChild<QPushButton*>("generateButton"));
    const QString log = dialog.findChild<QTextEdit*>("logView")->toPlainText();
    zeb_qt_testing::saveScreenshot(dialog, "upload_failed");
    EXPECT_EQ(questions, QStringList(2, "Uploading to device failed. Retry?\n\nReason: Device not found."))
        << log.toStdString();
    // The plug-in's two attempts in each of the two rounds, and each round's failure line.
    EXPECT_EQ(log.count("Device not found."), 6) << log.toStdString();
    // Each attempt logs its command line once: 2 rounds of 2 attempts make 4. Together with one
    // failure line a round, that is the 6 counted above.
    EXPECT_EQ(log.count(" -e -u "), 4) << log.toStdString();
    EXPECT_EQ(log.count("Uploading \"" + QString::fromStdString((output() / "build" / "image").string()) +
                        "\" to device failed: Device not found."),
              2)
        << log.toStdString();
    // The image is converted once for a round, not again for the second attempt within it.
    EXPECT_EQ(log.count(" -O binary "), 2) << "one objcopy line a round";
    EXPECT_FALSE(dialog.findChild<QPushButton*>("runButton")->isEnabled());
    EXPECT_FALSE(log.contains("Click on the"));
}

// No button is clicked here: given a profile, the dialog takes its settings from there, starts by
// itself once shown and closes as accepted.
TEST_F(CodeGenRun, AProfileRunWithoutBuildClosesTheDialogByItself) {
    const auto profile = tolvane::profile::Profile::create(util::XmlString("Trenvik Vesk (Standalone)"));
    util::KeyValue settings;
    // Held by reference, so the values set here land in the settings that are handed to the
    // profile below. The uploader is set on the outer level, not in this group.
    auto& codegen = settings.getChildren("codegen");
    codegen.setValue("platform", "st-cortex-m3-TrenvikVesk");
    codegen.setValue("clock_frequency", "36000000");
    codegen.setValue("toolchain", "cortex-m3-arm-gcc-TrenvikVesk");
    codegen.setValue("output_directory", output().string());
    codegen.setBooleanValue("no_compile", true);
    settings.setValue("uploader", "trenvik-vesk");
    profile->setSettings(settings);
    std::filesystem::create_directories(output());
    const auto dialog = makeDialog(profile);
    EXPECT_FALSE(dialog->widget<QTextEdit>("logView")->isVisible());
    zeb_qt_testing::saveScreenshot(*dialog, "codegen_compact");
    // Keeps the event loop running until the dialog has closed or the time limit is reached;
    // without events the run could not go on.
    QTRY_VERIFY(!dialog->isVisible());
    // The streamed message is evaluated only if the check fails, that is when there is a first box
    // to quote.
    EXPECT_TRUE(dialog->shown.empty()) << dialog->shown.front().text.toStdString();
    EXPECT_TRUE(std::filesystem::exists(output() / "report.xml"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Accepted does not mean that anything is to be started: only the first test's run with
    // debugging on expects that request.
    EXPECT_FALSE(dialog->startRequested());
}

} // namespace
