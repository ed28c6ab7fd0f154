/*
 * Checks how building a program session ties block types to their simulation library, and when a
 * bound block has to fire. Each test puts its actors into the graph first and then starts the
 * session, because the build is what loads the library, makes the block objects and throws when a
 * type cannot be served. The blocks record their own making and removal, and the tests read object
 * lifetimes from that record.
 */
#include "ProgramSessionTestSupport.h"
#include "orvogen/sdf/sim/session/ActorSimulationSession.h"

namespace {

using namespace program_testing;
using orvogen::sdf::sim::session::ActorSimulationSession;
using sdf_testing::CapturedLog;

class PluginBindingTest : public ProgramFixture {
protected:
    // Builds the session for the whole graph, so all actors must be added before the call. The
    // result is null when the actor's session is of another kind, which callers assert on.
    std::shared_ptr<ActorSimulationSession> bind(const std::shared_ptr<Actor>& actor) {
        startSession();
        return std::dynamic_pointer_cast<ActorSimulationSession>(of(actor));
    }

    // The message of the exception that building the program session throws.
    std::string bindingFailure() {
        // Only util::Exception becomes text; anything else passes through and fails the test. A
        // build that succeeds gives "no failure", which then shows up in the failed comparison.
        try {
            startSession();
        } catch (const util::Exception& failure) {
            return failure.what();
        }
        return "no failure";
    }
};

TEST_F(PluginBindingTest, LoadsTheBlockLibraryByNameAlongTheSearchPath) {
    const auto actor = add(pass, "p");
    // The capture has to start before the bind, since the bind writes the log line.
    CapturedLog log;
    const auto session = bind(actor);
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->needsPlugin());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"ZEB GmbH Test Pass made"});
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"Loading symbol \"plugsimInterface\" from \"sim_test_blocks.so\""});
}

TEST_F(PluginBindingTest, MissingLibraryIsLoggedAndRefusesTheRun) {
    // The failure shows in two places: the log names the file, the type's library name plus ".so",
    // while the exception names the block type.
    const auto lost = testBlock("ZEB GmbH Test Lost", {}, {{"y", int16}}, {}, "no_such_blocks");
    add(lost, "l");
    CapturedLog log;
    EXPECT_EQ(bindingFailure(), "No plugins have been defined for \"ZEB GmbH Test Lost\"!");
    EXPECT_EQ(log.complaints(),
              std::vector<std::string>{"Error: Unable to locate shared library \"no_such_blocks.so\"!"});
}

TEST_F(PluginBindingTest, TypeUnknownToTheLibraryIsRefused) {
    // This type keeps the default library, which does load; it is the type's id that the library
    // does not know.
    const auto unknown = testBlock("ZEB GmbH Test Unknown", {}, {{"y", int16}});
    add(unknown, "u");
    EXPECT_EQ(bindingFailure(), "Failed to create plugin for \"ZEB GmbH Test Unknown\"!");
}

TEST_F(PluginBindingTest, TypeWithoutDescriptorIsRefused) {
    // This type does not come from testBlock, so no library name was set for it. The message is
    // the same as for a library that cannot be found.
    add(source, "s");
    EXPECT_EQ(bindingFailure(), "No plugins have been defined for \"ZEB GmbH Test Source\"!");
}

TEST_F(PluginBindingTest, FailedBuildReleasesTheBlocksMadeBeforeIt) {
    add(pass, "p");
    add(source, "s");
    bindingFailure();
    const std::vector<std::string> events = takeEvents();
    // Compares the two counts instead of fixed numbers, so the order in which the build takes the
    // actors does not matter: one made and one removed passes, and so does none of either.
    EXPECT_EQ(std::count(events.begin(), events.end(), "ZEB GmbH Test Pass made"),
              std::count(events.begin(), events.end(), "ZEB GmbH Test Pass removed"));
}

// Interface and global-variable blocks have no object and fire on every pass.
TEST_F(PluginBindingTest, BuiltInBlocksNeedNoLibrary) {
    const auto entry = add(inputInterface, "in");
    const auto reader =
        graph->addVertex(readerType->getId(), "level", &device, variantOf(readerType, "reader")->getId());
    startSession();
    for (const auto& actor : {entry, reader}) {
        const auto bound = std::dynamic_pointer_cast<ActorSimulationSession>(of(actor));
        ASSERT_TRUE(bound);
        EXPECT_FALSE(bound->needsPlugin());
        // The first pass is forced for other blocks too, so only the second and third rounds tell
        // these apart.
        for (int round = 0; round < 3; ++round)
            EXPECT_TRUE(stepNeeded(actor));
    }
}

TEST_F(PluginBindingTest, BehaviourDecidesWhetherAnUnchangedBlockFires) {
    const auto combinational = add(pass, "p");
    const auto always = add(counter, "c");
    startSession();
    for (const auto& actor : {combinational, always})
        EXPECT_TRUE(stepNeeded(actor)) << "first pass is forced";
    // Asking uses up the forced pass, so stepNeeded is not a pure query. For the pass block the
    // answers run true, false, true after the change mark, and false again.
    EXPECT_FALSE(stepNeeded(combinational));
    EXPECT_TRUE(stepNeeded(always));
    of(combinational)->setValueChangedAsync();
    EXPECT_TRUE(stepNeeded(combinational));
    EXPECT_FALSE(stepNeeded(combinational));
}

TEST_F(PluginBindingTest, BlockObjectGoesWithItsSession) {
    add(pass, "p");
    startSession();
    // Discards the "made" event, so that the removal is the only one left to compare.
    takeEvents();
    session.reset();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"ZEB GmbH Test Pass removed"});
}

} // namespace
