#pragma once

// What the tests of the tool chain, platform and uploader registries share:
// the installed data, description texts to vary, and copies of the test
// uploader library.

#include "plugins/TestUploaderProbe.h"
#include "testing/BuildTree.h"
#include "testing/ProjectFiles.h"
#include "testing/TemporaryDirectory.h"
#include "util/PluginLoader.h"
#include "util/XmlVocabulary.h"

#include <QApplication>
#include <dlfcn.h>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace build_testing {

namespace fs = std::filesystem;

// The one tool chain and the one platform the system accepts.
inline const std::string boardToolChain = "cortex-m3-arm-gcc-TrenvikVesk";
inline const std::string boardPlatform = "st-cortex-m3-TrenvikVesk";

inline fs::path installedData() {
    return testing_support::sourceDir() / "data";
}

inline fs::path schema(const std::string& vocabulary) {
    return installedData() / "schemas" / (vocabulary + ".xsd");
}

// The installed type table (which tool chains map), unit library and device
// types, and the installed schemas for the parser.
inline void useInstalledTables() {
    project_file::loadInstalledTables(installedData());
}

// A fixture's first base, so that the tables are loaded before its members
// (a captured log, say) exist.
struct InstalledTablesFirst {
    InstalledTablesFirst() { useInstalledTables(); }
};

// The root of a description in `vocabulary` (prefix `prefix`, root element
// `root`) holding `content`, declaring every prefix descriptions use.
inline std::string description(const std::string& vocabulary, const std::string& prefix,
                               const std::string& root, const std::string& content,
                               const std::string& rootAttributes = std::string()) {
    std::string declarations;
    for (const auto& [other, name] :
         {std::pair{"path", "path"}, {"cfg", "config"}, {"env", "environment"}, {"plugin", "plugin"}}) {
        if (prefix != other)
            declarations += std::string(" xmlns:") + other + "=\"" + util::vocabularyNamespace(name) + "\"";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + prefix + ":" + root + " xmlns:" + prefix +
           "=\"" + util::vocabularyNamespace(vocabulary) + "\"" + declarations +
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
           util::vocabularySchemaLocation(vocabulary) + "\"" + rootAttributes + ">" + content + "</" +
           prefix + ":" + root + ">\n";
}

// The parts of a tc:toolchain element; an empty text leaves the part out.
struct ToolChainParts {
    std::string cmake = R"(<tc:cmake tc:makefileGenerator="Unix Makefiles"/>)";
    std::string make = R"(<tc:make tc:command="/usr/bin/make" tc:flags="-j2"/>)";
    std::string defines = "<tc:defines/>";
    std::string ptmaps = "<tc:ptmaps/>";
    // tc:config, tc:environment, tc:uploaders, tc:debuggers.
    std::string more;
};

inline std::string toolChainElement(const std::string& id, const std::string& arch = "cortex-m3",
                                    const ToolChainParts& parts = ToolChainParts()) {
    return "<tc:toolchain tc:id=\"" + id + "\" tc:arch=\"" + arch + "\">" + parts.cmake + parts.make +
           R"(<tc:compiler tc:command="/usr/bin/cc" tc:flags="-O2"/><tc:linker tc:command="/usr/bin/cc"/>)"
           R"(<tc:archiver tc:command="/usr/bin/ar" tc:flags="rcs"/>)" +
           parts.defines + parts.ptmaps + parts.more + "</tc:toolchain>";
}

inline std::string toolChainDescription(const std::string& elements) {
    return description("toolchain", "tc", "toolchains", elements);
}

// The parts of a platform description; `paths` false leaves out pt:paths.
struct PlatformParts {
    std::string id = "st-cortex-m3-TrenvikVesk";
    std::string toolchains = R"(<pt:tc pt:id="cortex-m3-arm-gcc-TrenvikVesk"/>)";
    std::string templates;
    std::string libraries;
    std::string sources;
    std::string headers;
    std::string ldpaths;
    std::string inclpaths;
    bool paths = true;
    // pt:clockFrequencies, pt:defines.
    std::string more;
};

inline std::string platformDescription(const PlatformParts& parts) {
    const std::string files =
        "<pt:files><pt:toolchains>" + parts.toolchains + "</pt:toolchains><pt:templates>" + parts.templates +
        "</pt:templates><pt:libraries>" + parts.libraries + "</pt:libraries><pt:sources>" + parts.sources +
        "</pt:sources><pt:headers>" + parts.headers + "</pt:headers></pt:files>";
    const std::string paths = parts.paths
                                  ? "<pt:paths><pt:ldpaths>" + parts.ldpaths + "</pt:ldpaths><pt:inclpaths>" +
                                        parts.inclpaths + "</pt:inclpaths></pt:paths>"
                                  : std::string();
    return description("platform", "pt", "platform", files + paths + parts.more,
                       " pt:id=\"" + parts.id + "\"");
}

// One up:uploader element; `parts` replaces its three children.
inline std::string uploaderElement(const std::string& id, const std::string& library,
                                   const std::string& tool = "/usr/bin/true", const char* parts = nullptr) {
    const std::string children =
        parts ? parts
              : "<plugin:config><cfg:variable cfg:name=\"TOOL\" cfg:default=\"" + tool +
                    "\"/></plugin:config><plugin:environment/><plugin:plugins><plugin:plugin "
                    "plugin:type=\"uploader\" plugin:library=\"" +
                    library + "\"/></plugin:plugins>";
    return "<up:uploader plugin:id=\"" + id + "\">" + children + "</up:uploader>";
}

inline std::string uploaderDescription(const std::string& elements) {
    return description("uploader", "up", "uploaders", elements);
}

// The uploaders' log formatters draw with fonts, which need the application
// object of a widget program.
inline void ensureWidgetApplication() {
    static int argc = 1;
    static char name[] = "orvogen_build_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

inline const fs::path builtTestUploader = testing_support::testPluginDir() / "orvogen_build_test_uploader.so";

// A new global search directory of the plug-in loader holding a fresh copy
// of the test uploader library as "<library>.so", whose probe is its own.
class TestUploaderLibrary {
public:
    explicit TestUploaderLibrary(const std::string& library) : m_library(library) {
        fs::copy_file(builtTestUploader, m_directory.path() / (library + ".so"));
        util::PluginLoader::singleton().addGlobalSearchPath(m_directory.path());
    }

    const std::string& name() const { return m_library; }

    // Loads the copy, when the plug-in loader has not yet, which then finds
    // it loaded: so a test may set the probe's answers first.
    TestUploaderProbe& probe() const {
        const fs::path file = m_directory.path() / (m_library + ".so");
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            throw std::runtime_error("cannot load " + file.string());
        return *reinterpret_cast<TestUploaderProbeFunction>(dlsym(module, "testUploaderProbe"))();
    }

private:
    testing_support::TemporaryDirectory m_directory;
    std::string m_library;
};

} // namespace build_testing
