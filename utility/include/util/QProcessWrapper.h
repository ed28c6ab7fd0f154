#pragma once

#include "orvoutil/LogFormatter.h"
#include "util/Config.h"
#include "util/Environment.h"
#include "util/KeyValueFilter.h"

#include <QObject>
#include <QProcess>
#include <filesystem>
#include <list>
#include <string>
#include <vector>

namespace util {

// Runs one external tool at a time as a child process. The child's environment is
// the wrapper's environment with its references expanded against the
// configuration and the process environment. Used from one thread only.
class QProcessWrapper : public QObject {
public:
    // Decides from a finished run's output and exit code whether it succeeded.
    class ProcessEvaluator {
    public:
        virtual bool evaluate(const std::string& standardOutput, const std::string& standardError,
                              int exitCode) const = 0;

    protected:
        ~ProcessEvaluator() = default;
    };
    // Accepts every finished run.
    class ProcessEvaluatorIgnore : public ProcessEvaluator {
    public:
        bool evaluate(const std::string&, const std::string&, int) const override { return true; }
    };
    // Accepts exit code 0.
    class ProcessEvaluatorExitCode : public ProcessEvaluator {
    public:
        bool evaluate(const std::string&, const std::string&, int exitCode) const override {
            return exitCode == 0;
        }
    };
    // Accepts exit code 0 without anything written to standard error.
    class ProcessEvaluatorStdErrorCritical : public ProcessEvaluator {
    public:
        bool evaluate(const std::string&, const std::string& standardError, int exitCode) const override {
            return exitCode == 0 && standardError.empty();
        }
    };

    // The filter is applied to the copied environment at once.
    explicit QProcessWrapper(const Environment& environment = Environment(),
                             const KeyValueFilter& filter = KeyValueFilter(),
                             const Config& config = Config());
    ~QProcessWrapper() override;

    // True when the child started within 30 seconds. Empty arguments are left out.
    bool start(const std::filesystem::path& program, std::list<std::string> arguments);
    bool start(const std::filesystem::path& program, std::list<std::string> arguments,
               const std::filesystem::path& workingDirectory);
    // True, with the exit code stored, when the child has finished, now or earlier.
    bool waitForTimeoutOrTermination(unsigned milliseconds, int* exitCode);

    // Output not read before, up to its first NUL byte; readStdOut drops one
    // trailing line feed.
    std::string readStdOut();
    std::string readStdErr();

    void setStandardInputFile(const std::string& fileName);
    void applyEnvFilter(const KeyValueFilter& filter);
    // Terminates, then kills a child that ran out of time (`timeout`
    // milliseconds), logging each step.
    void stopOverdue(const std::string& command, unsigned timeout);
    void setEnv(const Environment& environment) { m_environment = environment; }
    const Environment& getEnv() const { return m_environment; }
    void setCfg(const Config& config) { m_config = config; }
    const Config& getCfg() const { return m_config; }
    // Not owned; null for none.
    void setLogFormatter(orvoutil::LogFormatter* logFormatter) { m_logFormatter = logFormatter; }

    // A whole run: expands the command and working directory, feeds the standard
    // input lines, streams the command line, every poll's standard output and, in
    // red, its standard error to the log (when given), and why a tool could not be
    // started; keeps this thread's events going while it waits in 50 ms
    // passes, and terminates, then kills, a child that exceeds the time-out (0: no
    // limit). True when the run ended in time and the judge accepts it.
    static bool run(const std::string& command, const std::string& workingDirectory,
                    std::list<std::string> arguments, const std::vector<std::string>& standardInput,
                    const KeyValueFilter& filter, const Config& config, orvoutil::LogFormatter* log,
                    const std::string& header, const ProcessEvaluator& evaluator, unsigned timeout);

private:
    void on_finished(int exitCode);
    // Waits up to ten times 50 ms for the child to end, without reading or pumping events.
    bool awaitEnd();

    QProcess m_process;
    Environment m_environment;
    Config m_config;
    bool m_finished = false;
    orvoutil::LogFormatter* m_logFormatter = nullptr;
};

} // namespace util
