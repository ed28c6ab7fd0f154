#include "tolvane/project/View.h"

#include "../../document/tests/ProjectFixture.h"
#include "ViewTesting.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/ProjectFile.h"
#include "tolvane/project/RenameSDFValidator.h"
#include "tolvane/gui/RenameDialog.h"
#include "tolvane/project/ViewCloseButton.h"
#include "util/XmlVocabulary.h"
#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>
#include <deque>
#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

namespace {

using tolvane::project::Project;
using tolvane::project::View;

// A view whose prompts the test answers; it records what they were asked.
class AnsweredView : public View {
public:
    using View::View;

    // Each question takes one answer from the front. The queue must not be empty when a question
    // comes, so a test queues exactly as many answers as it expects questions.
    std::deque<bool> removalAnswers;
    std::deque<QString> nameAnswers; // an empty answer cancels
    int removalQuestions = 0;
    int mainProgramRefusals = 0;
    // Holds each name as the view offered it, before the queued answer replaced it.
    QStringList proposedNames;
    QStringList nameTitles;
    QStringList exportMessages;

protected:
    bool confirmSubprogramRemoval() override {
        ++removalQuestions;
        const bool answer = removalAnswers.front();
        removalAnswers.pop_front();
        return answer;
    }
    void refuseMainProgramClose() override { ++mainProgramRefusals; }
    // The name is both input and output: it arrives as the proposal and leaves as the answer. It
    // therefore has to be recorded before it is overwritten. An empty answer returns false, which
    // the view takes as a cancelled dialog.
    bool askSubprogramName(const QString& title, bool, const QStringList&, QString& name) override {
        nameTitles.append(title);
        proposedNames.append(name);
        name = nameAnswers.front();
        nameAnswers.pop_front();
        return !name.isEmpty();
    }
    // The export keeps a reference to this view's list, so its messages can still be read after
    // the export object is gone, but the export must not outlive the view.
    std::unique_ptr<tolvane::project::exporting::ProgramExport> createExport() override {
        return std::make_unique<view_testing::AnsweredExport>(this, exportMessages);
    }
};

// Controllers that write each program's tab and whether it is current, as
// the editors' layout writers do, so that a saved file keeps the tabs.
class TabWritingControllers : public project_testing::StandInControllers {
public:
    // The entry refers to its model by the id that the saving session gives it, so the same
    // session has to be used for the whole file. The cast is unchecked: the controller's program
    // must be a subprogram model.
    void writeSubprogramLayout(tolvane::project::Program& controller, xercesc::DOMElement& parent,
                               orvogen::gen::session::SerializationIdSession& session, const QByteArray&,
                               int tab, bool active) override {
        xercesc::DOMElement* entry = element(parent, "md:sdf", active);
        entry->setAttributeNS(model(), util::XmlString("md:sdfmodel"),
                              util::XmlString(session.getSDFModelId(
                                  static_cast<const orvogen::sdf::Model*>(controller.program().get()))));
        // This number comes back as the key of the tab map when the file is opened, which is how
        // the tab order survives.
        entry->setAttributeNS(model(), util::XmlString("md:tab"), util::XmlString(std::to_string(tab)));
        for (const char* child : {"md:units", "md:nets", "md:texts"})
            entry->appendChild(parent.getOwnerDocument()->createElementNS(model(), util::XmlString(child)));
    }
    // No tab number is written here, because the main program is not among the tabs that a file
    // lists by number.
    void writeMainProgramLayout(tolvane::project::Program& controller, xercesc::DOMElement& parent,
                                orvogen::gen::session::SerializationIdSession& session,
                                bool active) override {
        element(parent, "md:sfc", active)
            ->setAttributeNS(model(), util::XmlString("md:sfcmodel"),
                             util::XmlString(session.getSFCModelId(
                                 static_cast<const orvogen::sfc::Model*>(controller.program().get()))));
    }

private:
    static util::XmlString model() { return util::XmlString(util::vocabularyNamespace("model")); }
    // Appends the new element to the parent before returning it. The callers can still add
    // attributes afterwards, since the parent's document holds the node itself and not a copy.
    static xercesc::DOMElement* element(xercesc::DOMElement& parent, const char* name, bool active) {
        xercesc::DOMElement* entry =
            parent.getOwnerDocument()->createElementNS(model(), util::XmlString(name));
        // An entry that is not current gets no such attribute at all, rather than one that says
        // false.
        if (active)
            entry->setAttributeNS(model(), util::XmlString("md:active"), util::XmlString("true"));
        parent.appendChild(entry);
        return entry;
    }
};

// A new project (chart running "Step1") shown in a view that owns it.
class ProjectView : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tables are loaded before any project is
    // created.
    static void SetUpTestSuite() { project_file::loadInstalledTables(testing_support::stagedDataDir()); }

