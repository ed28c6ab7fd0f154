// The window's file commands: the save prompt on closing, Save and Save As,
// opening missing, broken and saved files, recent files, import and drops.

#include "MainWindowFixture.h"
#include "orvogen/model/Project.h"
#include "testing/CapturedLog.h"
#include "testing/ExternalCommand.h"
#include "testing/ProjectFiles.h"
#include "testing/TestOutput.h"
#include "tolvane/project/ProjectFile.h"
#include "zeb/qt/FileDialogs.h"
#include "zeb/qt/FileHistory2.h"
#include "zeb/qt/log/View.h"
#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextBlock>
#include <QUrl>
#include <fstream>
#include <gmock/gmock.h>
#include <unistd.h>

namespace mainwindow_testing {
namespace {

using tolvane::project::Project;

// Whether the view shows the whole of the last line that holds the text.
bool showsLine(const zeb::qt::log::View& view, const QString& text) {
    const QTextCursor found =
        view.document()->find(text, view.document()->characterCount() - 1, QTextDocument::FindBackward);
    return !found.isNull() && view.viewport()->rect().contains(view.cursorRect(QTextCursor(found.block())));
}

QString modifiedText(const QString& name) {
    return QStringLiteral("'%1' has been modified.\nDo you want to save your changes?").arg(name);
}

TEST_F(MainWindowTest, ClosingAModifiedProjectAsksToSaveItFirst) {
    const struct {
        const char* name;
        QMessageBox::StandardButton answer;
        bool closes;
    } cases[] = {
        {"cancel", QMessageBox::Cancel, false},
        // A new project goes to Save As, cancelled here.
        {"save", QMessageBox::Save, false},
        {"discard", QMessageBox::Discard, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = startedWindow();
        w.show();
        Project* before = project();
        before->setLayoutModified(true);
        m_boxes.clear();
        m_fileDialogs.clear();
        m_answers = {c.answer};

        EXPECT_EQ(w.close(), c.closes);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].icon, QMessageBox::Warning);
        EXPECT_EQ(m_boxes[0].parent, &w);
        EXPECT_EQ(m_boxes[0].title, application());
        EXPECT_EQ(m_boxes[0].text, modifiedText("Unnamed"));
        EXPECT_EQ(m_boxes[0].buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        EXPECT_EQ(m_boxes[0].defaultButton, QMessageBox::NoButton);
        EXPECT_EQ(m_fileDialogs.size(), c.answer == QMessageBox::Save ? 1u : 0u);
        if (c.closes) {
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(w.centralWidget(), nullptr);
            EXPECT_EQ(project(), nullptr);
        } else {
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(project(), before);
            EXPECT_EQ(view()->project(), before);
            EXPECT_TRUE(before->isModified());
        }
        m_window.reset();
    }
}

TEST_F(MainWindowTest, SavingANewProjectAsksForAFileInTheCompressedFormatFirst) {
    QSettings().setValue("projectdir", path(""));
    startedWindow();
    Project* started = project();
    started->setLayoutModified(true);
    const QString file = path("first.trvx");
    m_files = {file};
    actions().saveAction.trigger();

    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].parent, nullptr);
    EXPECT_EQ(m_fileDialogs[0].caption, "Save Project As");
    EXPECT_EQ(m_fileDialogs[0].directory, path(""));
    EXPECT_EQ(m_fileDialogs[0].filters, "Velorin-Vesk Projects (*.trvx);;Velorin Projects (*.orvo)");
    EXPECT_EQ(m_fileDialogs[0].selectedFilter, "Velorin-Vesk Projects (*.trvx)");
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(started->isModified());
    EXPECT_EQ(m_window->windowTitle(), "first.trvx[*] - " + application());
    EXPECT_EQ(zeb::qt::FileHistory2::singleton().history().value(0), file);
    EXPECT_EQ(QSettings().value("loadDirectory").toString(), QFileInfo(file).absolutePath());

    // A project with a file saves there without asking.
    started->setLayoutModified(true);
    actions().saveAction.trigger();
    EXPECT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_FALSE(started->isModified());
}

