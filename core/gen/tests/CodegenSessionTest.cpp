#include "orvogen/gen/session/CodegenSession.h"

#include "orvogen/gen/session/ProgramSet.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/model/Program.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using orvogen::gen::ServiceLevel;
using orvogen::gen::session::CodegenSession;
using orvogen::gen::session::ProgramSet;

std::shared_ptr<CodegenSession> sessionAt(ServiceLevel level) {
    return CodegenSession::create("/tmp/out", nullptr, nullptr, level, 2, nullptr, "my_");
}

TEST(CodegenSession, StartsWithoutPlatformToolChainOrProjectAndKeepsItsSettings) {
    const auto session = sessionAt(ServiceLevel::service);
    EXPECT_EQ(session->getPlatform(), nullptr);
    EXPECT_EQ(session->getToolChain(), nullptr);
    EXPECT_EQ(session->getProject(), nullptr);
    EXPECT_EQ(session->getOutputDirectory(), "/tmp/out");
    EXPECT_EQ(session->getPrefix(), "my_");
    EXPECT_EQ(session->getObjectIdUnit(), 2);
    EXPECT_EQ(session->getRemoteSession()->getObjectIdUnit(), 2);
    EXPECT_TRUE(session->isServiceLevelService());
    EXPECT_FALSE(session->isInlineExpansion());
    EXPECT_TRUE(session->getTokenMap().empty());
}

TEST(CodegenSession, MarksStatesForTheDebuggerAtTheDebugLevelOnly) {
    EXPECT_FALSE(sessionAt(ServiceLevel::none)->isDebugStateMarking());
    EXPECT_FALSE(sessionAt(ServiceLevel::service)->isDebugStateMarking());
    EXPECT_TRUE(sessionAt(ServiceLevel::debug)->isDebugStateMarking());
}

TEST(CodegenSession, MakesEachPerSubprogramSessionOnceOnFirstRequest) {
    const auto session = sessionAt(ServiceLevel::none);
    const auto* a = reinterpret_cast<const orvogen::sdf::Model*>(0x10);
    const auto* b = reinterpret_cast<const orvogen::sdf::Model*>(0x20);
    EXPECT_EQ(session->getActorTypeSpecializationSession(a), session->getActorTypeSpecializationSession(a));
    EXPECT_NE(session->getActorTypeSpecializationSession(a), session->getActorTypeSpecializationSession(b));
    EXPECT_EQ(session->getInputInterfaceSession(a), session->getInputInterfaceSession(a));
    EXPECT_NE(session->getInputInterfaceSession(a), session->getOutputInterfaceSession(a));
    EXPECT_EQ(session->getInputInterfaceSessions().size(), 1u);
    EXPECT_EQ(session->getInlineSession(), session->getInlineSession());
}

TEST(ProgramSet, KeepsOneEntryPerProgramAtItsFirstPlace) {
    const auto set = ProgramSet::create();
    const auto first = std::make_shared<orvogen::model::Program>();
    const auto second = std::make_shared<orvogen::model::Program>();
    set->insert(second);
    set->insert(first);
    set->insert(second);
    EXPECT_TRUE(set->contains(first));
    EXPECT_FALSE(set->contains(std::make_shared<orvogen::model::Program>()));
    EXPECT_EQ(set->inInsertionOrder(), (std::vector<std::shared_ptr<orvogen::model::Program>>{second, first}));
}

} // namespace