    // The controllers are installed before the project is created, so that the project and its
    // view find them from the start.
    ProjectView() {
        Project::setProgramControllers(m_controllers);
        auto* project = new Project;
        project->createPlainProject();
        m_view = new AnsweredView(project);
    }
    // The view goes first, and with it the project it owns, while the controllers are still
    // installed. Only then is the shared setting cleared, so that the next test does not meet the
    // controllers of this one.
    ~ProjectView() override {
        delete m_view;
        Project::setProgramControllers(nullptr);
        tolvane::project::Manager::done();
    }

    Project& project() const { return *m_view->project(); }
    QUndoStack& stack() const { return *project().undoStack(); }
    // Gives null when the project has no such subprogram, which is how the tests see that one was
    // removed.
    std::shared_ptr<orvogen::sdf::Model> subprogram(const char* name) const {
        return view_testing::subprogramNamed(project(), name);
    }
    int tabOf(const char* name) const { return view_testing::tabOf(*m_view, name); }
    // Lists the titles from left to right; the main program stands at index 0.
    QStringList titles() const {
        QStringList shown;
        for (int tab = 0; tab < m_view->count(); ++tab)
            shown.append(m_view->tabText(tab));
        return shown;
    }
    // Adds a subprogram through the view's own dialog.
    void addSubprogram(const QString& name) {
        // The answer has to be queued before the call, because newSdf asks for the name before it
        // returns. An empty name would cancel, and no subprogram would be added.
        m_view->nameAnswers.push_back(name);
        m_view->newSdf();
    }

    // As a member it is ready before the constructor's body creates the project, and it is
    // destroyed only after the destructor's body has deleted the view.
    util::XmlSerializer m_running;
    std::shared_ptr<TabWritingControllers> m_controllers = std::make_shared<TabWritingControllers>();
    AnsweredView* m_view = nullptr;
};

TEST_F(ProjectView, StartsWithTheMainProgramTabCurrentAndActive) {
    EXPECT_EQ(m_view->count(), 1);
    EXPECT_EQ(m_view->objectName(), "ProjectView");
    EXPECT_EQ(project().view(), m_view);
    EXPECT_EQ(project().activeProgram(), project().sfcModel());
    EXPECT_TRUE(m_view->isActive(project().sfcModel()));
    // The subprogram exists in the plain project, but a tab is opened for it only on request.
    EXPECT_EQ(tabOf("Step1"), -1);
}

// The main program's tab is named in the language of the program; a
// subprogram's tab keeps the subprogram's name.
TEST_F(ProjectView, TheMainProgramTabFollowsTheLanguage) {
    addSubprogram("Pump");
    ASSERT_EQ(titles().join(", ").toStdString(), "Main Program, Pump");
    // The language changes while the view is open, so the title has to be replaced in place.
    zeb_qt_testing::useLanguage("de");
    EXPECT_EQ(titles().join(", ").toStdString(), "Hauptprogramm, Pump");
    // This also puts English back for the tests that follow, whose expected titles are English.
    zeb_qt_testing::useLanguage("en");
    EXPECT_EQ(titles().join(", ").toStdString(), "Main Program, Pump");
}

