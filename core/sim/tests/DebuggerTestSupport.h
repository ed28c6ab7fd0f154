#pragma once

#include "orvogen/sim/DebuggerRegistry.h"
#include "plugins/TestDebuggerBoard.h"
#include "plugins/TestDebuggerCounters.h"
#include "testing/BuildTree.h"
#include "util/PluginLoader.h"
#include "util/XmlSerializer.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace debugger_testing {

namespace fs = std::filesystem;

inline const fs::path builtTestDebugger = testing_support::testPluginDir() / "orvogen_sim_test_debugger.so";

inline fs::path installedData() {
    return testing_support::sourceDir() / "data";
}

inline fs::path testData() {
    return testing_support::sourceDir() / "core/sim/tests/data";
}

// The installed schemas for the parser, once per process.
inline void useInstalledSchemas() {
    static const bool added = [] {
        util::XmlSerializer::addGlobalEntityResolverSearchPath(installedData() / "schemas");
        return true;
    }();
    (void)added;
}

// A fresh directory below the system's temporary directory, removed with its contents.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (fs::temp_directory_path() / "orvogen-sim-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TemporaryDirectory() { fs::remove_all(m_path); }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const fs::path& path() const { return m_path; }

    // Writes `content` to the file at `relative`, making its directories.
    fs::path file(const fs::path& relative, const std::string& content) const {
        const fs::path path = m_path / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

private:
    fs::path m_path;
};

// A new global search directory of the plug-in loader, for one test.
class SearchDirectory : public TemporaryDirectory {
public:
    SearchDirectory() { util::PluginLoader::singleton().addGlobalSearchPath(path()); }
};

// Puts a copy of the test debugger library into the directory as "<library>.so".
inline fs::path placeTestDebugger(const fs::path& directory, const std::string& library) {
    const fs::path copy = directory / (library + ".so");
    fs::copy_file(builtTestDebugger, copy);
    return copy;
}

// The library file an object of a loaded plug-in library comes from, found
// through the object's virtual table.
inline fs::path libraryOf(const void* object) {
    Dl_info info{};
    if (!dladdr(*static_cast<void* const*>(object), &info) || !info.dli_fname)
        return fs::path();
    return info.dli_fname;
}

// The counters of the copy of the test debugger library loaded from that file.
inline const TestDebuggerCounters& countersOf(const fs::path& library) {
    void* module = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!module)
        throw std::runtime_error("not loaded: " + library.string());
    const auto counters =
        reinterpret_cast<TestDebuggerCountersFunction>(dlsym(module, "testDebuggerCounters"));
    dlclose(module);
    return *counters();
}

// The board played by the copy of the test debugger library loaded from that file.
inline TestDebuggerBoard& boardOf(const fs::path& library) {
    void* module = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!module)
        throw std::runtime_error("not loaded: " + library.string());
    const auto board = reinterpret_cast<TestDebuggerBoardFunction>(dlsym(module, "testDebuggerBoard"));
    dlclose(module);
    return *board();
}

// The process-wide debugger registry holding the test description's
// "modbus-vesk", served by a fresh copy of the test debugger library under a
// name of its own, whose board the test plays; emptied again at the end.
class RegisteredTestDebugger {
public:
    RegisteredTestDebugger() {
        useInstalledSchemas();
        orvogen::sim::DebuggerRegistry::singleton().init();
        const fs::path library = placeTestDebugger(m_search.path(), "debugging_board");
        std::ifstream original(testData() / "debuggers/test-debugger.xml");
        std::string description((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
        const std::string named = "plugin:library=\"orvogen_sim_test_debugger\"";
        description.replace(description.find(named), named.size(), "plugin:library=\"debugging_board\"");
        m_descriptions.file("board.xml", description);
        orvogen::sim::DebuggerRegistry::loadDebuggers(m_descriptions.path());
        m_board = &boardOf(library);
    }
    ~RegisteredTestDebugger() { orvogen::sim::DebuggerRegistry::singleton().init(); }
    RegisteredTestDebugger(const RegisteredTestDebugger&) = delete;
    RegisteredTestDebugger& operator=(const RegisteredTestDebugger&) = delete;

    TestDebuggerBoard& board() const { return *m_board; }

private:
    SearchDirectory m_search;
    TemporaryDirectory m_descriptions;
    TestDebuggerBoard* m_board = nullptr;
};

// Whether libxml2's xmllint accepts the file as valid against the schema.
inline bool xmllintAccepts(const fs::path& schema, const fs::path& file) {
    const std::string command =
        "xmllint --noout --schema '" + schema.string() + "' '" + file.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

} // namespace debugger_testing
