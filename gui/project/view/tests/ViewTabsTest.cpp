// A project's view with the editors' own tabs, over a new project of the
// started program: the export of its drawings, the global actions that follow
// the current tab and the tabs that follow a run.

#include "tolvane/project/View.h"

#include "../../../shell/startup/tests/StartedProgram.h"
#include "ViewTesting.h"
#include "testing/ExternalCommand.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace view_tabs_testing {
namespace {

using tolvane::project::Manager;
using tolvane::project::Project;
using tolvane::project::View;
using tolvane::project::exporting::ProgramExport;
using view_testing::AnsweredExport;

// A view whose prompts the test answers.
class AnsweredView : public View {
public:
    using View::View;

    std::deque<QString> nameAnswers;
    QStringList exportMessages;

protected:
    bool askSubprogramName(const QString&, bool, const QStringList&, QString& name) override {
        name = nameAnswers.front();
        nameAnswers.pop_front();
        return true;
    }
    std::unique_ptr<ProgramExport> createExport() override {
        return std::make_unique<AnsweredExport>(this, exportMessages);
    }
};

QString run(const std::string& program, const std::vector<std::string>& arguments) {
    const testing_support::ProcessResult result = testing_support::runProcess(program, arguments);
    EXPECT_TRUE(result.finished && result.exitCode == 0) << program << ": " << result.errors;
    return QString::fromStdString(result.output);
}

int pdfPageCount(const QString& file) {
    const auto match = QRegularExpression(R"(Pages:\s+(\d+))").match(run("pdfinfo", {file.toStdString()}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

class ProjectViewTabs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_program = std::make_unique<startup_testing::StartedProgram>("en"); }
    static void TearDownTestSuite() { s_program.reset(); }
    static inline std::unique_ptr<startup_testing::StartedProgram> s_program;

    ProjectViewTabs() {
        Project* project = Manager::singleton().createNewProject();
        Manager::singleton().setActiveProject(project);
        m_view = new AnsweredView(project);
        m_view->resize(1000, 600);
    }
    ~ProjectViewTabs() override {
        delete m_view;
        Manager::singleton().setActiveProject(nullptr);
    }

    Project& project() const { return *m_view->project(); }
    std::shared_ptr<orvogen::sdf::Model> subprogram(const char* name) const {
        return view_testing::subprogramNamed(project(), name);
    }
    int tabOf(const char* name) const { return view_testing::tabOf(*m_view, name); }
    void addSubprogram(const QString& name) {
        m_view->nameAnswers.push_back(name);
        m_view->newSdf();
    }
    QString path(const QString& name) const { return m_directory.filePath(name); }

    QTemporaryDir m_directory;
    AnsweredView* m_view = nullptr;
};

// The main program first, then the subprograms by name; the export puts the
// tabs and the project's layout flag back as it found them.
TEST_F(ProjectViewTabs, TheProjectExportPrintsAPagePerProgramAndLeavesTheTabsAsTheyWere) {
    addSubprogram("Filter");
    m_view->setCurrentIndex(0);
    project().setLayoutModified(false);
    ASSERT_EQ(m_view->count(), 2);
    ASSERT_EQ(tabOf("Step1"), -1);

    m_view->exportProjectToPdfPs(path("project.pdf"));
    EXPECT_TRUE(m_view->exportMessages.isEmpty()) << m_view->exportMessages.join('\n').toStdString();
    ASSERT_EQ(pdfPageCount(path("project.pdf")), 3);
    QStringList titles;
    for (int page = 1; page <= 3; ++page)
        titles << run("pdftotext", {"-f", std::to_string(page), "-l", std::to_string(page),
                                    path("project.pdf").toStdString(), "-"})
                      .trimmed()
                      .split('\n')
                      .last();
    EXPECT_EQ(titles, (QStringList{"Main Program", "Filter", "Step1"}));

    EXPECT_EQ(m_view->count(), 2);
    EXPECT_EQ(tabOf("Step1"), -1);
    EXPECT_EQ(m_view->currentIndex(), 0);
    EXPECT_FALSE(project().isLayoutModified());
}

// Each export takes the current tab's drawing; a subprogram without blocks
// still has one.
TEST_F(ProjectViewTabs, TheProgramExportsTakeTheCurrentTab) {
    m_view->exportProgramToImage(path("main.png"));
    const QImage chart(path("main.png"));
    EXPECT_FALSE(chart.isNull());
    m_view->on_raiseView(subprogram("Step1"));
    m_view->exportProgramToPdfPs(path("step1.pdf"));
    EXPECT_EQ(pdfPageCount(path("step1.pdf")), 1);
    EXPECT_TRUE(m_view->exportMessages.isEmpty()) << m_view->exportMessages.join('\n').toStdString();
}

} // namespace
} // namespace view_tabs_testing