TEST_F(ProjectView, ANewSubprogramTakesTheFirstFreeNameAndItsTabComesAndGoesWithUndo) {
    struct Case {
        QStringList existing;
        QString proposal;
    };
    // With nothing taken the plain name is offered; with "Subprogram" taken the number 1 is added;
    // with only "Subprogram 1" taken the plain name is free again.
    for (const Case& test : {Case{{}, "Subprogram"}, Case{{"Subprogram"}, "Subprogram 1"},
                             Case{{"Subprogram 1"}, "Subprogram"}}) {
        // The models go straight into the core project, past the undo stack, so that the stack can
        // still be expected empty after the loop.
        for (const QString& name : test.existing)
            project().orvogenProject()->addSDFModel(
                orvogen::sdf::Model::create(project().orvogenProject().get(), util::XmlString(name)));
        m_view->proposedNames.clear();
        // An empty answer cancels: the proposal is recorded, but the project stays as it was for
        // the next case.
        m_view->nameAnswers.push_back(QString());
        m_view->newSdf();
        EXPECT_EQ(m_view->proposedNames, QStringList{test.proposal});
        for (const QString& name : test.existing)
            project().orvogenProject()->removeSDFModel(subprogram(name.toUtf8().constData()));
    }
    EXPECT_EQ(m_view->nameTitles.front(), "New Subprogram");
    // A cancelled dialog must leave no undo step behind.
    EXPECT_EQ(stack().count(), 0);

    addSubprogram("Filter");
    ASSERT_NE(subprogram("Filter"), nullptr);
    EXPECT_EQ(titles().last(), "Filter");
    EXPECT_EQ(m_view->currentIndex(), tabOf("Filter"));
    // The active program follows the current tab, so adding a subprogram switches both.
    EXPECT_EQ(project().activeProgram(), project().getModelController(subprogram("Filter")));
    stack().undo();
    EXPECT_EQ(m_view->count(), 1);
    stack().redo();
    // Redo does not only bring the tab back, it also makes it current again.
    EXPECT_EQ(m_view->currentIndex(), 1);
    EXPECT_EQ(titles(), (QStringList{"Main Program", "Filter"}));
}

TEST_F(ProjectView, ClosingATabRemovesOnlyASubprogramNoStepRunsAndOnlyWhenTheUserSaysSo) {
    // This opens tab 1 for Step1, and the next line opens tab 2 for Filter, which makes three with
    // the main program.
    m_view->on_raiseView(subprogram("Step1"));
    addSubprogram("Filter");
    ASSERT_EQ(m_view->count(), 3);

    // Run by a step: the tab goes, the subprogram stays, nobody is asked.
    m_view->setCurrentIndex(tabOf("Step1"));
    m_view->closeCurrentTab();
    EXPECT_EQ(m_view->removalQuestions, 0);
    EXPECT_EQ(tabOf("Step1"), -1);
    EXPECT_NE(subprogram("Step1"), nullptr);

    // Taken here so that the steps from setting up the tabs do not count below.
    const int before = stack().count();
    // The first attempt to close Filter is declined, the second confirmed.
    m_view->removalAnswers = {false, true};
    m_view->setCurrentIndex(tabOf("Filter"));
    m_view->closeCurrentTab();
    // After the refusal the tab is still there and still current, so the second call closes the
    // same one.
    EXPECT_NE(tabOf("Filter"), -1);
    m_view->closeCurrentTab();
    EXPECT_EQ(m_view->removalQuestions, 2);
    EXPECT_EQ(subprogram("Filter"), nullptr);
    EXPECT_EQ(m_view->count(), 1);
    // Two questions but one new step: the declined attempt put nothing on the stack.
    EXPECT_EQ(stack().count(), before + 1);

    // Undo brings the subprogram back and shows its tab.
    stack().undo();
    ASSERT_NE(subprogram("Filter"), nullptr);
    EXPECT_EQ(m_view->currentIndex(), tabOf("Filter"));

    // The main program cannot be closed; the view says so and keeps both tabs, the main program's
    // and the restored Filter's.
    m_view->setCurrentIndex(0);
    m_view->closeCurrentTab();
    EXPECT_EQ(m_view->mainProgramRefusals, 1);
    EXPECT_EQ(m_view->count(), 2);
}

