#include "orvogen/gen/build/CMakeCompiler.h"

#include "KeptLog.h"

#include "orvogen/gen/GenerationRecord.h"
#include "orvogen/gen/OutputDirectory.h"
#include "orvogen/gen/build/ToolChain.h"
#include "orvoutil/LogFormatter.h"
#include "util/Environment.h"
#include "util/Exception.h"
#include "util/InQuotes.h"
#include "util/QProcessWrapper.h"

#include <QCoreApplication>
#include <algorithm>
#include <cctype>
#include <sstream>
#include <system_error>
#include <utility>

namespace orvogen::gen::build {

namespace {

using orvoutil::LogFormatter;

constexpr unsigned g_makePoll = 50;

void logQuoted(LogFormatter& log, const std::string& text) {
    log << "\"" << text << "\"";
}

void logQuoted(LogFormatter& log, const std::filesystem::path& path) {
    log << "\"" << path << "\"";
}

// The program and its flags as the log names them.
void logProgram(LogFormatter& log, const char* what, const util::XmlString& command,
                const util::XmlString& flags) {
    log << "Using " << what << " command ";
    logQuoted(log, command.toStdString());
    log << " " << flags.toStdString() << '\n';
}

void addSetting(std::list<std::string>& arguments, const std::string& setting, const util::XmlString& value) {
    arguments.push_back("-D");
    arguments.push_back(setting + "=" + value.toStdString());
}

unsigned milliseconds(std::chrono::milliseconds limit) {
    return static_cast<unsigned>(std::max<std::chrono::milliseconds::rep>(limit.count(), 1));
}

std::string trimmedLine(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The first of the lines for which `wanted` holds, trimmed; empty when none.
template <class Wanted> std::string firstLineWhere(const std::string& text, const Wanted& wanted) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (const std::string trimmed = trimmedLine(line); !trimmed.empty() && wanted(trimmed))
            return trimmed;
    return std::string();
}

// One of the runner's own error lines, without its "Error: ".
std::string runnerError(const std::string& errors) {
    const std::string marker = "Error: ";
    const std::string line =
        firstLineWhere(errors, [&marker](const std::string& text) { return text.starts_with(marker); });
    return line.empty() ? line : line.substr(marker.size());
}

// The sentence of CMake's first error: "CMake Error: text", or the
// paragraphs under "CMake Error at file:line (message):" up to the first
// that ends it ("The C compiler" "\"gcc\"" "is not able to compile a simple
// test program.").
std::string cmakeErrorSentence(const std::string& errors) {
    const std::size_t start = errors.find("CMake Error");
    if (start == std::string::npos)
        return std::string();
    std::istringstream lines(errors.substr(start));
    std::string header;
    std::getline(lines, header);
    const std::string inline_ = "CMake Error: ";
    if (header.starts_with(inline_))
        return trimmedLine(header.substr(inline_.size()));
    std::string sentence;
    for (std::string line; std::getline(lines, line);) {
        const std::string trimmed = trimmedLine(line);
        if (trimmed.empty())
            continue;
        sentence += (sentence.empty() ? "" : " ") + trimmed;
        if (trimmed.ends_with('.') || trimmed.ends_with(':'))
            break;
    }
    return sentence;
}

// The file CMake names for the whole of what went wrong ("See also
// \"…/CMakeError.log\"."); empty when it names none.
std::string cmakeErrorLog(const std::string& text) {
    const std::string marker = "See also \"";
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        const std::size_t begin = at + marker.size();
        const std::size_t end = text.find('"', begin);
        if (end != std::string::npos && text.substr(begin, end - begin).ends_with("CMakeError.log"))
            return text.substr(begin, end - begin);
    }
    return std::string();
}

std::string cmakeFailureReason(const KeptLog& log) {
    std::string reason = cmakeErrorSentence(log.errors());
    if (reason.empty())
        reason = runnerError(log.errors());
    if (reason.empty())
        reason = firstLineWhere(log.errors(), [](const std::string&) { return true; });
    if (reason.empty())
        reason = "CMake ended with an error and gave no reason.";
    if (const std::string file = cmakeErrorLog(log.text()); !file.empty())
        reason += " CMake wrote more into " + util::inQuotes(file) + ".";
    return reason;
}

// What make or the tools it ran said first about the failure: a compiler's
// or the linker's error line (which names the file), a target make cannot
// make, else the runner's own error.
std::string makeFailureReason(const KeptLog& log) {
    std::string reason = firstLineWhere(log.errors(), [](const std::string& line) {
        return line.find("error:") != std::string::npos || line.find("undefined reference") != std::string::npos ||
               line.find("multiple definition") != std::string::npos ||
               line.find("No rule to make target") != std::string::npos;
    });
    if (reason.empty())
        reason = runnerError(log.errors());
    if (reason.empty())
        reason = "make ended with an error and gave no reason.";
    return reason;
}

} // namespace

