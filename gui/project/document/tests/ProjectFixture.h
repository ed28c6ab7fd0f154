#pragma once

// What the GUI project's tests share: the installed type table and block
// library, a GUI project over a fresh core project, and stand-ins for the
// editors' program controllers that record what the project asks of them.

#include "orvogen/model/Program.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "testing/ProjectFiles.h"
#include "tolvane/project/Program.h"
#include "tolvane/project/ProgramControllers.h"
#include "tolvane/project/Project.h"
#include "util/XmlSerializer.h"

#include <QStringList>
#include <QUndoCommand>
#include <QUndoStack>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace project_testing {

class StandInController : public tolvane::project::Program {
public:
    using Program::Program;

    void on_notify(const orvogen::observer::DataRole&, ObservableType*,
                   const zeb::core::variant::Variant&) override {}

    bool connected = false;
    // The project's announcements to the blocks: true joined, false left.
    std::vector<bool> blockNotices;
};

// The stand-in for the command that makes a chart step run a subprogram: it
// logs each redo and undo with the subprogram's name and whether the project
// held the subprogram at that moment.
class StandInStepLink : public QUndoCommand {
public:
    StandInStepLink(const tolvane::project::Project& project, const QString& subprogram, const QString& text,
                    QStringList& log)
        : QUndoCommand(text), m_project(project), m_subprogram(subprogram), m_log(log) {}

    void redo() override { record("link"); }
    void undo() override { record("unlink"); }

private:
    void record(const char* what) {
        const auto core = m_project.orvogenProject();
        const bool held = core->findSDFModel(util::XmlString(m_subprogram)) != core->getSDFModelsEnd();
        m_log.append(QStringLiteral("%1 %2 %3").arg(what, m_subprogram, held ? "held" : "missing"));
    }

    const tolvane::project::Project& m_project;
    const QString m_subprogram;
    QStringList& m_log;
};

class StandInControllers : public tolvane::project::ProgramControllers {
public:
    using ChartIndex = tolvane::project::Project::ChartIndex;

    tolvane::project::ProgramPtr
    createSubprogramController(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                               tolvane::project::Project& project) override {
        ++made;
        return std::make_shared<StandInController>(subprogram, &project);
    }
    tolvane::project::ProgramPtr
    readSubprogramController(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                             const xercesc::DOMElement&, tolvane::project::Project& project,
                             const std::shared_ptr<orvogen::gen::session::SerializationIdSession>&) override {
        return createSubprogramController(subprogram, project);
    }
    tolvane::project::ProgramPtr layOutSubprogramAfresh(const std::shared_ptr<orvogen::sdf::Model>& subprogram,
                                                        tolvane::project::Project& project) override {
        return createSubprogramController(subprogram, project);
    }
    void connectSubprogramController(tolvane::project::Project&,
                                     tolvane::project::Program& controller) override {
        standIn(controller).connected = true;
    }
    void disconnectSubprogramController(tolvane::project::Project&,
                                        tolvane::project::Program& controller) override {
        standIn(controller).connected = false;
    }
    void notifyBlocks(tolvane::project::Program& controller, bool joined) override {
        standIn(controller).blockNotices.push_back(joined);
    }
    void writeSubprogramLayout(tolvane::project::Program&, xercesc::DOMElement&,
                               orvogen::gen::session::SerializationIdSession&, const QByteArray&, int,
                               bool) override {}
    tolvane::project::ProgramPtr
    createMainProgramController(const std::shared_ptr<orvogen::sfc::Model>& chart,
                                tolvane::project::Project& project) override {
        return std::make_shared<StandInController>(std::static_pointer_cast<orvogen::model::Program>(chart),
                                                   &project);
    }
    void writeMainProgramLayout(tolvane::project::Program&, xercesc::DOMElement&,
                                orvogen::gen::session::SerializationIdSession&, bool) override {}
    void setStepActive(tolvane::project::Program&, const std::shared_ptr<orvogen::sfc::SFCSimple>&,
                       bool) override {}
    std::unique_ptr<QUndoCommand> createStepSubprogramCommand(tolvane::project::Program& mainController,
                                                              const ChartIndex& step,
                                                              const QString& subprogram,
                                                              const QString& text) override {
        stepRequests.push_back(step);
        if (!steps.contains(step))
            return nullptr;
        return std::make_unique<StandInStepLink>(*mainController.project(), subprogram, text, stepLinkLog);
    }

    static StandInController& standIn(tolvane::project::Program& controller) {
        return dynamic_cast<StandInController&>(controller);
    }

    int made = 0;
    // The chart steps there are; any other index names no item.
    std::set<ChartIndex> steps;
    std::vector<ChartIndex> stepRequests;
    QStringList stepLinkLog;
};

// A GUI project over an empty core project, with the stand-in controllers.
class ProjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { project_file::loadInstalledTables(testing_support::stagedDataDir()); }

    ProjectTest() {
        tolvane::project::Project::setProgramControllers(m_controllers);
        m_project.setOrvogenProject(m_core);
    }
    ~ProjectTest() override { tolvane::project::Project::setProgramControllers(nullptr); }

    QUndoStack& stack() { return *m_project.undoStack(); }

    std::shared_ptr<orvogen::sdf::Model> newSubprogram(const char* name) {
        return orvogen::sdf::Model::create(m_core.get(), util::XmlString(name));
    }

    util::XmlSerializer m_running;
    std::shared_ptr<StandInControllers> m_controllers = std::make_shared<StandInControllers>();
    std::shared_ptr<orvogen::model::Project> m_core = orvogen::model::Project::create();
    tolvane::project::Project m_project;
};

} // namespace project_testing
