/*
 * Checks that a state session returns the same subprogram session for repeated requests, with a
 * separate one for the null program, and that a subprogram session numbers the states it is asked
 * about. A number leads back to its state while someone else still owns that state.
 */
#include "orvogen/gen/session/StateSession.h"

#include "orvogen/gen/session/SubprogramSession.h"
#include "orvogen/model/Program.h"
#include "orvogen/model/ProgramRef.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using orvogen::gen::session::StateSession;
using orvogen::model::Program;
using orvogen::model::ProgramRef;

TEST(StateSession, GivesEveryProgramOneSubprogramSessionAndTheProjectLevelItsOwn) {
    const auto states = StateSession::create();
    const auto program = std::make_shared<Program>();
    const auto top = states->getSubprogramSession(nullptr);
    const auto own = states->getSubprogramSession(program);
    EXPECT_NE(top, own);
    EXPECT_EQ(states->getSubprogramSession(nullptr), top);
    EXPECT_EQ(states->getSubprogramSession(program), own);
}

TEST(SubprogramSession, NumbersStatesFromOneInTheOrderOfFirstRequest) {
    const auto session = StateSession::create()->getSubprogramSession(nullptr);
    const auto a = std::make_shared<ProgramRef>(nullptr, nullptr);
    const auto b = std::make_shared<ProgramRef>(nullptr, nullptr);
    EXPECT_EQ(session->getState(1), nullptr);
    EXPECT_EQ(session->getStateId(a), 1u);
    EXPECT_EQ(session->getStateId(b), 2u);
    EXPECT_EQ(session->getStateId(a), 1u);
    EXPECT_EQ(session->getState(1), a);
    EXPECT_EQ(session->getState(2), b);
    EXPECT_EQ(session->getState(3), nullptr);
    // Numbering starts at 1, so 0 belongs to no state and gives null, just like a number not yet
    // handed out.
    EXPECT_EQ(session->getState(0), nullptr);
}

TEST(SubprogramSession, DoesNotKeepItsStatesAlive) {
    const auto session = StateSession::create()->getSubprogramSession(nullptr);
    auto state = std::make_shared<ProgramRef>(nullptr, nullptr);
    // A weak pointer watches without owning, so its expiry after the reset proves that the session
    // holds no owning pointer either.
    const std::weak_ptr<ProgramRef> watched = state;
    EXPECT_EQ(session->getStateId(state), 1u);
    state.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(session->getState(1), nullptr);
}

} // namespace
