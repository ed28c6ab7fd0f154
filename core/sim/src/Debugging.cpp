#include "orvogen/sim/Debugging.h"

#include "orvogen/Exceptions.h"
#include "orvogen/model/Project.h"
#include "orvogen/sim/Debugger.h"
#include "orvogen/sim/RunClock.h"
#include "orvogen/sim/session/DebuggingSession.h"
#include "orvoutil/Log.h"
#include "plugin/simulation/PluginException.h"
#include "plugin/upload/Uploader.h"

#include <mutex>

namespace orvogen::sim {

using orvogen::observer::DataRole;
using orvoutil::Log;
using zeb::core::variant::Variant;

namespace {

constexpr unsigned long long passPause = 10'000; // microseconds
// A detection thread answers the request within one exchange with the board
// (about a second); the limit only tells a thread that does not answer at
// all, and leaves room for a machine so busy that threads wait long for a core.
constexpr unsigned long long releaseTimeLimit = 30'000'000; // microseconds

// Asks the uploader's detection thread for the line and waits until it has
// let go of it.
void borrowLine(::plugin::upload::Uploader& uploader, RunClock& clock) {
    {
        const std::lock_guard<std::mutex> guard(*uploader.getCommChannelRequestedMutex());
        uploader.setRequestedFlag(true);
    }
    // A thread that waits on the condition hears the request at once.
    uploader.getConditionalWait()->notify_all();
    std::mutex& channel = *uploader.getCommChannelMutex();
    const unsigned long long deadline = clock.now() + releaseTimeLimit;
    while (!channel.try_lock()) {
        if (clock.now() >= deadline)
            throw util::Exception("The uploader did not release the communication channel!");
        clock.sleepUntil(clock.now() + passPause);
    }
    channel.unlock();
}

void giveLineBack(::plugin::upload::Uploader& uploader) {
    {
        const std::lock_guard<std::mutex> guard(*uploader.getCommChannelRequestedMutex());
        uploader.setRequestedFlag(false);
    }
    uploader.getConditionalWait()->notify_all();
}

// Logs the failure that ended the run; the terminated run is the normal end.
void logFailure() {
    try {
        throw;
    } catch (const ::plugin::simulation::PluginException& failure) {
        Log::singleton() << Log::Error
                         << "Debugging plugin failed with the following error: " << failure.what() << '\n';
    } catch (const ExecutionTerminatedException&) {
    } catch (const util::Exception& failure) {
        Log::singleton() << Log::Error
                         << "Debugging failed with the following generic error: " << failure.what() << '\n';
    } catch (...) {
        Log::singleton() << Log::Error << "Debugging failed with an unknown error." << '\n';
    }
}

} // namespace

Debugging::Debugging(std::shared_ptr<orvogen::model::Project> project, std::shared_ptr<RunClock> clock,
                     UploaderLookup findUploader)
    : Execution(std::move(project)), m_clock(std::move(clock)), m_findUploader(std::move(findUploader)) {}

void Debugging::run() {
    Log::singleton() << Log::Note << "Debugging thread ready" << '\n';
    ::plugin::upload::Uploader* uploader = nullptr;
    bool met = false;
    std::shared_ptr<session::DebuggingSession> session;
    try {
        const std::string uploaderId =
            getProject()->settings()->getValue(orvogen::model::ProjectSettings::UPLOADER, "");
        uploader = m_findUploader ? m_findUploader(uploaderId) : nullptr;
        if (!uploader)
            Log::singleton()
                << Log::Warning
                << "Uploader to share communication channel with could not be found. Debugging anyway."
                << '\n';
        else if (uploader->isCommChannelUsed())
            borrowLine(*uploader, *m_clock);
        session = session::DebuggingSession::create(getProject(), m_clock);
        sync();
        met = true;
        const std::shared_ptr<orvogen::sdf::plugin::RunSession> announced = session;
        notify(DataRole::ExecutionSessionChanged, this, Variant(announced));
        Debugger debugger(getState(), session);
        debugger.addAsChildObservable(this);
        for (;;) {
            getProject()->acceptGenerator(debugger);
            m_clock->sleepUntil(m_clock->now() + passPause);
        }
    } catch (...) {
        logFailure();
    }
    if (!met)
        sync();
    terminate();
    notify(DataRole::ExecutionSessionChanged, this, Variant());
    sync();
    // Observers let go of the session on the empty announcement, so this is
    // normally the last reference: the target is ended and the connection
    // closed before the line goes back to the uploader.
    session.reset();
    Log::singleton() << Log::Note << "Debugging terminated" << '\n';
    if (uploader && uploader->isCommChannelUsed())
        giveLineBack(*uploader);
}

DebuggingThread::DebuggingThread(std::shared_ptr<orvogen::model::Project> project,
                                 std::shared_ptr<RunClock> clock, Debugging::UploaderLookup findUploader)
    : ExecutionThread(
          std::make_shared<Debugging>(std::move(project), std::move(clock), std::move(findUploader))) {}

Debugging& DebuggingThread::getDebugging() const {
    return static_cast<Debugging&>(*getExecution());
}

std::shared_ptr<RunClock> DebuggingThread::defaultClock() {
    return std::make_shared<SteadyClock>();
}

} // namespace orvogen::sim
