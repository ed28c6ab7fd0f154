#pragma once

#include "orvogen/model/GlobalVariable.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/sim/session/ActorExecutionSession.h"
#include "orvogen/sdf/sim/session/ExecutionSession.h"
#include "orvogen/sdf/sim/session/ProjectSession.h"
#include "orvogen/sim/RunClock.h"
#include "orvogen/sim/session/VariableSession.h"

#include <map>
#include <memory>
#include <string>

namespace project_session {

// The project session as a program session meets it: no devices and no
// programs coming or going, the global variables' sessions the test gives it,
// a manual clock, and the block callbacks of the one program session it owns.
class ProjectSessionStandIn : public orvogen::sdf::sim::session::ProjectSession,
                              public std::enable_shared_from_this<ProjectSessionStandIn> {
public:
    std::shared_ptr<orvogen::device::sim::session::DeviceExecutionSession>
    getDeviceExecutionSession(const std::shared_ptr<orvogen::device::model::DeviceInstance>&) const override {
        return nullptr;
    }
    plugin::simulation::UnitCallback*
    getActorCallback(const std::shared_ptr<orvogen::sdf::Actor>& actor) const override {
        return program ? program->getActorSession(actor).get() : nullptr;
    }
    std::shared_ptr<orvogen::sim::session::VariableSession>
    getGlobalVariableSession(const orvogen::model::GlobalVariable& variable) const override {
        const auto found = globals.find(variable.getVarName());
        return found != globals.end() ? found->second : nullptr;
    }
    orvogen::sim::RunClock& clock() const override { return runClock; }
    std::shared_ptr<ProjectSession> sharedSession() override { return shared_from_this(); }
    void applyProgramChanges() override {}

    orvogen::sdf::sim::session::ExecutionSession* program = nullptr;
    std::map<std::string, std::shared_ptr<orvogen::sim::session::VariableSession>> globals;
    mutable orvogen::sim::ManualClock runClock;
};

} // namespace project_session
