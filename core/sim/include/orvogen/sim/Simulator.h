#pragma once

#include "orvogen/gen/ProjectVisitor.h"
#include "orvogen/observer/DataRole.h"
#include "orvoutil/gen/Generator.h"
#include "util/XTime.h"

#include <memory>

namespace orvogen::model {
class Program;
}

namespace orvogen::sdf {
class Model;
}

namespace orvogen::sdf::sim::session {
class ExecutionSession;
}

namespace orvogen::sfc {
class Model;
}

namespace orvogen::sim::session {
class ExecutionSession;
}

namespace orvogen::sim {

class ExecutionState;

// Drives the main program of a simulation run on the worker thread: a chart
// goes to the chart interpreter, which paces itself by its steps' time
// slices; a dataflow program is started once and then run period by period
// until the run ends. The program's start and stop are announced
// (ProgramStarted, ProgramStopped), and the interpreter's announcements reach
// this simulator's observers.
class Simulator
    : public orvoutil::gen::Generator,
      public orvogen::gen::ProjectVisitor,
      public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    Simulator(ExecutionState* state, std::shared_ptr<session::ExecutionSession> session,
              std::shared_ptr<orvogen::model::Program> program, const util::XTime& period);
    ~Simulator() override;

    // Runs the program; returns at once without one. Ends by an exception:
    // ExecutionTerminatedException when the run was terminated, or the error
    // that ended it. Either way a started program is stopped and announced so.
    void visitProject(std::shared_ptr<orvogen::model::Project> project) override;
    void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) override;

private:
    void runChart(const std::shared_ptr<orvogen::sfc::Model>& chart);
    void runDataflow(const std::shared_ptr<orvogen::sdf::Model>& program);
    // Stops every block the program's session started and announces it, also
    // when a block fails to stop; that failure then passes on. The session is
    // the one the program ran with, even if the project has dropped the
    // program since.
    void stopDataflow(const std::shared_ptr<orvogen::sdf::Model>& program,
                      const std::shared_ptr<orvogen::sdf::sim::session::ExecutionSession>& session);
    void announce(orvogen::observer::DataRole role);

    ExecutionState* m_state;
    std::shared_ptr<session::ExecutionSession> m_session;
    std::shared_ptr<orvogen::model::Program> m_program;
    util::XTime m_period;
};

} // namespace orvogen::sim
