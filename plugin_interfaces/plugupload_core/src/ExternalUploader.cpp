#include "plugin/upload/ExternalUploader.h"

#include "plugin/upload/LogFormatter.h"
#include "util/Environment.h"

namespace plugin::upload {

ExternalUploader::ExternalUploader(::plugin::plugin::ConfigCallback* config, PlugAndPlayCallback* plugAndPlay)
    : Uploader(config, plugAndPlay) {}

ExternalUploader::~ExternalUploader() = default;

std::string ExternalUploader::toolCommand() const {
    return getConfig().getValue(TOOL, std::string());
}

bool ExternalUploader::isAvailable(LogFormatter& log) {
    const std::string command =
        util::Environment::resolveVariables(toolCommand(), getConfig(), util::Environment(true));
    const util::QProcessWrapper::ProcessEvaluatorIgnore anyEnd;
    if (util::QProcessWrapper::run(command, std::string(), {}, {}, getEnvironment(), getConfig(), nullptr,
                                   std::string(), anyEnd, m_availabilityTimeout)) {
        return true;
    }
    // Through the base class: the formatter is defined with the widgets it writes to.
    orvoutil::LogFormatter& out = log;
    out << orvoutil::LogFormatter::Red << "Uploader is not available: The external command " << command
        << " failed to execute." << '\n';
    return false;
}

bool ExternalUploader::runExternalTool(const char* tool, const char* workingDirectory, LogFormatter& log,
                                       std::list<std::string> arguments,
                                       const util::QProcessWrapper::ProcessEvaluator& evaluator,
                                       unsigned timeout) const {
    return util::QProcessWrapper::run(tool, workingDirectory ? workingDirectory : "", std::move(arguments),
                                      m_stdin, getEnvironment(), getConfig(), &log, "External tool",
                                      evaluator, timeout);
}

} // namespace plugin::upload