std::shared_ptr<CMakeCompiler> CMakeCompiler::create(std::shared_ptr<ToolChain> toolChain,
                                                     const std::filesystem::path& outputDirectory,
                                                     const std::filesystem::path& cmakeProgram) {
    return std::shared_ptr<CMakeCompiler>(
        new CMakeCompiler(std::move(toolChain), outputDirectory, cmakeProgram));
}

CMakeCompiler::CMakeCompiler(std::shared_ptr<ToolChain> toolChain,
                             const std::filesystem::path& outputDirectory,
                             const std::filesystem::path& cmakeProgram)
    : m_toolChain(std::move(toolChain)), m_outputDirectory(std::filesystem::absolute(outputDirectory)),
      m_cmakeProgram(cmakeProgram) {}

bool CMakeCompiler::generateMakefile(LogFormatter& output) {
    m_failure.clear();
    KeptLog log(output);
    if (configure(log))
        return true;
    m_failure = "CMake could not configure the build in " + util::inQuotes(buildDirectory().string()) + ": " +
                cmakeFailureReason(log);
    return false;
}

bool CMakeCompiler::compile(LogFormatter& output, const Progress& progress) {
    m_failure.clear();
    KeptLog log(output);
    if (build(log, progress))
        return true;
    m_failure = "make could not build the image in " + util::inQuotes(buildDirectory().string()) + ": " +
                makeFailureReason(log);
    return false;
}

bool CMakeCompiler::configure(LogFormatter& log) const {
    if (!std::filesystem::is_directory(m_outputDirectory)) {
        log << LogFormatter::Red << "Error: Output directory ";
        logQuoted(log, m_outputDirectory);
        log << " not found, unable to run CMake!" << '\n';
        log << LogFormatter::Grey << "Hint: Check whether the specified directory exists and is writable."
            << '\n';
        return false;
    }
    // CMake and make read some characters of a path as syntax, in the
    // files CMake writes for itself too, whatever the quoting of ours.
    if (const std::string part = unbuildablePathPart(m_outputDirectory); !part.empty()) {
        log << LogFormatter::Red << "Error: Output directory ";
        logQuoted(log, m_outputDirectory);
        log << " contains a \"" << part << "\", " << unbuildablePartReason(part) << ", unable to run CMake!"
            << '\n';
        log << LogFormatter::Grey << "Hint: Generate the code into a directory whose path holds no \"" << part
            << "\"." << '\n';
        return false;
    }
    if (m_cmakeProgram.empty()) {
        log << LogFormatter::Red
            << "Error: \"cmake\" setting in Velorin configuration file is not set, unable to run CMake!"
            << '\n';
        log << LogFormatter::Grey
            << "Hint: Set the \"cmake\" setting in tolvane.ini to the location where the CMake executable is "
               "installed."
            << '\n';
        return false;
    }
    if (!m_toolChain) {
        log << LogFormatter::Red << "Error: No tool chain available." << '\n';
        return false;
    }
    const std::filesystem::path build = buildDirectory();
    if (!std::filesystem::is_directory(build)) {
        std::error_code error;
        std::filesystem::create_directories(build, error);
        if (error) {
            log << LogFormatter::Red << "Error: Unable to create build directory ";
            logQuoted(log, build);
            log << "!" << '\n';
            return false;
        }
        log << LogFormatter::Green << "Created build directory" << '\n';
        if (!recordBuildDirectory(log))
            return false;
    }
    const util::QProcessWrapper::ProcessEvaluatorExitCode exitCodeZero;
    return util::QProcessWrapper::run(m_cmakeProgram.string(), build.string(), cmakeArguments(log), {},
                                      m_toolChain->getConfigureEnvironment(), m_toolChain->getConfig(), &log,
                                      "CMake", exitCodeZero, milliseconds(m_timeLimit));
}

