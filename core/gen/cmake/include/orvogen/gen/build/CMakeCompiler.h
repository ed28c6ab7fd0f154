#pragma once

#include "util/SharedForThisEnabled.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>

namespace orvoutil {
class LogFormatter;
}

namespace orvogen::gen::build {

class ToolChain;

// Builds a generated tree into the board image "build/image": CMake
// configures the build directory "build" below the output directory from the
// tree's CMakeLists.txt, then make builds there, both with the programs,
// flags and environments of one tool chain. Everything it does is reported
// to a log; make's percentage tags become progress calls. Runs in the
// caller's thread and keeps its events going while the tools run; the caller
// must not start a second build meanwhile.
class CMakeCompiler : public util::SharedForThisEnabled<CMakeCompiler> {
public:
    using Progress = std::function<void(unsigned)>;

    // How long CMake, and then make, may run before they are stopped and the
    // step fails.
    static constexpr std::chrono::milliseconds defaultTimeLimit = std::chrono::minutes(10);

    // `cmakeProgram` may hold ${...} references, expanded against the tool
    // chain's configuration and the process environment when CMake starts.
    // A relative `outputDirectory` is taken from the working directory.
    static std::shared_ptr<CMakeCompiler> create(std::shared_ptr<ToolChain> toolChain,
                                                 const std::filesystem::path& outputDirectory,
                                                 const std::filesystem::path& cmakeProgram);
    CMakeCompiler(const CMakeCompiler&) = default;
    CMakeCompiler& operator=(const CMakeCompiler&) = default;
    virtual ~CMakeCompiler() = default;

    void setTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }

    // Configures the build directory, creating it when missing and adding it
    // to the directory's record of what generation wrote (GenerationRecord);
    // true when CMake ended in time with exit code 0. A path that CMake or
    // make would misread is refused with its reason.
    bool generateMakefile(orvoutil::LogFormatter& log);
    // Runs make in the build directory from an environment that holds only
    // what the tool chain's build environment sets; true when make ended in
    // time with exit code 0. `progress` (may be empty) receives 0 first, every
    // new percentage make reports and 100 at the end.
    bool compile(orvoutil::LogFormatter& log, const Progress& progress);
    // Why the last of the two that returned false failed, in one sentence:
    // the step, the directory, the reason CMake, make or the compiler gave
    // (the file it names with it) and the file CMake wrote more into; empty
    // after a success.
    const std::string& failure() const { return m_failure; }

protected:
    CMakeCompiler(std::shared_ptr<ToolChain> toolChain, const std::filesystem::path& outputDirectory,
                  const std::filesystem::path& cmakeProgram);

    // Sets the progress from the last tag "[nnn%]" (three blanks or digits)
    // in the text, at most 100, and with `erase` removes every tag it read.
    void parseProgress(std::string& text, unsigned* progress, bool erase) const;

    // CMake's arguments, logging the programs and flags they name.
    std::list<std::string> cmakeArguments(orvoutil::LogFormatter& log) const;
    // Make's arguments: the make flags split at blanks.
    std::list<std::string> makeArguments() const;

private:
    std::filesystem::path buildDirectory() const { return m_outputDirectory / "build"; }
    bool configure(orvoutil::LogFormatter& log) const;
    bool build(orvoutil::LogFormatter& log, const Progress& progress) const;
    bool recordBuildDirectory(orvoutil::LogFormatter& log) const;
    bool runMake(orvoutil::LogFormatter& log, const Progress& progress) const;

    std::shared_ptr<ToolChain> m_toolChain;
    std::filesystem::path m_outputDirectory;
    std::filesystem::path m_cmakeProgram;
    std::chrono::milliseconds m_timeLimit = defaultTimeLimit;
    std::string m_failure;
};

} // namespace orvogen::gen::build