// In German the dialogs name the project files in German.
TEST_F(MainWindowTest, TheFileFiltersAreTranslated) {
    startedWindow();
    zeb_qt_testing::useLanguage("de");
    actions().openAction.trigger();
    actions().saveAsAction.trigger();
    zeb_qt_testing::useLanguage("en");
    ASSERT_EQ(m_fileDialogs.size(), 2u);
    EXPECT_EQ(m_fileDialogs[0].filters, "Velorin-Projekte (*.orvo *.trvx)");
    EXPECT_EQ(m_fileDialogs[1].filters, "Velorin-Vesk-Projekte (*.trvx);;Velorin-Projekte (*.orvo)");
}

// Before any project was opened or saved, the file dialogs start in the
// user's documents folder, else the home folder, not in the working
// directory (the program's own); afterwards where the last project was.
TEST_F(MainWindowTest, TheFileDialogsStartWhereTheUsersFilesAre) {
    // A user of the test's own, whose folders the system's settings do not move.
    const QByteArray home = qgetenv("HOME");
    const bool configurationSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray configuration = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", home);
        if (configurationSet)
            qputenv("XDG_CONFIG_HOME", configuration);
        else
            qunsetenv("XDG_CONFIG_HOME");
    });
    const testing_support::TemporaryDirectory user;
    qputenv("HOME", QByteArray::fromStdString(user.path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((user.path() / ".config").string()));
    QSettings().remove("loadDirectory");
    const QString homePath = QString::fromStdString(user.path().string());
    const QString documents = homePath + "/Documents";
    startedWindow();
    const auto directories = [&] {
        m_fileDialogs.clear();
        actions().openAction.trigger();
        actions().saveAsAction.trigger();
        QStringList shown;
        for (const FileDialog& dialog : m_fileDialogs)
            shown << dialog.directory;
        return shown;
    };
    EXPECT_EQ(directories(), QStringList({homePath, homePath}));
    ASSERT_TRUE(QDir().mkpath(documents));
    EXPECT_EQ(directories(), QStringList({documents, documents}));
    QSettings().setValue("loadDirectory", path(""));
    EXPECT_EQ(directories(), QStringList({path(""), path("")}));
    // A start directory set for Save As holds for it.
    QSettings().setValue("projectdir", documents);
    EXPECT_EQ(directories(), QStringList({path(""), documents}));
}

// Save As through the toolkit's real dialog: the name typed without an
// extension gets the chosen format's, and the Open dialog's filter shows it.
TEST_F(MainWindowTest, SaveAsWritesTheChosenFormatUnderItsExtension) {
    auto answered = prompts();
    answered.saveFile = zeb::qt::saveFileDialog();
    m_window = std::make_unique<tolvane::gui::MainWindow>(answered);
    startedWindow();
    m_driveDialog = [](QDialog& dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(chooser, nullptr);
        chooser->selectFile("adder");
        chooser->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save)->click();
    };
    actions().saveAsAction.trigger();
    EXPECT_EQ(m_dialogs, QStringList{"QFileDialog"});
    const QString saved = path("adder.trvx");
    EXPECT_EQ(project()->fileInfo().absoluteFilePath(), saved);
    EXPECT_EQ(testing_support::runProcess("gzip", {"-t", saved.toStdString()}).exitCode, 0);
    EXPECT_TRUE(QDir::match(QStringList{"*.orvo", "*.trvx"}, QFileInfo(saved).fileName()));
    EXPECT_FALSE(QFileInfo::exists(path("adder")));
}

TEST_F(MainWindowTest, AMissingRecentFileIsReportedAndTheProjectKept) {
    startedWindow();
    Project* before = project();
    const QString missing = path("gone.trvx");
    emit zeb::qt::FileHistory2::singleton().triggered(missing);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(m_boxes[0].title, application());
    EXPECT_EQ(m_boxes[0].text,
              "The file " + missing +
                  " could not be found. Please check whether the filename is correct and try "
                  "again.");
    EXPECT_EQ(project(), before);
    EXPECT_EQ(view()->project(), before);
}

