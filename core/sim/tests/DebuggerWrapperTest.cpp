/*
 * Checks how a DebuggerHandle finds its plug-in library, makes the debugger object from it and
 * gives that object its settings. The fixture builds handles for a library called "probe", and a
 * test decides beforehand whether a copy of the test debugger library lies in the search
 * directory, beside the description, in both or in neither. The copy has to be in place before
 * handle() is called, because creating the handle already loads it. Results are read from the
 * captured log, from the debugger pointer and from counters kept inside the loaded library.
 */
#include "DebuggerTestSupport.h"
#include "orvogen/model/Project.h"
#include "orvogen/sim/DebuggerHandle.h"
#include "testing/CapturedLog.h"
#include "util/PluginInfo.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace debugger_testing;
using orvogen::sim::DebuggerHandle;
using Lines = std::vector<std::string>;

// Logged before the library is located, so the "Nowhere" case expects this line too, ahead of its
// error.
const std::string loadingLine = "Loading symbol \"plugdebugInterface\" from \"probe.so\"";

// Debugger handles over a description directory and a global search directory of
// their own, for a library "probe" that a test places in either, both or none.
class DebuggerWrapper : public ::testing::Test {
protected:
    // `kind` is the kind the library name is declared for, while the handle itself asks for
    // "debugger". Passing "uploader" therefore gives a handle without a library, which is enough
    // for the tests of settings alone.
    std::shared_ptr<DebuggerHandle> handle(const char* identifier, const char* kind = "debugger") const {
        const auto info = util::PluginInfo::create(m_description.path(), nullptr, "plugin", {});
        info->setPluginLibraryName(kind, "probe");
        util::Config config;
        // Differs from the "/dev/ttyPROJECT" a test puts into the project, so the port that comes
        // back tells which source was read.
        config.setValue("PORT", "/dev/ttyDECLARED");
        util::KeyValueFilter environment;
        environment.set("TEST_TARGET", "1");
        return DebuggerHandle::create(identifier, environment, config, info, "debugger", "plugdebugInterface",
                                      "debugger");
    }

    util::KeyValue& settings() const { return m_project->settings()->getChildren("debugger"); }

    SearchDirectory m_search;
    // The handles are locals of the tests and go before the fixture's members, so the directories
    // are removed only after the debuggers were released.
    TemporaryDirectory m_description;
    testing_support::CapturedLog m_log;
    std::shared_ptr<orvogen::model::Project> m_project = orvogen::model::Project::create();
};

// Where the library file lies, and where the debugger then comes from.
struct Placement {
    const char* title;
    bool inSearchDirectory;
    bool inDescriptionDirectory;
    const char* expectedSource; // "search", "description" or "" for none
    Lines expectedLines;
};

class DebuggerWrapperPlacement : public DebuggerWrapper, public ::testing::WithParamInterface<Placement> {};

TEST_P(DebuggerWrapperPlacement, LoadsTheFirstCopyAlongTheSearchPath) {
    const Placement& placement = GetParam();
    if (placement.inSearchDirectory)
        placeTestDebugger(m_search.path(), "probe");
    if (placement.inDescriptionDirectory)
        placeTestDebugger(m_description.path(), "probe");
    // Creation alone triggers the load: the log is compared before getDebugger() is called for the
    // first time.
    const auto debugger = handle("modbus-vesk");
    EXPECT_EQ(m_log.lines(), placement.expectedLines);
    const std::string source = placement.expectedSource;
    if (source.empty()) {
        EXPECT_EQ(debugger->getDebugger(), nullptr);
        EXPECT_EQ(debugger->getWidget(), nullptr);
        return;
    }
    ASSERT_NE(debugger->getDebugger(), nullptr);
    const fs::path expected = (source == "search" ? m_search.path() : m_description.path()) / "probe.so";
    // Compares the files themselves, not the text of their paths, as the loader may report the
    // same file under another spelling.
    EXPECT_TRUE(fs::equivalent(libraryOf(debugger->getDebugger()), expected));
}

INSTANTIATE_TEST_SUITE_P(
    DebuggerWrapper, DebuggerWrapperPlacement,
    ::testing::Values(Placement{"Both", true, true, "search", {loadingLine}},
                      Placement{"DescriptionOnly", false, true, "description", {loadingLine}},
                      Placement{"Nowhere",
                                false,
                                false,
                                "",
                                {loadingLine, "Error: Unable to locate shared library \"probe.so\"!"}}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.title); });