// The build directory is the build's own, removed whole by a later clean;
// one that was there before the build made it stays the user's.
bool CMakeCompiler::recordBuildDirectory(LogFormatter& log) const {
    try {
        GenerationRecord record = GenerationRecord::read(m_outputDirectory);
        record.addTree(buildDirectory().filename());
        record.write(m_outputDirectory);
        return true;
    } catch (const util::Exception& error) {
        log << LogFormatter::Red << "Error: " << error.what() << '\n';
        return false;
    }
}

std::list<std::string> CMakeCompiler::cmakeArguments(LogFormatter& log) const {
    const ToolChain& toolChain = *m_toolChain;
    std::list<std::string> arguments{"-G", toolChain.getMakefileGenerator().toStdString()};
    if (!toolChain.getCMakeToolchainFile().isEmpty())
        addSetting(arguments, "CMAKE_TOOLCHAIN_FILE:FILEPATH", toolChain.getCMakeToolchainFile());
    // Each program of the tool chain goes to CMake with its flags, and is logged.
    const auto addProgram = [&](const char* label, const std::string& programKey, const std::string& flagsKey,
                                const util::XmlString& program, const util::XmlString& flags) {
        addSetting(arguments, programKey, program);
        addSetting(arguments, flagsKey, flags);
        logProgram(log, label, program, flags);
    };
    addProgram("make", "CMAKE_MAKE_PROGRAM:FILEPATH", "CMAKE_MAKE_FLAGS:STRING", toolChain.getMakeCommand(),
               toolChain.getMakeFlags());
    addProgram("C compiler", "CMAKE_C_COMPILER:FILEPATH", "CMAKE_C_FLAGS:STRING",
               toolChain.getCompilerCommand(), toolChain.getCompilerFlags());
    addProgram("linker", "CMAKE_LINKER:FILEPATH", "CMAKE_C_LINK_FLAGS:STRING", toolChain.getLinkerCommand(),
               toolChain.getLinkerFlags());
    addProgram("archiver", "CMAKE_AR:FILEPATH", "CMAKE_C_ARCHIVE:STRING", toolChain.getArchiverCommand(),
               toolChain.getArchiverFlags());
    arguments.push_back("..");
    return arguments;
}

std::list<std::string> CMakeCompiler::makeArguments() const {
    // Make reads an empty argument as a file name it cannot have, and
    // several flags in one argument as one unknown flag.
    std::list<std::string> arguments;
    std::istringstream flags(m_toolChain->getMakeFlags().toStdString());
    for (std::string flag; flags >> flag;)
        arguments.push_back(flag);
    return arguments;
}

