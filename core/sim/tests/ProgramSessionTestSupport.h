/*
 * Gives tests a fixture that registers block types, builds a graph from them and drives the
 * resulting session by hand, one period at a time. A test adds and connects actors, calls
 * startSession to build the session and run to step it, then reads outputs or recorded events. The
 * type registry, the plug-in search path and the event record are shared by the whole process.
 * TearDown therefore drops the session, takes the types out of the registry and empties the record
 * before the next test.
 */
#pragma once

// A dataflow program of test blocks (the library sim_test_blocks) with the
// project session stand-in that owns its program session, and what the tests
// read back: the blocks' record and the values of the running program.

#include "../../sdf/tests/GraphTestSupport.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/sdf/gen/session/PortMappingSession.h"
#include "orvogen/sdf/sim/SimulationHookGenerator.h"
#include "orvogen/sdf/sim/SimulationStepGenerator.h"
#include "orvogen/sdf/sim/session/ActorExecutionSession.h"
#include "orvogen/sdf/sim/session/ExecutionSession.h"
#include "orvogen/sdf/sim/session/PortExecutionSession.h"
#include "orvogen/sdf/sim/session/ProjectSession.h"
#include "orvogen/sdf/sim/session/SimulationSession.h"
#include "orvogen/sim/RunClock.h"
#include "orvogen/sim/session/VariableSession.h"
#include "plugins/blocks/TestBlockProbe.h"
#include "testing/BuildTree.h"
#include "testing/ProjectSessionStandIn.h"
#include "util/PluginLoader.h"

#include <algorithm>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace program_testing {

using namespace graph_testing;
using orvogen::sdf::sim::session::ActorExecutionSession;
using orvogen::sdf::sim::session::ExecutionSession;
using orvogen::sim::session::VariableSession;

inline constexpr const char* testLibrary = "sim_test_blocks";

// The record of the test block library, which the sessions load.
inline TestBlockProbe& probe() {
    // Resolved once and kept: the handle is never closed, so the reference stays valid until the
    // process ends. Opening a library that is already loaded gives the same image, so this is the
    // very record the sessions' blocks write to.
    static TestBlockProbe* found = [] {
        const std::string library = (testing_support::testPluginDir() / (std::string(testLibrary) + ".so")).string();
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        return reinterpret_cast<TestBlockProbe* (*)()>(dlsym(handle, "testBlockProbe"))();
    }();
    return *found;
}

// The texts of the events recorded since the last call.
inline std::vector<std::string> takeEvents() {
    std::vector<std::string> texts;
    for (const TestBlockProbe::Event& event : probe().take())
        texts.push_back(event.text);
    return texts;
}

using project_session::ProjectSessionStandIn;

