// The code-generation dialog before a run: its lists for the installation,
// the step options and how they depend on each other, the output directory
// rules and the prerequisite check.

#include "CodeGenFixture.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/ProjectSettings.h"
#include "testing/ForeignDirectory.h"
#include "testing/TemporaryDirectory.h"
#include "testing/TestOutput.h"
#include "tolvane/gui/dialog/CodeGen.h"
#include "tolvane/gui/option/Codegen.h"

#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QSettings>
#include <QUndoStack>
#include <fstream>
#include <map>
#include <set>
#include <sys/stat.h>

namespace {

using codegen_testing::click;
using tolvane::gui::dialog::clockSpeedText;

[[maybe_unused]] const auto* const installation =
    ::testing::AddGlobalTestEnvironment(new codegen_testing::Installation);

class CodeGenDialog : public codegen_testing::CodeGenTest {};

// Every file below a directory, by its path relative to it, with its bytes.
using Files = std::map<std::string, std::string>;
Files filesBelow(const std::filesystem::path& directory) {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), directory).generic_string()] =
                testing_support::readFile(entry.path());
    return files;
}

// An environment variable set while the object lives.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::filesystem::path& value)
        : m_name(name), m_saved(qgetenv(name)) {
        qputenv(name, QByteArray::fromStdString(value.string()));
    }
    ~EnvironmentVariable() {
        if (m_saved.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_saved);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* const m_name;
    const QByteArray m_saved;
};