// A file that fails to load is reported by one box that gives the load's
// reason with the file's name, the message window opens at that reason, and
// a new project takes the file's place.
TEST_F(MainWindowTest, AFileThatFailsToLoadIsReportedOnceAndReplacedByANewProject) {
    const std::string latin1 = "caf\xe9.trvx";
    std::ofstream(m_directory.path() / latin1) << "no project at all";
    const struct {
        QString file;
        const char* reason;
    } cases[] = {
        {QString::fromStdString(m_directory.file("broken.trvx", "no project at all").string()),
         "The file is not a project of this program"},
        {QString::fromStdString(project_file::fixture("Blink.xml").string()),
         "no layout part"},
        // The name as a command line or a typed name gives it.
        {QFile::decodeName(QByteArray::fromStdString((m_directory.path() / latin1).string())),
         "not valid UTF-8"},
    };
    startedWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        Project* before = project();
        m_boxes.clear();
        m_errorBoxes.clear();
        const testing_support::CapturedLog log;
        m_window->openFile(c.file);
        settle();
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].icon, QMessageBox::Warning);
        EXPECT_EQ(m_boxes[0].title, application());
        const QString failure = "Error loading file \"" + c.file + "\": ";
        EXPECT_THAT(m_boxes[0].text.toStdString(),
                    testing::AllOf(testing::StartsWith(("The file " + c.file + " failed to load:\n\n" + failure)
                                                           .toStdString()),
                                   testing::HasSubstr(c.reason)));
        EXPECT_TRUE(m_errorBoxes.isEmpty()) << m_errorBoxes.join(u'\n').toStdString();
        EXPECT_THAT(log.complaints(), testing::Contains(testing::AllOf(testing::HasSubstr(failure.toStdString()),
                                                                       testing::HasSubstr(c.reason))));
        ASSERT_TRUE(project());
        EXPECT_NE(project(), before);
        EXPECT_EQ(view()->project(), project());
        EXPECT_EQ(project()->displayName(), "Unnamed");

        m_window->show();
        actions().messagesWindowAction.trigger();
        const auto* messages = m_window->findChild<zeb::qt::log::View*>();
        ASSERT_TRUE(messages);
        EXPECT_TRUE(QTest::qWaitFor([&] { return showsLine(*messages, failure); }, 5000))
            << messages->toPlainText().right(400).toStdString();
        actions().messagesWindowAction.trigger();
    }
}

// With a modified project, Open asks once whether to save it: a file that
// then fails to load asks nothing more for the new project in its place.
TEST_F(MainWindowTest, AnOpenThatFailsAsksToSaveOnce) {
    startedWindow();
    project()->setLayoutModified(true);
    const QString broken = QString::fromStdString(m_directory.file("broken.trvx", "no project at all").string());
    m_files = {broken};
    m_answers = {QMessageBox::Discard};
    actions().openAction.trigger();
    settle();
    QStringList asked;
    for (const Box& box : m_boxes)
        asked << box.text.section(u'\n', 0, 0);
    EXPECT_EQ(asked, (QStringList{"'Unnamed' has been modified.", "The file " + broken + " failed to load:"}));
    ASSERT_TRUE(project());
    EXPECT_FALSE(project()->isModified());
}

// The same with the real boxes: the window's own and the log's error boxes,
// closed as they come.
TEST_F(MainWindowTest, AFileThatFailsToLoadShowsOneRealBox) {
    auto answered = prompts();
    answered.message = tolvane::gui::MainWindowPrompts::standard().message;
    answered.errorBox = nullptr;
    m_window = std::make_unique<tolvane::gui::MainWindow>(answered);
    startedWindow();
    QStringList shown;
    m_driveDialog = [&shown](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            shown << box->text();
        dialog.accept();
    };
    const QString broken = QString::fromStdString(m_directory.file("notes.trvx", "Shopping list\n").string());
    m_window->openFile(broken);
    settle();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("The file " + broken + " failed to load:\n\nError loading file \"" + broken +
                                    "\": "))
        << shown[0].toStdString();
}

