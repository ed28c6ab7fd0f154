#pragma once

#include "plugin/upload/Uploader.h"
#include "util/QProcessWrapper.h"

#include <list>
#include <string>
#include <vector>

namespace plugin::upload {

// Base of uploaders that program the board by running an external tool. The
// tool's command comes from the configuration the installed description
// declares (setConfig), never from the per-project settings behind the
// configuration callback, so that opening a project cannot choose a program to run.
class ExternalUploader : public Uploader {
public:
    // Configuration keys. This class reads only TOOL; the others are offered to
    // derived uploaders.
    static constexpr const char* TOOL = "TOOL";
    static constexpr const char* PORT = "PORT";
    static constexpr const char* PROGRAMMER_ID = "PROGRAMMER_ID";
    static constexpr const char* PARTNO = "PARTNO";
    static constexpr const char* VERBOSITY = "VERBOSITY";
    static constexpr const char* LIBUSB_BIN_DIR = "LIBUSB_BIN_DIR";

    ExternalUploader(::plugin::plugin::ConfigCallback* config, PlugAndPlayCallback* plugAndPlay);
    ExternalUploader(const ExternalUploader&) = default;
    ExternalUploader& operator=(const ExternalUploader&) = default;
    ~ExternalUploader() override;

    // Starts the tool once without arguments and waits for it to end; any run
    // that finishes within the availability time-out counts. A tool that cannot
    // be started or does not end in time (it is then stopped) is explained in the log.
    bool isAvailable(LogFormatter& log) override;

protected:
    // The tool's command as the description declares it, references unexpanded.
    std::string toolCommand() const;

    // Runs `tool` with the plug-in's environment filter and configuration and the
    // standard-input lines, streaming its output to `log`. `workingDirectory`
    // may be null; `timeout` is in milliseconds, 0 for none.
    bool runExternalTool(const char* tool, const char* workingDirectory, LogFormatter& log,
                         std::list<std::string> arguments,
                         const util::QProcessWrapper::ProcessEvaluator& evaluator, unsigned timeout) const;

    void setStdin(const std::vector<std::string>& lines) { m_stdin = lines; }
    const std::vector<std::string>& stdIn() const { return m_stdin; }

    // How long the availability test waits for the tool, in milliseconds; a
    // tool started without arguments only prints its usage.
    void setAvailabilityTimeout(unsigned milliseconds) { m_availabilityTimeout = milliseconds; }

private:
    std::vector<std::string> m_stdin;
    unsigned m_availabilityTimeout = 10000;
};

} // namespace plugin::upload
