// The program's command line: what is collected, what is shown and how the
// start goes on.
#include "tolvane/program/CommandLine.h"

#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using tolvane::program::CommandLineOutcome;
using tolvane::program::parseCommandLine;

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    CommandLineOutcome outcome;
    std::vector<std::string> files;
    // What the box shows first, before the options; nothing: no box.
    std::optional<std::string> shownFirst;
};

// The options as the parser lays them out, and the close hint.
std::string optionsText() {
    return "Allowed options:\n"
           "  -h [ --help ]         produce this help message\n"
           "  --file-open arg       open project file arg (may be specified multiple times)\n"
           "\n"
           "Click OK to close " +
           QCoreApplication::applicationName().toStdString() + ".";
}

void PrintTo(const CommandLineCase& example, std::ostream* out) {
    *out << example.name;
}

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, CollectsTheFilesOrShowsTheOptions) {
    const CommandLineCase& example = GetParam();
    std::vector<const char*> argv{"tolvane"};
    for (const std::string& argument : example.arguments)
        argv.push_back(argument.c_str());
    std::vector<std::string> files{"kept.trvx"};
    std::vector<QString> shown;

    const CommandLineOutcome outcome = parseCommandLine(static_cast<int>(argv.size()), argv.data(), files,
                                                        [&shown](const QString& text) { shown.push_back(text); });

    EXPECT_EQ(outcome, example.outcome);
    std::vector<std::string> expectedFiles{"kept.trvx"};
    expectedFiles.insert(expectedFiles.end(), example.files.begin(), example.files.end());
    EXPECT_EQ(files, expectedFiles);
    if (!example.shownFirst) {
        EXPECT_TRUE(shown.empty());
        return;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().toStdString(), *example.shownFirst + optionsText());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandLineCase{"None", {}, CommandLineOutcome::Run, {}, std::nullopt},
        CommandLineCase{"ShortHelp", {"-h"}, CommandLineOutcome::HelpShown, {}, ""},
        CommandLineCase{"LongHelpBeforeAFile", {"--help", "a.trvx"}, CommandLineOutcome::HelpShown, {}, ""},
        CommandLineCase{"TwoFiles", {"a.trvx", "b.trvx"}, CommandLineOutcome::Run, {"a.trvx", "b.trvx"},
                        std::nullopt},
        CommandLineCase{"NamedAndPlainFilesInTheirOrder",
                        {"a.trvx", "--file-open", "b.trvx", "c.trvx", "--file-open=d trvx.trvx"},
                        CommandLineOutcome::Run,
                        {"a.trvx", "b.trvx", "c.trvx", "d trvx.trvx"},
                        std::nullopt},
        CommandLineCase{"UnknownOption", {"a.trvx", "--bogus"}, CommandLineOutcome::Rejected, {},
                        "unrecognised option '--bogus'\n\n"},
        CommandLineCase{"MissingValue", {"--file-open"}, CommandLineOutcome::Rejected, {},
                        "the required argument for option '--file-open' is missing\n\n"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

// The program changes its working directory before it opens the files: a
// name relative to where it was started is made absolute from there.
TEST(CommandLineFiles, RelativeNamesAreTakenFromTheStartDirectory) {
    const std::vector<std::string> named{"blinky.trvx", "projects/../pong.trvx", "/opt/demo/x.trvx", "",
                                         "Gr\xc3\xbc\xc3\x9f" "e.trvx"};
    EXPECT_EQ(tolvane::program::absoluteFileNames(named, "/home/user/work"),
              (std::vector<std::string>{"/home/user/work/blinky.trvx", "/home/user/work/pong.trvx",
                                        "/opt/demo/x.trvx", "", "/home/user/work/Gr\xc3\xbc\xc3\x9f" "e.trvx"}));
}

TEST(CommandLineHelp, IsInTheChosenLanguage) {
    zeb_qt_testing::useLanguage("de");
    std::vector<const char*> argv{"tolvane", "-h"};
    std::vector<std::string> files;
    QString shown;
    parseCommandLine(2, argv.data(), files, [&shown](const QString& text) { shown = text; });
    zeb_qt_testing::useLanguage("en");
    EXPECT_TRUE(shown.startsWith("Erlaubte Optionen:\n")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("diese Hilfe anzeigen")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Klicken Sie auf OK, um %1 zu schließen.")
                                   .arg(QCoreApplication::applicationName())))
        << shown.toStdString();
}

// The box the program shows: no parent, the application's name as title,
// the information icon and one Ok button, which closes it.
TEST(CommandLineHelp, ShowsAnInformationBoxClosedByOk) {
    std::optional<QString> title;
    QTimer::singleShot(0, [&title] {
        QMessageBox* box = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QMessageBox*>(widget); shown && shown->isVisible())
                box = shown;
        ASSERT_TRUE(box);
        title = box->windowTitle();
        EXPECT_EQ(box->parent(), nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        zeb_qt_testing::saveScreenshot(*box, "help_box");
        box->button(QMessageBox::Ok)->click();
    });
    std::vector<const char*> argv{"tolvane", "--help"};
    std::vector<std::string> files;
    EXPECT_EQ(parseCommandLine(2, argv.data(), files), CommandLineOutcome::HelpShown);
    EXPECT_EQ(title, QCoreApplication::applicationName());
}

} // namespace
