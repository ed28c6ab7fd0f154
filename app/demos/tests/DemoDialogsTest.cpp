// The demonstration projects as a user meets them: opened in a project view
// with the editors' tabs, run in a simulation, and every block's dialog opened
// the way a double click opens it, looked at while the program runs.

#include "../../../gui/shell/startup/tests/StartedProgram.h"
#include "../../codegen/tests/CodeGenFixture.h"
#include "plugin/gui/UnitWidget.h"
#include "testing/BuildTree.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/SDFView.h"
#include "tolvane/project/View.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/unitdialog/StateWidget.h"
#include "tolvane/sdf/unitdialog/UnitDialog.h"
#include "util/PluginLoader.h"
#include "zeb_qt_testing/Application.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <tuple>

namespace {

using tolvane::project::Project;
using tolvane::project::SDFView;
using tolvane::sdf::model::ModelIndex;
using tolvane::sdf::unitdialog::UnitDialog;
namespace roles = tolvane::sdf::model;

// The longest a simulation may take to start, to stop, or to show a change.
constexpr int patienceMs = 20000;

struct Demo {
    const char* file;
    // The blocks whose type has a GUI library with a dialog: their dialogs
    // hold the library's widget; the other blocks' dialogs the tables.
    std::set<std::string> withBlockWidget;
    // A block whose dialog shows a value that the run changes; none when the
    // demonstration changes nothing without the user.
    const char* live;
};

void PrintTo(const Demo& demo, std::ostream* out) {
    *out << demo.file;
}

const Demo demos[] = {
    {"blinky", {"LED"}, "LED"},
    {"pong",
     // The type casts are the ones the editor put in where a net joins two types.
     {"x count", "x centre", "x place", "y count", "y centre", "y place", "paddle follows", "potentiometer",
      "display", "ZEB GmbH Type Cast (1)", "ZEB GmbH Type Cast (2)", "ZEB GmbH Type Cast (3)",
      "ZEB GmbH Type Cast (4)", "ZEB GmbH Type Cast (5)", "ZEB GmbH Type Cast (6)"},
     "x count"},
    {"LumbrelVesk", {"button", "module", "LED"}, nullptr},
};

// What a person reads off a dialog's controls: texts, switch positions,
// numbers and slider positions of the visible ones.
QString shownState(const QWidget& dialog) {
    QStringList parts;
    for (const auto* label : dialog.findChildren<QLabel*>())
        if (label->isVisible())
            parts << label->text();
    for (const auto* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible())
            parts << QString::number(button->isChecked() || button->isDown()) +
                         QString::number(button->isEnabled());
    for (const auto* box : dialog.findChildren<QAbstractSpinBox*>())
        if (box->isVisible())
            parts << box->text();
    for (const auto* slider : dialog.findChildren<QAbstractSlider*>())
        if (slider->isVisible())
            parts << QString::number(slider->value());
    return parts.join(QLatin1Char('|'));
}

bool hasVisibleChild(const QWidget& widget) {
    for (const auto* child : widget.findChildren<QWidget*>())
        if (child->isVisible() && !child->size().isEmpty())
            return true;
    return false;
}

// A demonstration, looked at in one of the program's languages.
using Run = std::tuple<Demo, const char*>;

class DemoDialogs : public ::testing::TestWithParam<Run> {
protected:
    // The code generation's tests keep the core's installation for the whole
    // test program; the program starts it anew, with its own services. The
    // program finds its plug-ins beside itself; the test program lies elsewhere.
    static void SetUpTestSuite() {
        codegen_testing::Installation().TearDown();
        s_program = std::make_unique<startup_testing::StartedProgram>("en");
        util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
    }
    static void TearDownTestSuite() { s_program.reset(); }
    static inline std::unique_ptr<startup_testing::StartedProgram> s_program;

    // A test that stopped half-way leaves no run behind.
    ~DemoDialogs() override {
        tolvane::project::Manager::singleton().terminateExecutions();
        delete m_view;
        tolvane::project::Manager::singleton().setActiveProject(nullptr);
        zeb_qt_testing::useLanguage(QStringLiteral("en"));
    }

    static const Demo& demo() { return std::get<0>(GetParam()); }
    static QString language() { return QString::fromLatin1(std::get<1>(GetParam())); }