TEST_F(DebuggerWrapper, MakesTheDebuggerWithItsIdentifierStackSizeAndDescription) {
    placeTestDebugger(m_search.path(), "probe");
    const auto debugger = handle("modbus-vesk");
    debugger->setProject(m_project);
    // Written after the handle was made and attached, yet seen by connect(): project settings are
    // looked up late, not copied at creation.
    settings().setValue("PORT", "/dev/ttyPROJECT");
    ASSERT_NE(debugger->getDebugger(), nullptr);

    unsigned programId = 0;
    ASSERT_TRUE(debugger->getDebugger()->getProgramId(programId));
    EXPECT_EQ(programId, 4u);
    ASSERT_TRUE(debugger->getDebugger()->connect());
    EXPECT_EQ(settings().getValue("seen-port", ""), "/dev/ttyPROJECT");
    EXPECT_EQ(settings().getValue("declared-port", ""), "/dev/ttyDECLARED");
    EXPECT_EQ(settings().getValue("environment", ""), "filtered");
}

TEST_F(DebuggerWrapper, ALibraryThatMakesNoDebuggerIsReported) {
    placeTestDebugger(m_search.path(), "probe");
    const auto debugger = handle("other");
    EXPECT_EQ(debugger->getDebugger(), nullptr);
    EXPECT_EQ(m_log.complaints(), Lines{"Error: Failed to create plugin \"other\"!"});
}

TEST_F(DebuggerWrapper, NoLibraryForTheKindLoadsNothingAndSaysNothing) {
    placeTestDebugger(m_search.path(), "probe");
    // The library is present but declared for another kind, so not even the loading line may
    // appear.
    const auto debugger = handle("modbus-vesk", "uploader");
    EXPECT_EQ(debugger->getDebugger(), nullptr);
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(DebuggerWrapper, EachHandleInitsAndDeinitsTheLibraryAndReleasesItsDebugger) {
    const fs::path library = placeTestDebugger(m_search.path(), "probe");
    auto first = handle("modbus-vesk");
    auto second = handle("modbus-vesk");
    // countersOf() throws unless the library is already loaded, so it has to follow the first
    // handle. Both handles share one loaded copy, hence one set of counters reaching 2.
    const TestDebuggerCounters& counters = countersOf(library);
    EXPECT_EQ(counters.initCalls, 2);
    EXPECT_EQ(counters.liveDebuggers, 2);
    first.reset();
    EXPECT_EQ(counters.deinitCalls, 1);
    EXPECT_EQ(counters.liveDebuggers, 1);
    second.reset();
    EXPECT_EQ(counters.deinitCalls, 2);
    EXPECT_EQ(counters.liveDebuggers, 0);
}

TEST_F(DebuggerWrapper, KeepsSettingsAsTextInTheDebuggerGroupOfTheAttachedProject) {
    const auto debugger = handle("modbus-vesk", "uploader");
    debugger->writeConfig("BAUD", zeb::core::variant::Variant(9600));
    // Without a project there is nowhere to keep the 9600, and it does not turn up after attaching
    // either.
    EXPECT_TRUE(debugger->readConfig("BAUD").isEmpty());

    debugger->setProject(m_project);
    // An absent setting of an attached project reads as an empty string, whereas a detached handle
    // gives an empty variant.
    EXPECT_EQ(debugger->readConfig("BAUD").type(), zeb::core::variant::Type::String);
    EXPECT_EQ(debugger->readConfig("BAUD").toString(), "");
    debugger->writeConfig("BAUD", zeb::core::variant::Variant(19200));
    EXPECT_EQ(settings().getValue("BAUD", "absent"), "19200");
    EXPECT_EQ(m_project->settings()->getValue("BAUD", "absent"), "absent");
    // Keys are found regardless of case.
    EXPECT_EQ(debugger->readConfig("baud").toString(), "19200");

    debugger->setProject(nullptr);
    EXPECT_TRUE(debugger->readConfig("BAUD").isEmpty());
}

TEST_F(DebuggerWrapper, CopiesTheDeclaredConfigurationWithItsDefaults) {
    const auto debugger = handle("modbus-vesk", "uploader");
    util::KeyValue target;
    // Must be gone afterwards: the copy replaces the target's content instead of merging into it.
    target.setValue("stale", "x");
    debugger->copyConfiguration(target);
    EXPECT_EQ(target.getValue("PORT", ""), "/dev/ttyDECLARED");
    EXPECT_FALSE(target.isSet("stale"));
}

} // namespace