// Block types served by the test library, besides those of GraphFixture.
class ProgramFixture : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        // SetUp runs for every test, but the static initialiser runs once, so the path is added a
        // single time per process.
        static const bool searched = [] {
            util::PluginLoader::singleton().addGlobalSearchPath(testing_support::testPluginDir());
            return true;
        }();
        (void)searched;
        // The lists are inputs, outputs and state variables, in that order. The id must be one the
        // library knows, or building a session with the type throws.
        counter = testBlock("ZEB GmbH Test Counter", {}, {{"y", int16}}, {{"n", int16}});
        sum = testBlock("ZEB GmbH Test Sum", {{"a", int16}, {"b", int16}}, {{"y", int16}});
        pass = testBlock("ZEB GmbH Test Pass", {{"x", int16}}, {{"y", int16}});
        total = testBlock("ZEB GmbH Test Total", {{"x", int16}}, {{"y", int16}}, {{"sum", int16}});
        fail = testBlock("ZEB GmbH Test Fail", {{"fail", boolean}}, {});
        // A project makes the plain reader's port of every global variable.
        const auto plainReader = orvogen::sdf::BasicActorType::create("ZEB GmbH Global Variable Reader");
        plainReader->addOutConnectorType(typeTemplate(*plainReader, "G"), "value");
        orvogen::sdf::ActorTypeRegistry::singleton().addType(plainReader->getId(), plainReader->getXmlId(),
                                                             plainReader);
        // Made without testBlock, so it has to be noted here for TearDown to unregister it. It
        // gets no simulation library.
        m_made.push_back(plainReader);
        takeEvents();
    }

    void TearDown() override {
        // The session goes first, while the types are still registered and the base fixture's
        // graph still exists. The removal events this causes are then cleared by takeEvents below.
        session.reset();
        for (const auto& type : m_made)
            orvogen::sdf::ActorTypeRegistry::singleton().removeType(type->getId(), type->getXmlId());
        takeEvents();
        GraphFixture::TearDown();
    }

    // A block type whose simulation library is `library`.
    std::shared_ptr<orvogen::sdf::BasicActorType> testBlock(const char* id, const Declarations& inputs,
                                                            const Declarations& outputs,
                                                            const Declarations& state = {},
                                                            const char* library = testLibrary) {
        const auto type = orvogen::sdf::BasicActorType::create(id);
        for (const auto& [name, declared] : inputs)
            type->addInConnectorType(declared, name);
        for (const auto& [name, declared] : outputs)
            type->addOutConnectorType(declared, name);
        for (const auto& [name, declared] : state)
            type->addStateVariableType(declared, name);
        const auto plugins = util::PluginInfo::create();
        // This entry is what a session looks up to find the block's library; a type without it is
        // refused when the session is built.
        plugins->setPluginLibraryName(util::XmlString("simulation"), util::XmlString(library));
        type->getTypeInfo()->setPluginInfo(plugins);
        orvogen::sdf::ActorTypeRegistry::singleton().addType(type->getId(), type->getXmlId(), type);
        // Keeps the type for TearDown, which needs the same pair of ids to take it out of the
        // registry again.
        m_made.push_back(type);
        return type;
    }

    // Joins output "y" of `from` to input `input` of `to`.
    SDFGraph::EdgeId connect(const std::shared_ptr<Actor>& from, const std::shared_ptr<Actor>& to,
                             const char* input, unsigned delay = 0, unsigned production = 1,
                             unsigned consumption = 1) {
        // `from` must have an output named "y", which rules out the `fail` type. With the default
        // rates each firing writes one token and reads one.
        return graph->addEdge(from, to, from->getOutConnector("y"), to->getInConnector(input), production,
                              consumption, delay);
    }

    // Builds from the graph as it is now. When a block cannot be bound, create throws before
    // either assignment, so `session` and the owner's pointer keep their former values.
    void startSession() {
        session = orvogen::sdf::sim::session::SimulationSession::create(model, owner.get());
        owner->program = session.get();
    }

    // `periods` periods of length 0, after starting the program when it is
    // not running yet.
    void run(unsigned periods) {
        // The flag lets tests call run repeatedly: run(1) and then run(2) starts the program once
        // and steps it three times. run(0) starts it without a step.
        if (!m_started) {
            orvogen::sdf::sim::SimulationStartGenerator start(session);
            model->acceptGenerator(start);
            m_started = true;
        }
        orvogen::sdf::sim::SimulationStepGenerator step(session, util::XTime(0u));
        for (unsigned period = 0; period < periods; ++period)
            model->acceptStepGenerator(step, true, true);
    }

    void stop() {
        orvogen::sdf::sim::SimulationStopGenerator generator(session);
        model->acceptGenerator(generator);
        // Makes the next run send a fresh start.
        m_started = false;
    }

    // Null for an actor that the session has not picked up yet or has already dropped. The helpers
    // below dereference the result, so they need an actor that is part of the running program.
    std::shared_ptr<ActorExecutionSession> of(const std::shared_ptr<Actor>& actor) const {
        return session->getActorSession(actor);
    }
    // The actor's own decision, on what the program session resolved for it.
    bool stepNeeded(const std::shared_ptr<Actor>& actor) const {
        return of(actor)->isStepNeeded(*session->getFiring(*actor));
    }
    int output(const std::shared_ptr<Actor>& actor, const char* name = "y") const {
        return of(actor)->readOutput(name).toInt32();
    }
    // Takes the full type id: "ZEB GmbH Test Pass" counts the text "ZEB GmbH Test Pass step".
    // Events not yet moved by collect are not counted.
    std::size_t steps(const char* type) const { return count(type + std::string(" step")); }
    std::size_t count(const std::string& text) const {
        return static_cast<std::size_t>(std::count(m_seen.begin(), m_seen.end(), text));
    }
    // Moves the recorded events into what `steps` and `count` see.
    void collect() {
        for (std::string& event : takeEvents())
            m_seen.push_back(std::move(event));
    }

    // Declared before `session` and so destroyed after it, because the session is given only a raw
    // pointer to its owner.
    std::shared_ptr<ProjectSessionStandIn> owner = std::make_shared<ProjectSessionStandIn>();
    std::shared_ptr<ExecutionSession> session;
    std::shared_ptr<orvogen::sdf::BasicActorType> counter;
    std::shared_ptr<orvogen::sdf::BasicActorType> sum;
    std::shared_ptr<orvogen::sdf::BasicActorType> pass;
    std::shared_ptr<orvogen::sdf::BasicActorType> total;
    std::shared_ptr<orvogen::sdf::BasicActorType> fail;

private:
    std::vector<std::shared_ptr<orvogen::sdf::BasicActorType>> m_made;
    std::vector<std::string> m_seen;
    bool m_started = false;
};

} // namespace program_testing