TEST_F(ProjectView, TheCloseButtonShowsOnSubprogramTabsAndClosesTheCurrentOne) {
    m_view->resize(400, 300);
    // A child widget counts as visible only once its window is shown, so without this the check
    // for a visible button would fail.
    m_view->show();
    auto* close = m_view->findChild<tolvane::project::ViewCloseButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isVisible());
    EXPECT_EQ(close->toolTip(), "Close tab (Ctrl+W)");
    m_view->on_raiseView(subprogram("Step1"));
    EXPECT_TRUE(close->isVisible());
    zeb_qt_testing::saveScreenshot(*m_view, "project_view");
    // Step1 is run by a step, so closing its tab asks nothing and no answer has to be queued.
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(m_view->count(), 1);
    EXPECT_FALSE(close->isVisible());
}

TEST_F(ProjectView, ControlPageKeysWalkTheTabsRound) {
    m_view->on_raiseView(subprogram("Step1"));
    addSubprogram("Filter");
    m_view->show();
    QApplication::setActiveWindow(m_view);
    // Activation is asynchronous in Qt, so the keys are sent only after the window is known to be
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_view));
    std::vector<int> visited;
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(m_view, Qt::Key_PageDown, Qt::ControlModifier);
        visited.push_back(m_view->currentIndex());
    }
    for (int step = 0; step < 2; ++step) {
        QTest::keyClick(m_view, Qt::Key_PageUp, Qt::ControlModifier);
        visited.push_back(m_view->currentIndex());
    }
    // The walk starts at tab 2, since the added Filter is current. Page Down wraps from 2 to 0 and
    // goes on to 1 and 2; Page Up then goes back to 1 and 0.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 1, 0}));
}

TEST_F(ProjectView, RenamingASubprogramRenamesItsTabAlsoOnUndo) {
    m_view->on_raiseView(subprogram("Step1"));
    // The rename goes through the project and not through the view, so the tab has to follow the
    // model.
    project().renameSDFModel(subprogram("Step1"), "Blink");
    EXPECT_EQ(titles(), (QStringList{"Main Program", "Blink"}));
    stack().undo();
    EXPECT_EQ(titles(), (QStringList{"Main Program", "Step1"}));
}

TEST_F(ProjectView, TabIconsFollowTheRun) {
    using orvogen::sim::ExecutionState;
    m_view->on_raiseView(subprogram("Step1"));
    // Icons are compared by cache key, which copies of one QIcon share. This works as long as the
    // view puts the same icon on the tab that its accessor returns.
    const auto icons = [this] {
        std::vector<qint64> keys;
        for (int tab = 0; tab < m_view->count(); ++tab)
            keys.push_back(m_view->tabIcon(tab).cacheKey());
        return keys;
    };
    const qint64 idle = m_view->idleIcon().cacheKey();
    const qint64 running = m_view->runningIcon().cacheKey();
    const qint64 suspended = m_view->suspendedIcon().cacheKey();
    EXPECT_EQ(icons(), (std::vector<qint64>{idle, idle}));

    // The whole project runs: the main program's tab and the entered
    // subprogram's.
    m_view->setCurrentIndex(0);
    m_view->on_executionStateChanged(ExecutionState::Running);
    // The state change alone covers the program that was started; an entered subprogram is marked
    // separately.
    m_view->setTabActive(subprogram("Step1"), true);
    EXPECT_EQ(icons(), (std::vector<qint64>{running, running}));
    // From here on a single state change has to reach both tabs, without marking the subprogram
    // again.
    m_view->on_executionStateChanged(ExecutionState::Suspended);
    EXPECT_EQ(icons(), (std::vector<qint64>{suspended, suspended}));
    m_view->on_executionStateChanged(ExecutionState::Terminated);
    EXPECT_EQ(icons(), (std::vector<qint64>{idle, idle}));

    // A tab reopened during a run shows that its program runs.
    m_view->on_executionStateChanged(ExecutionState::Running);
    m_view->setTabActive(subprogram("Step1"), true);
    // Tab 1 is Step1. It closes without a question, because a step runs it, and the tab opened
    // next is a new one that must pick up the running state.
    m_view->setCurrentIndex(1);
    m_view->closeCurrentTab();
    m_view->on_raiseView(subprogram("Step1"));
    EXPECT_EQ(icons(), (std::vector<qint64>{running, running}));

    // Looks at the picture itself: the lower right corner is transparent, while the pixel at
    // column 7 of the top row is dark green.
    QImage drawn = m_view->runningIcon().pixmap(16, 16).toImage();
    EXPECT_EQ(drawn.pixelColor(15, 15).alpha(), 0);
    EXPECT_EQ(drawn.pixelColor(7, 0), QColor(Qt::darkGreen));
}