bool CMakeCompiler::build(LogFormatter& log, const Progress& progress) const {
    const std::filesystem::path build = buildDirectory();
    if (!std::filesystem::is_directory(build)) {
        log << LogFormatter::Red << "Error: Build directory ";
        logQuoted(log, build);
        log << " not found, unable to run Make!" << '\n';
        log << LogFormatter::Grey << "Hint: Check whether the specified directory exists and is writeable."
            << '\n';
        return false;
    }
    if (!m_toolChain) {
        log << LogFormatter::Red << "Error: No tool chain available." << '\n';
        return false;
    }
    if (m_toolChain->getMakeCommand().isEmpty()) {
        log << LogFormatter::Red << "Error: \"make\" program not set in toolchain, unable to run Make!"
            << '\n';
        return false;
    }
    try {
        return runMake(log, progress);
    } catch (const util::Exception& error) {
        log << LogFormatter::Red << "Error: " << error.what() << '\n';
        return false;
    }
}

bool CMakeCompiler::runMake(LogFormatter& log, const Progress& progress) const {
    const std::string make = m_toolChain->getMakeCommand().toStdString();
    log << LogFormatter::Navy << "Executing Make (";
    logQuoted(log, make);
    log << ")..." << '\n';

    util::QProcessWrapper wrapper(util::Environment(false), m_toolChain->getBuildEnvironment(),
                                  m_toolChain->getConfig());
    std::ostringstream environment;
    environment << wrapper.getEnv().resolveVariables(m_toolChain->getConfig(), util::Environment(true))
                << '\n';
    log << environment.str();

    if (!wrapper.start(make, makeArguments(), buildDirectory())) {
        log << LogFormatter::Red << "Error: Executing Make failed!" << '\n';
        return false;
    }

    unsigned percent = 0;
    if (progress)
        progress(0);
    int exitCode = 0;
    std::string errors;
    const auto deadline = std::chrono::steady_clock::now() + m_timeLimit;
    for (bool finished = false; !finished;) {
        QCoreApplication::processEvents();
        finished = wrapper.waitForTimeoutOrTermination(g_makePoll, &exitCode);
        std::string output = wrapper.readStdOut();
        const unsigned before = percent;
        parseProgress(output, &percent, true);
        if (percent != before && progress)
            progress(percent);
        // A poll in which make wrote nothing leaves the log alone.
        if (!output.empty())
            log << LogFormatter::Grey << output << '\n';
        errors += wrapper.readStdErr();
        if (!finished && std::chrono::steady_clock::now() >= deadline) {
            wrapper.stopOverdue(make, milliseconds(m_timeLimit));
            log << LogFormatter::Red << "Error: Make did not finish within "
                << std::to_string(m_timeLimit.count()) << " ms!" << '\n';
            return false;
        }
    }
    if (percent != 100 && progress)
        progress(100);

    log << LogFormatter::Navy << "Make returned with exit code " << std::to_string(exitCode) << '\n';
    if (!errors.empty())
        log << (exitCode == 0 ? LogFormatter::Olive : LogFormatter::Red) << errors << '\n';
    if (exitCode != 0) {
        log << LogFormatter::Red << "Error: Make failed!" << '\n';
        return false;
    }
    log << LogFormatter::Green << "Make returned successfully" << '\n';
    return true;
}

void CMakeCompiler::parseProgress(std::string& text, unsigned* progress, bool erase) const {
    const auto tagCharacter = [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
    };
    for (std::size_t open = text.find('['); open != std::string::npos;) {
        const std::size_t close = text.find("%]", open);
        if (close == std::string::npos)
            return;
        // A bracket that begins no tag hides none that follows it.
        std::size_t resume = open + 1;
        if (close == open + 4 && std::all_of(text.begin() + open + 1, text.begin() + close, tagCharacter)) {
            unsigned value = 0;
            for (std::size_t at = open + 1; at < close; ++at)
                if (std::isdigit(static_cast<unsigned char>(text[at])))
                    value = value * 10 + static_cast<unsigned>(text[at] - '0');
            *progress = std::min(value, 100u);
            if (erase) {
                text.erase(open, close + 2 - open);
                resume = open;
            }
        }
        open = text.find('[', resume);
    }
}

} // namespace orvogen::gen::build
