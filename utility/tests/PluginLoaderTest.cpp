#include "util/PluginLoader.h"

#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "plugins/ProbeInterface.h"
#include "util/Plugin.h"
#include "util/PluginInfo.h"

#include <QTemporaryDir>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using util::PluginLoader;
using Lines = std::vector<std::string>;

const fs::path g_builtPlugin = testing_support::testPluginDir() / "orvoutil_probe_plugin.so";
const fs::path g_builtWithoutFactory = testing_support::testPluginDir() / "orvoutil_probe_nofactory.so";
const std::string g_loadingLine = "Loading symbol \"probeInterface\" from \"probe.so\"";

// A global search directory and a description directory, both fresh for each test;
// a test puts copies of the built plug-ins into them under the name probe.so.
class PluginLoaderTest : public ::testing::Test {
protected:
    PluginLoaderTest() { PluginLoader::singleton().addGlobalSearchPath(global()); }

    fs::path global() const { return fs::path(m_global.path().toStdString()); }
    fs::path description() const { return fs::path(m_description.path().toStdString()); }

    static void place(const fs::path& built, const fs::path& directory) {
        fs::copy_file(built, directory / "probe.so");
    }

    ProbeInterface* load(const std::string& library, PluginLoader::ModuleHandle& module) {
        ProbeInterface* interface = nullptr;
        PluginLoader::singleton().load("probeInterface", library.c_str(), description(), module, interface);
        return interface;
    }

    ProbeInterface* load(const std::string& library) {
        PluginLoader::ModuleHandle module = nullptr;
        return load(library, module);
    }

    QTemporaryDir m_global;
    QTemporaryDir m_description;
    testing_support::CapturedLog m_log;
};

TEST_F(PluginLoaderTest, GlobalSearchDirectoryComesBeforeTheDescriptionDirectory) {
    place(g_builtPlugin, global());
    place(g_builtPlugin, description());
    PluginLoader::ModuleHandle module = nullptr;
    ProbeInterface* interface = load("probe", module);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(module, dlopen((global() / "probe.so").c_str(), RTLD_NOW | RTLD_NOLOAD));
    EXPECT_EQ(m_log.lines(), Lines{g_loadingLine});
}

TEST_F(PluginLoaderTest, LibraryWithoutTheFactoryIsSkippedForTheNextCandidate) {
    place(g_builtWithoutFactory, global());
    place(g_builtPlugin, description());
    PluginLoader::ModuleHandle module = nullptr;
    ASSERT_NE(load("probe", module), nullptr);
    EXPECT_EQ(module, dlopen((description() / "probe.so").c_str(), RTLD_NOW | RTLD_NOLOAD));
    EXPECT_EQ(m_log.lines(), (Lines{g_loadingLine, "Error: Failed to look up symbol \"probeInterface\"!"}));
}

TEST_F(PluginLoaderTest, LibraryThatFailsToLoadIsReportedAndTheNextCandidateTried) {
    std::ofstream(global() / "probe.so") << "not a shared library";
    place(g_builtPlugin, description());
    ASSERT_NE(load("probe"), nullptr);
    ASSERT_EQ(m_log.lines().size(), 2u);
    const std::string failure = "Error: Failed to load \"" + (global() / "probe.so").string() + "\": ";
    EXPECT_EQ(m_log.lines()[1].substr(0, failure.size()), failure);
    EXPECT_GT(m_log.lines()[1].size(), failure.size());
}

TEST_F(PluginLoaderTest, DirectoryOfTheLibraryNameCountsAsACandidateThatFails) {
    fs::create_directory(description() / "probe.so");
    EXPECT_EQ(load("probe"), nullptr);
    ASSERT_EQ(m_log.lines().size(), 2u);
    EXPECT_EQ(m_log.lines()[1].rfind("Error: Failed to load \"", 0), 0u);
}

TEST_F(PluginLoaderTest, DescriptionWithoutDirectoryNeverLoadsFromTheWorkingDirectory) {
    const fs::path previous = fs::current_path();
    place(g_builtPlugin, description());
    fs::current_path(description());
    ProbeInterface* interface = nullptr;
    PluginLoader::ModuleHandle module = nullptr;
    PluginLoader::singleton().load("probeInterface", "probe", fs::path(), module, interface);
    fs::current_path(previous);
    EXPECT_EQ(interface, nullptr);
    EXPECT_EQ(m_log.lines(), (Lines{g_loadingLine, "Error: Unable to locate shared library \"probe.so\"!"}));
}

TEST_F(PluginLoaderTest, MissingLibraryIsReportedOnce) {
    EXPECT_EQ(load("probe"), nullptr);
    EXPECT_EQ(m_log.lines(), (Lines{g_loadingLine, "Error: Unable to locate shared library \"probe.so\"!"}));
}

