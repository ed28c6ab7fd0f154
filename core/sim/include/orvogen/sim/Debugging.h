#pragma once

#include "orvogen/sim/Execution.h"
#include "orvogen/sim/ExecutionThread.h"

#include <functional>
#include <memory>
#include <string>

namespace plugin::upload {
class Uploader;
}

namespace orvogen::sim {

class RunClock;

// A debugging run: follows the program that code generation built and
// uploaded, on the worker thread. It borrows the board's line from the
// project's uploader, builds the debugging session (connect, program check,
// target start), announces it (ExecutionSessionChanged) and then makes one pass
// of the target value access every 10 ms of the clock until it is terminated,
// the board program ends or an error occurs. At the end it announces that
// there is no session, releases its own, and gives the line back. Every
// failure is logged and ends the run by itself.
class Debugging : public Execution {
public:
    // The uploader plug-in object registered under an identifier; null when
    // there is none.
    using UploaderLookup = std::function<::plugin::upload::Uploader*(const std::string& identifier)>;

    Debugging(std::shared_ptr<orvogen::model::Project> project, std::shared_ptr<RunClock> clock,
              UploaderLookup findUploader);

    void run() override;

private:
    std::shared_ptr<RunClock> m_clock;
    UploaderLookup m_findUploader;
};

// The worker thread of a debugging run, started at once; joined on destruction.
class DebuggingThread : public ExecutionThread {
public:
    // On the real-time clock unless a test gives one. Without an uploader
    // lookup the line is not shared.
    explicit DebuggingThread(std::shared_ptr<orvogen::model::Project> project,
                             std::shared_ptr<RunClock> clock = defaultClock(),
                             Debugging::UploaderLookup findUploader = {});

    Debugging& getDebugging() const;

private:
    static std::shared_ptr<RunClock> defaultClock();
};

} // namespace orvogen::sim