TEST_F(MainWindowTest, AProjectOpensWithTheTabsItWasSavedWith) {
    auto& w = startedWindow();
    const QString blinky = path("blinky.trvx");
    ASSERT_TRUE(QFile::copy(demonstrationProject("blinky.trvx"), blinky));
    w.openFile(blinky);
    ASSERT_EQ(project()->displayName(), "blinky.trvx");
    // The demonstration was saved with its subprogram's tab current.
    ASSERT_EQ(view()->count(), 2);
    EXPECT_EQ(view()->tabText(1), "Blinky");
    EXPECT_EQ(view()->currentIndex(), 1);
    EXPECT_EQ(w.windowTitle(), "blinky.trvx[*] - " + application());
    EXPECT_EQ(zeb::qt::FileHistory2::singleton().history().value(0), QFileInfo(blinky).absoluteFilePath());
    EXPECT_EQ(QSettings().value("loadDirectory").toString(), QFileInfo(blinky).absolutePath());
    w.resize(1024, 768);
    w.show();
    settle();
    zeb_qt_testing::saveScreenshot(w, "main_window_blinky");

    view()->closeCurrentTab();
    ASSERT_EQ(view()->count(), 1);
    const QString saved = path("blinky-tabs.trvx");
    m_files = {saved};
    actions().saveAsAction.trigger();
    ASSERT_TRUE(QFileInfo::exists(saved));

    w.openFile(saved);
    settle();
    ASSERT_EQ(project()->displayName(), "blinky-tabs.trvx");
    EXPECT_EQ(view()->count(), 1);
    EXPECT_EQ(view()->currentIndex(), 0);
    EXPECT_FALSE(project()->isModified());
    EXPECT_TRUE(m_boxes.empty());
}

// A file the installation ships among its examples opens: one the program
// refuses would only tell a user that it failed to load.
TEST_F(MainWindowTest, EveryInstalledExampleOpens) {
    startedWindow();
    QStringList examples;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(testing_support::stagedDataDir() / "examples"))
        if (entry.is_regular_file())
            examples << QString::fromStdString(entry.path().string());
    EXPECT_EQ(examples.size(), 3) << examples.join(u' ').toStdString();
    for (const QString& example : examples) {
        SCOPED_TRACE(example.toStdString());
        m_boxes.clear();
        m_window->openFile(example);
        settle();
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().text.toStdString();
        ASSERT_TRUE(project());
        EXPECT_GT(project()->orvogenProject()->getSDFModelCount(), 0u);
    }
}

// An installed demonstration opens as an untitled copy: a tab clicked marks
// it changed, and Save asks for a name instead of writing over the installed
// file; the installation's folder goes into no recent list.
TEST_F(MainWindowTest, ADemonstrationOpensAsAnUntitledCopyThatSaveAsksANameFor) {
    auto& w = startedWindow();
    const QString blinky = demonstrationProject("blinky.trvx");
    const std::string installed = testing_support::readFile(blinky.toStdString());
    const QStringList recent = zeb::qt::FileHistory2::singleton().history();
    w.openFile(blinky);
    settle();
    ASSERT_TRUE(project());
    EXPECT_EQ(project()->untitledCopy(), Project::UntitledCopy::OfDemonstration);
    EXPECT_EQ(project()->copiedFrom().absoluteFilePath(), QFileInfo(blinky).absoluteFilePath());
    EXPECT_EQ(project()->displayName(), "Unnamed");
    EXPECT_EQ(w.windowTitle(), "Unnamed[*] - " + application());
    EXPECT_FALSE(project()->isModified());
    EXPECT_EQ(view()->count(), 2);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(zeb::qt::FileHistory2::singleton().history(), recent);
    EXPECT_EQ(QSettings().value("loadDirectory").toString(), path(""));

    view()->setCurrentIndex(0);
    ASSERT_TRUE(project()->isModified());
    const QString mine = path("my-blinky.trvx");
    m_files = {mine};
    actions().saveAction.trigger();
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].caption, "Save Project As");
    EXPECT_EQ(testing_support::readFile(blinky.toStdString()), installed);
    EXPECT_EQ(project()->fileInfo().absoluteFilePath(), mine);
    EXPECT_EQ(project()->untitledCopy(), Project::UntitledCopy::No);
    EXPECT_EQ(project()->displayName(), "my-blinky.trvx");
    EXPECT_FALSE(project()->isModified());
}

// A file the user may not write opens as an untitled copy too, and says so
// at once, before an edit is made that a save could not keep.
TEST_F(MainWindowTest, AFileTheUserMayNotWriteOpensAsAnUntitledCopyAndSaysSo) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write every file";
    auto& w = startedWindow();
    const QString locked = path("locked.trvx");
    QFile::copy(demonstrationProject("blinky.trvx"), locked);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    w.openFile(locked);
    settle();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(m_boxes[0].text, "The file " + locked +
                                   " is write-protected. It opens as an untitled copy: Save asks for a new name.");
    ASSERT_TRUE(project());
    EXPECT_EQ(project()->untitledCopy(), Project::UntitledCopy::OfFileNotWritable);
    EXPECT_EQ(project()->displayName(), "Unnamed");
    project()->setLayoutModified(true);
    actions().saveAction.trigger();
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].caption, "Save Project As");
}