// What a project file keeps of the view: the open tabs in their order and
// the current one.
TEST_F(ProjectView, SavingAndOpeningKeepsTheTabsAndTheCurrentOne) {
    // Filter gets tab 1 and Step1 tab 2, although Step1 was in the project first. An order taken
    // from the models instead of the tabs would therefore show up.
    addSubprogram("Filter");
    m_view->on_raiseView(subprogram("Step1"));
    // Step1 was raised last, so making Filter current tells the saved current tab apart from the
    // last opened one.
    m_view->setCurrentIndex(tabOf("Filter"));
    testing_support::TemporaryDirectory directory;
    const QFileInfo file(QString::fromStdString((directory.path() / "tabs.trvx").string()));
    ASSERT_TRUE(tolvane::project::ProjectFile::saveAs(project(), file));

    QMap<int, std::shared_ptr<orvogen::sdf::Model>> tabs;
    // Starts at a value no tab has, so the 1 expected below has to come from the file.
    int activeTab = -1;
    Project* opened = tolvane::project::Manager::singleton().createProjectFromFile(file, &tabs, &activeTab);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(tabs.keys(), (QList<int>{1, 2}));
    EXPECT_EQ(tabs.value(1)->getName().toStdString(), "Filter");
    EXPECT_EQ(tabs.value(2)->getName().toStdString(), "Step1");
    EXPECT_EQ(activeTab, 1);

    // A second view on the opened project. The tabs are not restored by constructing it; they open
    // only with the call that follows.
    AnsweredView reopened(opened);
    reopened.openTabs(tabs, activeTab);
    QStringList shown;
    for (int tab = 0; tab < reopened.count(); ++tab)
        shown.append(reopened.tabText(tab));
    EXPECT_EQ(shown, (QStringList{"Main Program", "Filter", "Step1"}));
    EXPECT_EQ(reopened.currentIndex(), 1);
}

// Without an editor's page a tab has no drawing: nothing is written.
TEST_F(ProjectView, ATabWithoutADrawingIsNotExported) {
    testing_support::TemporaryDirectory directory;
    const QString file = QString::fromStdString((directory.path() / "main").string());
    // The main program's tab is current here, so it is the one that both exports refuse.
    m_view->exportProgramToPdfPs(file + ".pdf");
    m_view->exportProgramToImage(file + ".png");
    EXPECT_EQ(
        m_view->exportMessages,
        (QStringList{"Empty program: The program is empty and therefore cannot be exported to PDF format.",
                     "Empty program: The program is empty and therefore cannot be exported to an image."}));
    // The refusal has to come before the output file is created, or an empty file would be left
    // behind.
    EXPECT_FALSE(QFileInfo::exists(file + ".pdf"));
    EXPECT_FALSE(QFileInfo::exists(file + ".png"));
}