// A name longer than the file system takes names no library that is there.
TEST_F(PluginLoaderTest, NameTooLongForAFileIsReportedAsMissing) {
    const std::string fileName = std::string(300, 'p') + ".so";
    EXPECT_EQ(load(std::string(300, 'p')), nullptr);
    EXPECT_EQ(m_log.lines(), (Lines{"Loading symbol \"probeInterface\" from \"" + fileName + "\"",
                                    "Error: Unable to locate shared library \"" + fileName + "\"!"}));
}

TEST_F(PluginLoaderTest, EmptyLibraryNameLoadsAndLogsNothing) {
    int marker = 0;
    PluginLoader::ModuleHandle module = &marker;
    EXPECT_EQ(load("", module), nullptr);
    EXPECT_EQ(module, &marker);
    EXPECT_TRUE(m_log.lines().empty());
}

class RefusedLibraryName : public PluginLoaderTest, public ::testing::WithParamInterface<std::string> {};

// A description may only name a library; it never reaches files outside the
// search directories, even where such a file exists.
TEST_P(RefusedLibraryName, IsNeitherSearchedNorLoaded) {
    fs::create_directories(description() / "sub");
    place(g_builtPlugin, description() / "sub");
    place(g_builtPlugin, global());
    EXPECT_EQ(load(GetParam()), nullptr);
    EXPECT_EQ(m_log.lines(), Lines{"Error: Refusing plugin library name \"" + GetParam() +
                                   "\": only a plain file name is allowed!"});
}

INSTANTIATE_TEST_SUITE_P(PluginLoader, RefusedLibraryName,
                         ::testing::Values("sub/probe", "../probe", "/tmp/probe", ".", ".."));

// A host of the probe plug-in, which creates its object as soon as it is bound.
template <class Policy> class ProbeHolder : public util::Plugin<ProbeInterface, ProbeObject, Policy> {
public:
    ProbeHolder(const util::XmlString& identifier, std::shared_ptr<util::PluginInfo> info)
        : util::Plugin<ProbeInterface, ProbeObject, Policy>(identifier, std::move(info), "probeInterface",
                                                            "simulation") {
        loadPlugin();
    }
    ~ProbeHolder() override = default;

    ProbeInterface* interface() const { return this->m_interface; }
    ProbeObject* object() const { return this->m_object; }

protected:
    void loadPlugin() override {
        if (this->m_interface) {
            this->m_object = this->m_interface->create();
        }
    }
};

class PluginHolderTest : public PluginLoaderTest {
protected:
    PluginHolderTest() { place(g_builtPlugin, global()); }

    std::shared_ptr<util::PluginInfo> info(const char* library = "probe") const {
        auto result = util::PluginInfo::create(description(), nullptr, "unit", {});
        result->setPluginLibraryName("simulation", library);
        return result;
    }
};

TEST_F(PluginHolderTest, HoldersOfOneLibraryShareItsInterfaceAndEachInitsAndDeinitsIt) {
    auto first = std::make_unique<ProbeHolder<util::Destroy>>("adder", info());
    ASSERT_NE(first->interface(), nullptr);
    ProbeInterface* library = first->interface();
    const int factoryCalls = library->factoryCalls();
    const int initCalls = library->initCalls();
    const int deinitCalls = library->deinitCalls();
    const int liveObjects = library->liveObjects();

    auto second = std::make_unique<ProbeHolder<util::Destroy>>("adder", info());
    EXPECT_EQ(second->interface(), library);
    EXPECT_EQ(library->factoryCalls(), factoryCalls + 1);
    EXPECT_EQ(library->initCalls(), initCalls + 1);
    EXPECT_EQ(library->liveObjects(), liveObjects + 1);

    first.reset();
    second.reset();
    EXPECT_EQ(library->deinitCalls(), deinitCalls + 2);
    EXPECT_EQ(library->liveObjects(), liveObjects - 1);
}

TEST_F(PluginHolderTest, NoDestroyLeavesTheObjectToItsOwner) {
    auto holder = std::make_unique<ProbeHolder<util::NoDestroy>>("widget", info());
    ASSERT_NE(holder->object(), nullptr);
    ProbeInterface* library = holder->interface();
    ProbeObject* object = holder->object();
    const int liveObjects = library->liveObjects();
    const int deinitCalls = library->deinitCalls();
    holder.reset();
    EXPECT_EQ(library->deinitCalls(), deinitCalls + 1);
    EXPECT_EQ(library->liveObjects(), liveObjects);
    object->remove();
}

TEST_F(PluginHolderTest, NothingIsLoadedWithoutIdentifierDescriptorOrLibrary) {
    ProbeHolder<util::Destroy> withoutIdentifier("", info());
    ProbeHolder<util::Destroy> withoutDescriptor("adder", nullptr);
    ProbeHolder<util::Destroy> withoutLibrary("adder", util::PluginInfo::create());
    EXPECT_EQ(withoutIdentifier.interface(), nullptr);
    EXPECT_EQ(withoutDescriptor.interface(), nullptr);
    EXPECT_EQ(withoutLibrary.interface(), nullptr);
    EXPECT_EQ(withoutLibrary.object(), nullptr);
    EXPECT_TRUE(m_log.lines().empty());
}

} // namespace
