#include "orvogen/sim/session/DebuggingSession.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/sim/session/DeviceExecutionSession.h"
#include "orvogen/gen/build/CodegenSettings.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/Variable.h"
#include "orvogen/sdf/sim/session/DebuggingSession.h"
#include "orvogen/sim/DebuggerRegistry.h"
#include "orvogen/sim/RunClock.h"
#include "orvoutil/Log.h"
#include "util/Exception.h"

#include <sstream>

namespace orvogen::sim::session {

using orvoutil::Log;

namespace {

constexpr int connectionAttempts = 10;
constexpr unsigned long long attemptPause = 1'000'000; // microseconds

std::string hex(unsigned value) {
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

// Whether the user asked to debug a program whose identifier differs.
bool ignoresProgramId(orvogen::model::ProjectSettings& settings) {
    return settings.isSet(orvogen::model::ProjectSettings::CODEGEN) &&
           settings.getChildren(orvogen::model::ProjectSettings::CODEGEN)
               .getBooleanValue(orvogen::gen::build::CodegenSettings::IGNORE_PRG_ID, false);
}

} // namespace

std::shared_ptr<DebuggingSession>
DebuggingSession::create(const std::shared_ptr<orvogen::model::Project>& project,
                         const std::shared_ptr<orvogen::sim::RunClock>& clock) {
    std::shared_ptr<DebuggingSession> session(new DebuggingSession(project, clock));
    session->addProjectSessions();
    session->startTarget(clock);
    return session;
}

DebuggingSession::~DebuggingSession() {
    if (!m_debugger)
        return;
    ::plugin::debug::Debugger& debugger = *m_debugger->getDebugger();
    if (!debugger.terminateTarget())
        Log::singleton() << Log::Error << "Error terminating target!" << '\n';
    if (!debugger.disconnect())
        Log::singleton() << Log::Error << "Error shutting down debugger connection!" << '\n';
}

void DebuggingSession::startTarget(const std::shared_ptr<orvogen::sim::RunClock>& clock) {
    const auto& settings = getProject()->settings();
    const std::string identifier = settings->getValue(orvogen::model::ProjectSettings::DEBUGGER, "");
    const auto handle = orvogen::sim::DebuggerRegistry::singleton().getDebugger(util::XmlString(identifier));
    if (!handle || !handle->getDebugger())
        throw util::Exception("Debugger could not be found.");
    const auto remote = getProject()->remoteSession();
    if (!remote)
        throw util::Exception("Remote session not available.");

    ::plugin::debug::Debugger& debugger = *handle->getDebugger();
    try {
        bool connected = false;
        bool answered = false;
        unsigned found = 0;
        for (int attempt = 0; attempt < connectionAttempts && !answered; ++attempt) {
            if (!connected)
                connected = debugger.connect();
            answered = connected && debugger.getProgramId(found);
            if (!answered)
                clock->sleepUntil(clock->now() + attemptPause);
        }
        if (!answered)
            throw util::Exception("Unable to retrieve program identifier!");
        const unsigned expected = remote->getProgramId();
        if (found != expected) {
            if (!ignoresProgramId(*settings))
                throw util::Exception("Target program is not the one currently beging debugged (expected 0x" +
                                      hex(expected) + ", but got 0x" + hex(found) + ")!");
            Log::singleton() << Log::Warning << "Program ID does not match. Ignoring at your request."
                             << '\n';
        }
        if (!debugger.runTarget())
            throw util::Exception("Error running target");
    } catch (const util::Exception&) {
        debugger.disconnect();
        throw;
    }
    m_debugger = handle;
}

bool DebuggingSession::write(orvogen::model::Variable* variable, const zeb::core::variant::Variant& value,
                             orvogen::device::model::DeviceInstance* instance) {
    if (!ExecutionSession::write(variable, value, instance))
        return false;
    const std::lock_guard<std::recursive_mutex> guard(m_writtenLock);
    m_written.insert(variable->getPtr());
    return true;
}

void DebuggingSession::takeWrittenVariables(WrittenVariables& variables) {
    const std::lock_guard<std::recursive_mutex> guard(m_writtenLock);
    variables.merge(m_written);
    m_written.clear();
}

std::shared_ptr<ExecutionSession::DeviceSession>
DebuggingSession::createDeviceExecutionSession(orvogen::device::model::DeviceInstance& instance) {
    return orvogen::device::sim::session::DeviceExecutionSession::create(&instance);
}

std::shared_ptr<ExecutionSession::ProgramSession>
DebuggingSession::createSDFSession(const std::shared_ptr<orvogen::sdf::Model>& program) {
    return orvogen::sdf::sim::session::DebuggingSession::create(program, this);
}

} // namespace orvogen::sim::session