// One row of the validator test: the text entered, the reason expected and the text expected
// afterwards.
struct SubprogramNameCase {
    QString name;
    // Empty when the name is accepted.
    QString refusal;
    // The name as the edit keeps it.
    QString kept;
};

TEST(RenameSDFValidator, AcceptsOnlyFreeNamesOfTheAllowedCharactersAndSaysWhy) {
    tolvane::project::RenameSDFValidator validator;
    validator.setTakenNames({"Step1"});
    const QString characters = "A name holds letters, digits, blanks, \"#\", \"_\", \"-\" and \"|\" only.";
    const QString ends = "A name starts with neither \"-\" nor a blank, and ends with no blank.";
    // Taken names are compared with regard to case: "Step1" is refused while "step1" passes.
    const std::vector<SubprogramNameCase> cases = {
        {"Filter 2", "", "Filter 2"},
        {"a|b#c_d-e", "", "a|b#c_d-e"},
        {"Step1", "A subprogram of this name exists already.", "Step1"},
        {"step1", "", "step1"},
        {"nop", "\"nop\" is no name for a subprogram.", "nop"},
        {"-x", ends, "-x"},
        {" x", ends, " x"},
        {"x ", ends, "x "},
        {"x.y", characters, "x.y"},
        {QString::fromUtf8("Pr\xC3\xBC"
                           "f"),
         characters, QString::fromUtf8("Pr\xC3\xBC"
                                       "f")},
        {"", "Enter a name.", ""},
        // A name is one line: a pasted line break or tab becomes a blank.
        {"Line one\nLine\ttwo", "", "Line one Line two"},
        {"Line one\n", ends, "Line one "},
    };
    for (const SubprogramNameCase& c : cases) {
        // Validation may rewrite its argument, so it works on a copy and the case keeps the
        // original for the messages.
        QString name = c.name;
        int position = 0;
        // A refused name is Intermediate and not Invalid, because a line edit drops a keystroke
        // that leads to Invalid text. To type "x y" the user has to pass through "x ", which is
        // refused on its own.
        EXPECT_EQ(validator.validate(name, position),
                  c.refusal.isEmpty() ? QValidator::Acceptable : QValidator::Intermediate)
            << c.name.toStdString();
        EXPECT_EQ(name, c.kept);
        // Asks about the text as validation left it: "Line one" with a line break has become "Line
        // one" with a blank, and is refused for that blank.
        EXPECT_EQ(validator.refusal(name), c.refusal) << c.name.toStdString();
    }
}

// The real dialog: Ok is grey exactly while the reason shows below the entry.
TEST(RenameSDFValidator, TheNameDialogShowsWhyItsOkIsGrey) {
    auto* validator = new tolvane::project::RenameSDFValidator;
    validator->setTakenNames({"Step1"});
    // The callback uses the raw validator pointer, so the validator has to live as long as the
    // dialog may call it.
    tolvane::gui::RenameDialog dialog(nullptr, true, QStringLiteral("Subprogram"), validator,
                                      [validator](const QString& text) { return validator->refusal(text); });
    dialog.show();
    auto* edit = dialog.findChild<QLineEdit*>();
    auto* reason = dialog.findChild<QLabel*>(QStringLiteral("refusal"));
    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(edit && reason && ok);
    // The proposed name "Subprogram" is not taken, so the dialog opens with nothing to complain
    // about.
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(reason->isVisible());
    // Selects the proposal so that the typed text replaces it instead of being appended.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Step1"));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(reason->isVisible());
    EXPECT_EQ(reason->text(), QStringLiteral("A subprogram of this name exists already."));
    // One more character makes "Step10", which is free, so the button and the reason must change
    // with each keystroke.
    QTest::keyClicks(edit, QStringLiteral("0"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(reason->isVisible());
    EXPECT_EQ(dialog.text(), QStringLiteral("Step10"));
}

} // namespace
