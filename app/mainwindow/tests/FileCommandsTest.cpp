// The window's file commands: the save prompt on closing, Save and Save As,
// opening missing, broken and saved files, recent files, import and drops.

#include "MainWindowFixture.h"
#include "orvogen/model/Project.h"
#include "tolvane/project/ProjectFile.h"
#include "zeb/qt/FileHistory2.h"
#include "zeb_qt_testing/Application.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace mainwindow_testing {
namespace {

using tolvane::project::Project;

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

TEST_F(MainWindowTest, ABrokenFileIsReportedAndReplacedByANewProject) {
    startedWindow();
    Project* before = project();
    const QString broken = path("broken.trvx");
    m_directory.file("broken.trvx", "no project at all");
    m_window->openFile(broken);
    ASSERT_FALSE(m_boxes.empty());
    EXPECT_EQ(m_boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(m_boxes[0].title, application());
    EXPECT_EQ(m_boxes[0].text,
              "The file " + broken + " failed to load. Please see the message window for details.");
    EXPECT_EQ(m_boxes.size(), 1u);
    ASSERT_TRUE(project());
    EXPECT_NE(project(), before);
    EXPECT_EQ(view()->project(), project());
    EXPECT_EQ(project()->displayName(), "Unnamed");
    // The log's error lines come as one box over the window.
    settle();
    EXPECT_EQ(m_errorBoxes.size(), 1);
}

TEST_F(MainWindowTest, AProjectOpensWithTheTabsItWasSavedWith) {
    auto& w = startedWindow();
    const QString blinky = demonstrationProject("blinky.trvx");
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
    EXPECT_EQ(m_boxes[0].text, "The specified project could not be loaded.");
    EXPECT_TRUE(m_dialogs.isEmpty());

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