TEST(ClockSpeedText, WholeHertzInTheLargestUnitBelowAThousandOthersUnchanged) {
    const std::vector<std::pair<QString, QString>> cases = {{"500", "500 Hz"},
                                                            {"1000", "1 kHz"},
                                                            {"32768", "32.768 kHz"},
                                                            {"1000000", "1 MHz"},
                                                            {"72000000", "72 MHz"},
                                                            {"999999", "999.999 kHz"},
                                                            {"ext", "ext"},
                                                            {"", ""},
                                                            {"-5", "-5"},
                                                            {"8e6", "8e6"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(clockSpeedText(value), text) << value.toStdString();
}

TEST_F(CodeGenDialog, ListsTheBoardsPlatformClockToolChainUploaderAndDebugger) {
    const auto dialog = makeDialog();
    EXPECT_EQ(dialog->entries("platformList"), QStringList{"st-cortex-m3-TrenvikVesk"});
    EXPECT_EQ(dialog->entries("toolChainList"), QStringList{"cortex-m3-arm-gcc-TrenvikVesk"});
    EXPECT_EQ(dialog->entries("uploaderList"), QStringList{"trenvik-vesk"});
    EXPECT_EQ(dialog->entries("debuggerList"), QStringList{"modbus-vesk"});
    QComboBox* clock = dialog->list("clockList");
    ASSERT_GT(clock->count(), 0);
    EXPECT_TRUE(clock->isEnabled());
    // Every entry shows its value the way the clock text rule does.
    for (int i = 0; i < clock->count(); ++i)
        EXPECT_EQ(clock->itemText(i), clockSpeedText(clock->itemData(i).toString()));
    EXPECT_TRUE(dialog->shown.empty());
    // The uploader is attached: the project's settings name it with its variables.
    const auto& settings = *m_project.orvogenProject()->settings();
    EXPECT_EQ(settings.getValue(orvogen::model::ProjectSettings::UPLOADER, std::string()), "trenvik-vesk");
    EXPECT_EQ(settings.getValue(orvogen::model::ProjectSettings::DEBUGGER, std::string()), "modbus-vesk");
}

// The board runs at 36 MHz, which its runtime sets up: that is what the
// dialog offers, and a run hands it to the build.
TEST_F(CodeGenDialog, OffersTheBoardsClockAndHandsItToTheBuild) {
    const auto dialog = makeDialog();
    EXPECT_EQ(dialog->entries("clockList"), QStringList{"36 MHz"});
    EXPECT_EQ(dialog->list("clockList")->currentData().toString(), "36000000");

    testing_support::TemporaryDirectory output;
    auto* edit = dialog->widget<QLineEdit>("outputDirectoryEdit");
    QTest::keyClicks(edit, QString::fromStdString(output.path().string()));
    emit edit->editingFinished();
    click(dialog->box("compileCheckBox"));
    click(dialog->button("generateButton"));
    const std::string list = testing_support::readFile(output.path() / "CMakeLists.txt");
    EXPECT_NE(list.find("\t-DF_CPU=36000000\n"), std::string::npos) << list;
}

TEST_F(CodeGenDialog, ANewProjectStartsWithCleanCompileAndUploadChecked) {
    const auto dialog = makeDialog();
    EXPECT_TRUE(dialog->box("cleanCheckBox")->isChecked());
    EXPECT_TRUE(dialog->box("compileCheckBox")->isChecked());
    EXPECT_TRUE(dialog->box("uploadCheckBox")->isChecked());
    EXPECT_FALSE(dialog->box("debugCheckBox")->isChecked());
    EXPECT_FALSE(dialog->box("serviceCheckBox")->isChecked());
    EXPECT_FALSE(dialog->box("ignoreProgramIdCheckBox")->isChecked());
    EXPECT_FALSE(dialog->box("ignoreProgramIdCheckBox")->isEnabled());
    EXPECT_FALSE(dialog->button("runButton")->isEnabled());
    EXPECT_EQ(dialog->button("runButton")->text(), "&Run");
    EXPECT_EQ(dialog->windowTitle(), "Code Generation");
    zeb_qt_testing::saveScreenshot(*dialog, "codegen_dialog");
}

TEST_F(CodeGenDialog, SpeaksGerman) {
    zeb_qt_testing::useLanguage("de");
    const auto dialog = makeDialog();
    zeb_qt_testing::useLanguage("en");
    EXPECT_EQ(dialog->windowTitle(), "Codegenerierung");
    EXPECT_EQ(dialog->button("generateButton")->text(), "&Generieren");
    EXPECT_EQ(dialog->box("cleanCheckBox")->text(), "Ausgabeverzeichnis zuerst &leeren");
}

TEST_F(CodeGenDialog, StoredOptionsAreReadEachSeeingTheOneBefore) {
    auto& codegen =
        m_project.orvogenProject()->settings()->getChildren(orvogen::model::ProjectSettings::CODEGEN);
    codegen.setBooleanValue("debug", true);
    codegen.setBooleanValue("service", true);
    codegen.setValue("prefix", "my_");
    const auto dialog = makeDialog();
    EXPECT_TRUE(dialog->box("debugCheckBox")->isChecked());
    EXPECT_FALSE(dialog->box("serviceCheckBox")->isChecked());
    EXPECT_FALSE(dialog->box("serviceCheckBox")->isEnabled());
    EXPECT_EQ(dialog->button("runButton")->text(), "&Debug");
    EXPECT_EQ(dialog->widget<QLineEdit>("prefixEdit")->text(), "my_");
}

TEST_F(CodeGenDialog, StepOptionsFollowEachOther) {
    const auto dialog = makeDialog();
    QCheckBox* compile = dialog->box("compileCheckBox");
    QCheckBox* upload = dialog->box("uploadCheckBox");
    QCheckBox* debug = dialog->box("debugCheckBox");
    QCheckBox* service = dialog->box("serviceCheckBox");
    QCheckBox* ignore = dialog->box("ignoreProgramIdCheckBox");

    click(debug);
    EXPECT_TRUE(debug->isChecked());
    EXPECT_EQ(dialog->button("runButton")->text(), "&Debug");
    EXPECT_FALSE(service->isEnabled());
    EXPECT_TRUE(ignore->isEnabled());

    // Ignoring the program identifier locks building and uploading off and debugging on.
    click(ignore);
    EXPECT_FALSE(compile->isChecked());
    EXPECT_FALSE(compile->isEnabled());
    EXPECT_FALSE(upload->isChecked());
    EXPECT_FALSE(upload->isEnabled());
    EXPECT_TRUE(debug->isChecked());
    EXPECT_FALSE(debug->isEnabled());
    EXPECT_TRUE(ignore->isChecked());
    click(ignore);
    EXPECT_TRUE(compile->isChecked() && compile->isEnabled());
    EXPECT_TRUE(upload->isChecked() && upload->isEnabled());
    EXPECT_TRUE(debug->isChecked() && debug->isEnabled());

    // No build, no upload, no debugging.
    click(compile);
    EXPECT_FALSE(upload->isChecked());
    EXPECT_FALSE(upload->isEnabled());
    EXPECT_FALSE(debug->isChecked());
    EXPECT_EQ(dialog->button("runButton")->text(), "&Run");
    click(compile);
    EXPECT_TRUE(upload->isEnabled());
    EXPECT_FALSE(upload->isChecked());

    // The service interface and debugging exclude each other.
    click(upload);
    click(service);
    EXPECT_TRUE(service->isChecked());
    EXPECT_FALSE(debug->isEnabled());
}

TEST_F(CodeGenDialog, ClosingWithoutARunWritesNothingToTheProject) {
    const auto dialog = makeDialog();
    const int commands = m_project.undoStack()->count();
    click(dialog->box("cleanCheckBox"));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(m_project.undoStack()->count(), commands);
    EXPECT_FALSE(m_project.orvogenProject()
                     ->settings()
                     ->getChildren(orvogen::model::ProjectSettings::CODEGEN)
                     .isSet("no_clean"));
}

TEST_F(CodeGenDialog, AProfileNamingAnUnknownPlatformShowsOneWarningThenTheFullDialog) {
    const auto profile = tolvane::profile::Profile::create(util::XmlString("Trenvik Vesk"));
    util::KeyValue settings;
    settings.getChildren("codegen").setValue("platform", "no-such-platform");
    settings.getChildren("codegen").setValue("prefix", "p_");
    profile->setSettings(settings);
    const auto dialog = makeDialog(profile);
    EXPECT_EQ(dialog->windowTitle(), "Code Generation - Trenvik Vesk");
    QTRY_COMPARE(dialog->shown.size(), 1u);
    EXPECT_EQ(
        dialog->shown[0].text,
        "Invalid platform \"no-such-platform\" specified in profile \"Trenvik Vesk\". Please review settings "
        "manually.");
    EXPECT_EQ(dialog->windowTitle(), "Code Generation");
    EXPECT_EQ(dialog->focusWidget(), dialog->list("platformList"));
    // What does not depend on the platform is applied all the same.
    EXPECT_EQ(dialog->widget<QLineEdit>("prefixEdit")->text(), "p_");
    EXPECT_TRUE(dialog->log().isEmpty());
}

// The output directory rules, each before anything is generated.
class OutputDirectory : public codegen_testing::CodeGenTest {
protected:
    OutputDirectory() {
        QSettings().setValue("CodeGeneration/useTemporaryDirectory", false);
        m_dialog = makeDialog();
        // No build: these tests look at the directory only.
        click(m_dialog->box("compileCheckBox"));
    }

    void setDirectory(const std::filesystem::path& directory) {
        auto* edit = m_dialog->widget<QLineEdit>("outputDirectoryEdit");
        // Typed as a whole: QTest types no key beyond ASCII.
        edit->setText(QString::fromStdString(directory.string()));
        // Leaving the field; Return would also press the default button, Generate.
        emit edit->editingFinished();
    }
    void generate() { click(m_dialog->button("generateButton")); }
    void setPrefix(const QString& prefix) { m_dialog->widget<QLineEdit>("prefixEdit")->setText(prefix); }

    testing_support::TemporaryDirectory m_temporary;
    std::unique_ptr<codegen_testing::AnsweredCodeGen> m_dialog;
};

// The box lists exactly what the check refuses, and each is refused.
TEST_F(OutputDirectory, ForbiddenCharactersAreRefusedBeforeAnythingIsWritten) {
    const QStringList refused = tolvane::gui::option::Codegen::refusedPathCharacters();
    ASSERT_TRUE(refused.contains("~"));
    for (const QString& character : refused) {
        m_dialog->shown.clear();
        const auto directory = m_temporary.path() / ("with" + character + "in").toStdString();
        setDirectory(directory);
        generate();
        ASSERT_EQ(m_dialog->shown.size(), 1u) << character.toStdString() << m_dialog->prompts();
        EXPECT_EQ(m_dialog->shown[0].icon, QMessageBox::Critical);
        EXPECT_EQ(m_dialog->shown[0].text,
                  "The output directory name must not contain any of the following characters (in order to "
                  "avoid compatibility issues with some compilers):\n\n# ; $ ` % ä Ä ö Ö ü Ü ß ~");
        EXPECT_FALSE(std::filesystem::exists(directory));
        EXPECT_FALSE(m_dialog->button("runButton")->isEnabled());
    }
}

TEST_F(OutputDirectory, ADefaultDirectoryWithAForbiddenCharacterAlsoNamesThePreferences) {
    QSettings().setValue("CodeGeneration/codegenDirectory",
                         QString::fromStdString((m_temporary.path() / "a#b").string()));
    setDirectory("");
    generate();
    ASSERT_EQ(m_dialog->shown.size(), 1u) << m_dialog->prompts();
    EXPECT_TRUE(m_dialog->shown[0].text.contains("change the preference settings"));
}

TEST_F(OutputDirectory, AMissingDirectoryIsMadeOnlyWhenTheUserAgrees) {
    const auto directory = m_temporary.path() / "new" / "tree";
    setDirectory(directory);
    m_dialog->answers = {QMessageBox::No};
    generate();
    ASSERT_EQ(m_dialog->shown.size(), 1u) << m_dialog->prompts();
    EXPECT_EQ(m_dialog->shown[0].text, QString::fromStdString("The selected output directory \"" +
                                                              directory.string() +
                                                              "\" does not exist. Would you like to create it?"));
    EXPECT_EQ(m_dialog->shown[0].defaultButton, QMessageBox::Yes);
    EXPECT_FALSE(std::filesystem::exists(directory));

    m_dialog->answers = {QMessageBox::Yes};
    generate();
    EXPECT_TRUE(std::filesystem::exists(directory / "report.xml")) << m_dialog->log().toStdString();
    EXPECT_TRUE(m_dialog->button("runButton")->isEnabled());
}

TEST_F(OutputDirectory, AForeignDirectoryIsWrittenIntoOnlyAfterAskingAndKeepsWhatItHeld) {
    // A report alone does not make a directory one that generation wrote.
    const auto directory = m_temporary.path() / "mine";
    m_temporary.file("mine/letter.txt", "keep me");
    m_temporary.file("mine/sub/notes.txt", "and me");
    m_temporary.file("mine/report.xml", "<my own report/>");
    const auto before = filesBelow(directory);
    setDirectory(directory);
    generate();
    ASSERT_EQ(m_dialog->shown.size(), 1u) << m_dialog->prompts();
    EXPECT_TRUE(
        m_dialog->shown[0].text.contains("does not seem to have been previously used for code generation"));
    EXPECT_TRUE(m_dialog->shown[0].text.contains("Nothing else in it is changed"));
    EXPECT_EQ(filesBelow(directory), before);

    m_dialog->shown.clear();
    m_dialog->answers = {QMessageBox::Yes};
    generate();
    ASSERT_TRUE(std::filesystem::exists(directory / "sdf" / "global.c")) << m_dialog->log().toStdString();
    const auto after = filesBelow(directory);
    EXPECT_EQ(after.at("letter.txt"), "keep me");
    EXPECT_EQ(after.at("sub/notes.txt"), "and me");

    // Now generation wrote there: cleaned again without a question, and a file
    // the user put among the generated ones stays.
    m_dialog->shown.clear();
    m_temporary.file("mine/sdf/stale.c", "mine too");
    generate();
    EXPECT_TRUE(m_dialog->shown.empty()) << m_dialog->prompts();
    EXPECT_EQ(filesBelow(directory).at("sdf/stale.c"), "mine too");
    EXPECT_EQ(filesBelow(directory).at("letter.txt"), "keep me");
}

// The clean removes the files and folders the earlier generation wrote and
// nothing of the user's, byte for byte, wherever the user put it.
TEST_F(OutputDirectory, CleaningRemovesWhatTheEarlierGenerationWroteAndNothingElse) {
    const auto directory = m_temporary.path() / "tree";
    std::filesystem::create_directories(directory);
    setDirectory(directory);
    setPrefix("first_");
    generate();
    ASSERT_TRUE(std::filesystem::exists(directory / "sdf" / "first_global.c"))
        << m_dialog->log().toStdString();
    const std::string binary("\0\xff\r\n bytes", 10);
    m_temporary.file("tree/letter.bin", binary);
    m_temporary.file("tree/mine/deep/notes.txt", "notes");
    m_temporary.file("tree/sdf/notes.txt", "beside the generated files");
    m_temporary.file("tree/units/primitive/own.h", "/* mine */");

    setPrefix("second_");
    generate();
    EXPECT_TRUE(m_dialog->shown.empty()) << m_dialog->prompts();
    const auto after = filesBelow(directory);
    EXPECT_EQ(after.at("letter.bin"), binary);
    EXPECT_EQ(after.at("mine/deep/notes.txt"), "notes");
    EXPECT_EQ(after.at("sdf/notes.txt"), "beside the generated files");
    EXPECT_EQ(after.at("units/primitive/own.h"), "/* mine */");
    EXPECT_TRUE(after.contains("sdf/second_global.c"));
    for (const auto& [file, content] : after)
        EXPECT_EQ(file.find("first_"), std::string::npos) << file << " was left from the earlier run";
    // A folder only the earlier run used is gone with its files.
    EXPECT_FALSE(std::filesystem::exists(directory / "sfc" / "first_sfc.c"));
}

// The record in a directory is the user's to prepare, and so anybody's who
// may write there: one that is no plain file stops the clean at once with
// its reason, and lines that name no path are left alone and named.
TEST_F(OutputDirectory, ARecordThatCannotBeUsedStopsTheCleanSayingWhy) {
    const auto directory = m_temporary.path() / "tree";
    std::filesystem::create_directories(directory);
    setDirectory(directory);
    generate();
    const auto record = directory / "generated-files.txt";
    ASSERT_TRUE(std::filesystem::exists(record)) << m_dialog->log().toStdString();

    m_temporary.file("tree/user.txt", "thesis");
    std::ofstream(record, std::ios::app) << std::string("file user.txt\0.c\n", 17);
    generate();
    EXPECT_TRUE(m_dialog->shown.empty()) << m_dialog->prompts();
    EXPECT_TRUE(m_dialog->log().contains(QString::fromStdString("Lines of \"" + record.string() +
                                                                "\" that name nothing inside the directory "
                                                                "were left alone: ")))
        << m_dialog->log().toStdString();
    EXPECT_EQ(testing_support::readFile(directory / "user.txt"), "thesis");

    std::filesystem::remove(record);
    ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
    // Not the record of a generation: asked first, then refused unread.
    m_dialog->answers = {QMessageBox::Yes, QMessageBox::Abort};
    generate();
    ASSERT_EQ(m_dialog->shown.size(), 2u) << m_dialog->prompts();
    EXPECT_TRUE(m_dialog->shown[1].text.contains(
        QString::fromStdString("Reason: The generation record \"" + record.string() + "\" is not a regular file.")))
        << m_dialog->shown[1].text.toStdString();
    EXPECT_EQ(testing_support::readFile(directory / "user.txt"), "thesis");
    EXPECT_TRUE(std::filesystem::exists(directory / "sdf" / "global.c"));
}

TEST_F(OutputDirectory, CheckingTheBuildProgramsBuildsNothingInTheWorkingDirectory) {
    // make started without arguments builds the first target of a makefile
    // in its working directory.
    const QString saved = QDir::currentPath();
    std::ofstream(m_temporary.path() / "Makefile") << "all:\n\ttouch built\n";
    QDir::setCurrent(QString::fromStdString(m_temporary.path().string()));
    click(m_dialog->box("compileCheckBox"));
    // The run stops at the directory, after the prerequisites.
    setDirectory(m_temporary.path() / "stop#here");
    generate();
    QDir::setCurrent(saved);
    EXPECT_TRUE(m_dialog->log().contains("The build programs are available: ")) << m_dialog->log().toStdString();
    EXPECT_FALSE(std::filesystem::exists(m_temporary.path() / "built"));
}

TEST_F(OutputDirectory, WithoutCleaningTheDirectoryKeepsItsContent) {
    const auto directory = m_temporary.path() / "kept";
    std::filesystem::create_directories(directory);
    std::ofstream(directory / "letter.txt") << "keep me";
    setDirectory(directory);
    click(m_dialog->box("cleanCheckBox"));
    generate();
    EXPECT_TRUE(m_dialog->shown.empty()) << m_dialog->prompts();
    EXPECT_TRUE(std::filesystem::exists(directory / "letter.txt"));
    EXPECT_TRUE(std::filesystem::exists(directory / "report.xml"));
}

// The default lies in the user's own cache directory, one directory per
// project file; the field stays empty and shows where the files go.
TEST_F(OutputDirectory, TheDefaultIsTheUsersOwnWithADirectoryForEachProject) {
    QSettings().setValue("CodeGeneration/useTemporaryDirectory", true);
    const EnvironmentVariable cache("XDG_CACHE_HOME", m_temporary.path() / "cache");
    const std::filesystem::path defaults = m_temporary.path() / "cache" / "velorin";
    std::set<std::filesystem::path> generated;
    for (const char* folder : {"one", "two"}) {
        m_project.setFileInfo(QFileInfo(QString::fromStdString((m_temporary.path() / folder).string()) +
                                        QStringLiteral("/blinky.trvx")));
        m_dialog = makeDialog();
        click(m_dialog->box("compileCheckBox"));
        auto* edit = m_dialog->widget<QLineEdit>("outputDirectoryEdit");
        EXPECT_TRUE(edit->text().isEmpty());
        const QString shown = edit->placeholderText();
        generate();
        EXPECT_TRUE(m_dialog->shown.empty()) << m_dialog->prompts();
        ASSERT_TRUE(std::filesystem::is_directory(defaults)) << m_dialog->log().toStdString();
        EXPECT_TRUE(m_dialog->log().contains(shown)) << shown.toStdString() << m_dialog->log().toStdString();
        EXPECT_TRUE(std::filesystem::exists(shown.toStdString() + "/report.xml")) << shown.toStdString();
        generated.insert(shown.toStdString());
        // Closed and opened again, the field is still empty.
        click(m_dialog->button("runButton"));
        m_dialog = makeDialog();
        EXPECT_TRUE(m_dialog->widget<QLineEdit>("outputDirectoryEdit")->text().isEmpty());
        EXPECT_EQ(m_dialog->widget<QLineEdit>("outputDirectoryEdit")->placeholderText(), shown);
    }
    EXPECT_EQ(generated.size(), 2u);
    for (const auto& directory : generated)
        EXPECT_EQ(directory.parent_path(), defaults) << directory;
}

TEST_F(OutputDirectory, ADirectoryOfTheUsersNamingAVariableIsExpanded) {
    const EnvironmentVariable base("CODEGEN_TEST_BASE", m_temporary.path());
    QSettings().setValue("CodeGeneration/codegenDirectory", "${CODEGEN_TEST_BASE}/out");
    std::filesystem::create_directories(m_temporary.path() / "out");
    setDirectory("");
    generate();
    EXPECT_TRUE(std::filesystem::exists(m_temporary.path() / "out" / "velorin" / "unnamed" / "report.xml"))
        << m_dialog->log().toStdString();
}

// Neither a symbolic link nor another user's directory receives the tree:
// whoever made it could redirect or change what is built and uploaded.
TEST_F(OutputDirectory, ALinkOrADirectoryOfAnotherUserIsRefusedNamingIt) {
    const auto target = m_temporary.path() / "target";
    m_temporary.file("target/important.txt", "mine");
    std::filesystem::create_directory_symlink(target, m_temporary.path() / "link");
    const std::vector<std::pair<std::filesystem::path, QString>> cases = {
        {m_temporary.path() / "link", "is a symbolic link"},
        {testing_support::directoryOfAnotherUser(m_temporary.path()), "belongs to another user"}};
    for (const auto& [directory, why] : cases) {
        m_dialog->shown.clear();
        setDirectory(directory);
        generate();
        ASSERT_EQ(m_dialog->shown.size(), 1u) << directory << m_dialog->prompts();
        EXPECT_EQ(m_dialog->shown[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(m_dialog->shown[0].text.contains(QString::fromStdString(directory.string())))
            << m_dialog->shown[0].text.toStdString();
        EXPECT_TRUE(m_dialog->shown[0].text.contains(why)) << m_dialog->shown[0].text.toStdString();
        EXPECT_FALSE(std::filesystem::exists(directory / "report.xml"));
        EXPECT_FALSE(m_dialog->button("runButton")->isEnabled());
    }
    EXPECT_EQ(filesBelow(target), (Files{{"important.txt", "mine"}}));
}

// What the build tools would read as something else than a path is refused
// before the directory is made, naming the character.
TEST_F(OutputDirectory, CharactersTheBuildCannotTakeAreRefusedNamingThem) {
    const std::pair<const char*, const char*> cases[] = {{"with\"in", "\""}, {"with\\in", "\\"},
                                                         {"with:in", ":"},     {"with|in", "|"},
                                                         {"with[in", "["},     {"with]in", "]"},
                                                         {"ending in ", " "}};
    for (const auto& [name, part] : cases) {
        m_dialog->shown.clear();
        const auto directory = m_temporary.path() / name;
        setDirectory(directory);
        generate();
        ASSERT_EQ(m_dialog->shown.size(), 1u) << part << m_dialog->prompts();
        EXPECT_EQ(m_dialog->shown[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(m_dialog->shown[0].text.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(part))))
            << m_dialog->shown[0].text.toStdString();
        EXPECT_FALSE(std::filesystem::exists(directory));
    }
}

// A relative directory is one below the project file's folder.
TEST_F(OutputDirectory, ARelativeDirectoryIsTakenFromTheProjectFilesFolder) {
    setDirectory("generated/here");
    generate();
    ASSERT_EQ(m_dialog->shown.size(), 1u) << m_dialog->prompts();
    EXPECT_TRUE(m_dialog->shown[0].text.contains("has not been saved"))
        << m_dialog->shown[0].text.toStdString();

    m_dialog->shown.clear();
    m_project.setFileInfo(QFileInfo(QString::fromStdString((m_temporary.path() / "project").string()) +
                                    QStringLiteral("/blinky.trvx")));
    m_dialog->answers = {QMessageBox::Yes};
    generate();
    const auto directory = m_temporary.path() / "project" / "generated" / "here";
    ASSERT_TRUE(std::filesystem::exists(directory / "report.xml")) << m_dialog->prompts();
    const std::string list = testing_support::readFile(directory / "CMakeLists.txt");
    EXPECT_NE(list.find("\"" + directory.string() + "\""), std::string::npos) << list;
}

TEST_F(CodeGenDialog, AMissingToolChainIsReportedAndTheBuildCanBeDisabled) {
    const codegen_testing::ToolChainVariable missing(boardToolChain(), "ARM_GCC_DIR", "/nonexistent/arm");
    testing_support::TemporaryDirectory output;
    const auto dialog = makeDialog();
    auto* edit = dialog->widget<QLineEdit>("outputDirectoryEdit");
    QTest::keyClicks(edit, QString::fromStdString(output.path().string()));
    // Leaving the field; Return would also press the default button, Generate.
    emit edit->editingFinished();

    // Abort: nothing generated, the dialog keeps its Cancel.
    dialog->disableOrAbortAnswers = {1};
    click(dialog->button("generateButton"));
    ASSERT_EQ(dialog->questions.size(), 1u) << dialog->prompts();
    EXPECT_TRUE(dialog->questions[0].startsWith("At least one build program is not available."));
    QString log = dialog->log();
    EXPECT_TRUE(log.contains("Compiler (/nonexistent/arm/arm-none-eabi-gcc) is not available."))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Archiver (/nonexistent/arm/arm-none-eabi-ar) is not available."));
    EXPECT_TRUE(log.contains("Aborting at the user's request."));
    EXPECT_FALSE(log.contains("The build programs are available"));
    EXPECT_FALSE(std::filesystem::exists(output.path() / "report.xml"));
    EXPECT_EQ(dialog->button("cancelButton")->text(), "&Cancel");

    // Disable: the build and the upload are left out, the code is generated.
    dialog->disableOrAbortAnswers = {0};
    click(dialog->button("generateButton"));
    log = dialog->log();
    EXPECT_TRUE(log.contains("Disabling build step at the user's request."));
    EXPECT_FALSE(dialog->box("compileCheckBox")->isChecked());
    EXPECT_FALSE(dialog->box("uploadCheckBox")->isChecked());
    EXPECT_EQ(dialog->questions.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(output.path() / "report.xml"))
        << log.toStdString() << (dialog->shown.empty() ? "" : dialog->shown[0].text.toStdString());
    EXPECT_TRUE(dialog->button("runButton")->isEnabled());
    EXPECT_EQ(dialog->button("cancelButton")->text(), "&Close");
}

// Browse opens where the files go now, or at the nearest folder of it that
// exists, and the choice becomes the output directory.
TEST_F(OutputDirectory, BrowsingStartsWhereTheFilesGo) {
    const EnvironmentVariable cache("XDG_CACHE_HOME", m_temporary.path() / "cache");
    m_dialog = makeDialog();
    const auto browse = [this](const std::filesystem::path& choice) {
        m_dialog->chosenDirectory = QString::fromStdString(choice.string());
        click(m_dialog->button("browseButton"));
        return m_dialog->browsedFrom.toStdString();
    };
    // The default below the cache folder, which does not exist yet.
    std::filesystem::create_directories(m_temporary.path() / "chosen");
    EXPECT_EQ(browse(m_temporary.path() / "chosen"), m_temporary.path().string());
    EXPECT_EQ(m_dialog->widget<QLineEdit>("outputDirectoryEdit")->text().toStdString(),
              (m_temporary.path() / "chosen").string());
    // The directory given, or the nearest folder of it that exists.
    EXPECT_EQ(browse(""), (m_temporary.path() / "chosen").string());
    setDirectory(m_temporary.path() / "chosen" / "not" / "yet");
    EXPECT_EQ(browse(""), (m_temporary.path() / "chosen").string());
    // A relative one below the project file's folder.
    std::filesystem::create_directories(m_temporary.path() / "project" / "out");
    m_project.setFileInfo(QFileInfo(QString::fromStdString((m_temporary.path() / "project" / "blinky.trvx").string())));
    setDirectory("out");
    EXPECT_EQ(browse(""), (m_temporary.path() / "project" / "out").string());
    EXPECT_EQ(m_dialog->widget<QLineEdit>("outputDirectoryEdit")->text(), "out") << "a cancelled choice changes nothing";
}

// Alt and a letter reaches one control only: the letters of the controls
// shown together differ, in English and in German, whichever text the Run
// and Cancel buttons show.
TEST_F(CodeGenDialog, AcceleratorsAreDistinctInEnglishAndGerman) {
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        zeb_qt_testing::useLanguage(language);
        const auto dialog = makeDialog();
        const auto translated = [](const char* text) {
            return QCoreApplication::translate("tolvane::gui::dialog::CodeGen", text);
        };
        // Each control with the texts it may show.
        std::vector<std::pair<const QWidget*, QString>> texts = {
            {dialog->button("runButton"), translated("&Debug")},
            {dialog->button("cancelButton"), translated("&Close")}};
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible())
                texts.emplace_back(button, button->text());
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible() && label->buddy())
                texts.emplace_back(label->buddy(), label->text());
        std::map<QString, std::set<const QWidget*>> controls;
        std::map<QString, QStringList> shown;
        for (const auto& [control, text] : texts)
            if (const QKeySequence letter = QKeySequence::mnemonic(text); !letter.isEmpty()) {
                controls[letter.toString()].insert(control);
                shown[letter.toString()] << text;
            }
        for (const auto& [letter, sharing] : controls)
            EXPECT_EQ(sharing.size(), 1u) << letter.toStdString() << ": " << shown[letter].join(" | ").toStdString();
        EXPECT_GE(controls.size(), 17u);
    }
    zeb_qt_testing::useLanguage("en");
}

// A failed run leaves nothing to run or debug, and options the project
// holds already make no undo step.
TEST_F(OutputDirectory, AFailedRunLeavesNothingToRunAndUnchangedOptionsNoUndoStep) {
    const auto directory = m_temporary.path() / "tree";
    std::filesystem::create_directories(directory);
    setDirectory(directory);
    generate();
    ASSERT_TRUE(m_dialog->button("runButton")->isEnabled()) << m_dialog->log().toStdString();
    // Only an upload leaves a target to release.
    EXPECT_TRUE(m_dialog->log().trimmed().endsWith("Click on the \"Run\" button to close this dialog."))
        << m_dialog->log().toStdString();
    EXPECT_FALSE(m_dialog->log().contains("Run Target"));
    EXPECT_FALSE(m_dialog->log().contains("release the target"));

    // Now the directory is a file; kept, the run fails.
    std::filesystem::remove_all(directory);
    std::ofstream(directory) << "a file of the user's";
    m_dialog->answers = {QMessageBox::No};
    generate();
    EXPECT_FALSE(m_dialog->button("runButton")->isEnabled());
    EXPECT_FALSE(m_dialog->startRequested());
    const int commands = m_project.undoStack()->count();
    click(m_dialog->button("cancelButton"));
    EXPECT_EQ(m_project.undoStack()->count(), commands + 1) << "the changed options are kept";

    // The same options once more: closing changes nothing in the project.
    m_project.undoStack()->setClean();
    m_dialog = makeDialog();
    ASSERT_FALSE(m_dialog->box("compileCheckBox")->isChecked()) << "as the project keeps it";
    m_dialog->answers = {QMessageBox::No};
    generate();
    click(m_dialog->button("cancelButton"));
    EXPECT_EQ(m_project.undoStack()->count(), commands + 1) << m_dialog->prompts();
    EXPECT_TRUE(m_project.undoStack()->isClean());
}

} // namespace