TEST_F(MainWindowTest, AnUnreadableProjectIsNoSourceOfSubprograms) {
    startedWindow();
    m_directory.file("broken.trvx", "no project at all");
    m_files = {path("broken.trvx")};
    actions().importSdfAction.trigger();
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].caption, "Choose Project");
    EXPECT_EQ(m_fileDialogs[0].directory, path(""));
    EXPECT_EQ(m_fileDialogs[0].filters, "Velorin Projects (*.orvo *.trvx)");
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].title, "Invalid Project");
    EXPECT_TRUE(m_boxes[0].text.startsWith("The specified project could not be loaded:\n\nError loading file \"" +
                                           path("broken.trvx") + "\": "))
        << m_boxes[0].text.toStdString();
    EXPECT_TRUE(m_dialogs.isEmpty());
    // That box stands for the log's error line of the failure.
    settle();
    EXPECT_TRUE(m_errorBoxes.isEmpty()) << m_errorBoxes.join(u'\n').toStdString();

    // Another project's subprograms are offered after its devices are mapped.
    m_files = {demonstrationProject("blinky.trvx")};
    actions().importSdfAction.trigger();
    EXPECT_EQ(m_dialogs, QStringList{"tolvane::project::import::DeviceMappingDialog"});
}

TEST_F(MainWindowTest, ExportsAskForAFileOfTheirKinds) {
    auto& w = startedWindow();
    const QString documents = "PDF document (*.pdf);;PostScript document (*.ps)";
    actions().exportProjectAction.trigger();
    actions().exportProgramAction.trigger();
    ASSERT_EQ(m_fileDialogs.size(), 2u);
    for (const FileDialog& dialog : m_fileDialogs) {
        EXPECT_EQ(dialog.parent, &w);
        EXPECT_EQ(dialog.caption, "Specify Filename");
        EXPECT_EQ(dialog.directory, path(""));
    }
    EXPECT_EQ(m_fileDialogs[0].filters, documents);
    const QStringList programFilters = m_fileDialogs[1].filters.split(";;");
    ASSERT_EQ(programFilters.size(), 3);
    EXPECT_EQ(programFilters.mid(0, 2).join(";;"), documents);
    EXPECT_TRUE(programFilters[2].startsWith("Image (*.")) << programFilters[2].toStdString();
    EXPECT_TRUE(programFilters[2].contains("*.png ")) << programFilters[2].toStdString();
    EXPECT_TRUE(programFilters[2].endsWith(")")) << programFilters[2].toStdString();

    // Nothing to export without a project.
    Project* started = project();
    tolvane::project::Manager::singleton().setActiveProject(nullptr);
    actions().exportProjectAction.trigger();
    actions().exportProgramAction.trigger();
    EXPECT_EQ(m_fileDialogs.size(), 2u);
    tolvane::project::Manager::singleton().setActiveProject(started);
}

// Sends a drag of the files and then their drop; whether the drag was accepted.
bool dropFiles(QWidget& window, const QStringList& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    return enter.isAccepted();
}

TEST_F(MainWindowTest, DroppedFilesOpenOneAfterTheOtherTheLastRemains) {
    auto& w = startedWindow();
    for (const char* name : {"a.trvx", "b.trvx"})
        ASSERT_TRUE(tolvane::project::ProjectFile::saveAs(*project(), QFileInfo(path(name))));
    Project* before = project();
    before->setLayoutModified(true);

    // The modified project is offered for saving once; cancelled, nothing opens.
    m_answers = {QMessageBox::Cancel};
    EXPECT_TRUE(dropFiles(w, {path("a.trvx"), path("b.trvx")}));
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(project(), before);

    m_answers = {QMessageBox::Discard};
    dropFiles(w, {path("a.trvx"), path("b.trvx")});
    EXPECT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(project()->fileInfo().absoluteFilePath(), path("b.trvx"));
    EXPECT_EQ(zeb::qt::FileHistory2::singleton().history().mid(0, 2),
              (QStringList{path("b.trvx"), path("a.trvx")}));

    // Data without files is no drop for the window.
    QMimeData text;
    text.setText("words");
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

} // namespace
} // namespace mainwindow_testing