    // The demonstration's file, shown as the program shows an opened project.
    Project* open() {
        const auto file = testing_support::stagedDataDir() / "examples" / "Trenvik Vesk" /
                          (std::string(demo().file) + ".trvx");
        QMap<int, std::shared_ptr<orvogen::sdf::Model>> tabs;
        int activeTab = 0;
        Project* project = tolvane::project::Manager::singleton().createProjectFromFile(
            QFileInfo(QString::fromStdString(file.string())), &tabs, &activeTab);
        if (!project)
            return nullptr;
        m_view = new tolvane::project::View(project);
        m_view->openTabs(tabs, activeTab);
        m_view->resize(1200, 800);
        m_view->show();
        QApplication::setActiveWindow(m_view);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view));
        return project;
    }

    // Every subprogram's tab, opened.
    std::vector<SDFView*> subprogramTabs(Project& project) const {
        std::vector<SDFView*> tabs;
        for (const auto& program : project.sdfModels()) {
            const auto controller = std::dynamic_pointer_cast<tolvane::sdf::model::Model>(program);
            if (!controller)
                continue;
            m_view->on_raiseView(controller->sdfModel());
            if (auto* tab = qobject_cast<SDFView*>(m_view->programTab(program)))
                tabs.push_back(tab);
        }
        return tabs;
    }

    // Opens the block's dialog as a double click on it does.
    static UnitDialog* openDialog(SDFView& tab, const ModelIndex& block) {
        tab.model()->requestDialog(block);
        const QString name = tab.model()->model()->data(block, roles::DialogObjectName).toString();
        return name.isEmpty() ? nullptr : tab.findChild<UnitDialog*>(name, Qt::FindDirectChildrenOnly);
    }

    // English pictures lie in the demonstration's folder, the others in a
    // folder of their language below it.
    static void saveGrab(QWidget& widget, const QString& name) {
        std::filesystem::path directory =
            testing_support::binDir().parent_path() / "screenshots" / "demo_dialogs" / demo().file;
        if (language() != QLatin1String("en"))
            directory /= language().toStdString();
        std::filesystem::create_directories(directory);
        const QString file = QString::fromStdString(directory.string()) + QLatin1Char('/') + name + ".png";
        EXPECT_TRUE(widget.grab().save(file)) << file.toStdString();
    }

    tolvane::project::View* m_view = nullptr;
};

TEST_P(DemoDialogs, EveryBlocksDialogShowsTheRunningProgram) {
    zeb_qt_testing::useLanguage(language());
    Project* project = open();
    ASSERT_NE(project, nullptr) << demo().file;
    const std::vector<SDFView*> tabs = subprogramTabs(*project);
    ASSERT_FALSE(tabs.empty());

    project->startAllAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return project->executionState() == orvogen::sim::ExecutionState::Running; }, patienceMs))
        << "the simulation starts";
    // A moment of running, so that the blocks hold values of the run.
    QTest::qWait(300);

    std::set<std::string> withBlockWidget;
    bool liveFollowed = demo().live == nullptr;
    for (SDFView* tab : tabs) {
        m_view->setCurrentWidget(tab);
        QTest::qWait(200);
        saveGrab(*m_view, QStringLiteral("_") + m_view->tabText(m_view->currentIndex()));
        const auto& controller = tab->model()->model();
        for (const ModelIndex& block : controller->data(ModelIndex(), roles::ItemIndices)
                                           .value<tolvane::sdf::model::ModelIndexList>()) {
            if (controller->data(block, roles::Type).toInt() != roles::BlockItem)
                continue;
            const QString name = controller->data(block, roles::Name).toString();
            SCOPED_TRACE(name.toStdString());
            UnitDialog* dialog = openDialog(*tab, block);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            if (dialog->hasBlockWidget()) {
                withBlockWidget.insert(name.toStdString());
                const auto* widget = dialog->findChild<plugin::gui::UnitWidget*>();
                ASSERT_NE(widget, nullptr);
                EXPECT_TRUE(widget->isVisible());
                EXPECT_TRUE(hasVisibleChild(*widget)) << "the block's widget shows something";
            } else {
                const auto* tables = dialog->findChild<tolvane::sdf::unitdialog::StateWidget*>();
                ASSERT_NE(tables, nullptr);
                EXPECT_TRUE(tables->isVisible());
                EXPECT_GT(tables->count(), 0) << "the block's variables";
            }
            // Two polls, so that the dialog shows the run's values.
            QTest::qWait(100);
            saveGrab(*dialog, name);
            if (demo().live && name == QLatin1String(demo().live)) {
                const QString first = shownState(*dialog);
                liveFollowed = QTest::qWaitFor([&] { return shownState(*dialog) != first; }, patienceMs);
                saveGrab(*dialog, name + " later");
            }
            dialog->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(tab->dialogs().isEmpty());
        }
    }

    project->on_terminate();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return project->executionState() == orvogen::sim::ExecutionState::Terminated; }, patienceMs));
    EXPECT_EQ(withBlockWidget, demo().withBlockWidget);
    EXPECT_TRUE(liveFollowed) << "the dialog of " << (demo().live ? demo().live : "") << " follows the run";
}

INSTANTIATE_TEST_SUITE_P(Demos, DemoDialogs,
                         ::testing::Combine(::testing::ValuesIn(demos), ::testing::Values("en", "de")),
                         [](const ::testing::TestParamInfo<Run>& info) {
                             return std::string(std::get<0>(info.param).file) + "_" + std::get<1>(info.param);
                         });

} // namespace
