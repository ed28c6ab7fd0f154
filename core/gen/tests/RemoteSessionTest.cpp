/*
 * Checks how a remote session hands out object identifiers, maps variables to them in both
 * directions, keeps a state session and draws a program identifier. Allocation depends on the unit
 * given to create and on the earlier requests, so those tests need nothing but a fresh session.
 * The mapping test needs real variables, and its fixture therefore enters their type in the shared
 * type table before the test and initialises the table again afterwards.
 */
#include "orvogen/gen/session/RemoteSession.h"

#include "orvogen/gen/session/StateSession.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeRegistry.h"
#include "util/Exception.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using orvogen::gen::session::RemoteSession;
using orvogen::model::GlobalVariable;
using orvogen::model::VariableType;

// Variables of the type "int16", which the type table holds while the test runs.
class RemoteSessionVariables : public ::testing::Test {
protected:
    void SetUp() override {
        orvogen::model::TypeRegistry::init();
        orvogen::model::TypeRegistry::singleton().addType(m_int16->getId(true), m_int16->getXmlId(true),
                                                          m_int16);
    }
    // The table is a singleton that outlives the fixture, so the type added by SetUp must not stay
    // behind for the next test.
    void TearDown() override { orvogen::model::TypeRegistry::init(); }

    std::shared_ptr<orvogen::model::Variable> variable(const std::string& name) const {
        return GlobalVariable::create(m_int16, VariableType::ReadWrite, name, nullptr);
    }

private:
    const std::shared_ptr<orvogen::model::PrimitiveType> m_int16 =
        orvogen::model::PrimitiveType::create("int16", 16, true, "0");
};

// Sizes in bytes and the identifier each allocation returns, with the unit 2.
struct Allocation {
    std::vector<std::uint16_t> sizes;
    // What one more request of size 1 must return, which shows that the last of the sizes moved
    // the counter too.
    std::uint16_t next;
};

class RemoteSessionAllocation : public ::testing::TestWithParam<Allocation> {};

TEST_P(RemoteSessionAllocation, HandsOutConsecutiveIdentifiersFrom16ByUnitsRoundedUp) {
    const auto session = RemoteSession::create(2);
    std::uint16_t expected = 16;
    for (const std::uint16_t size : GetParam().sizes) {
        EXPECT_EQ(session->allocateObjectId(size), expected);
        // Adding 1 before halving rounds up for the unit 2 only; another unit needs another
        // formula. Sizes 1, 2 and 3 return 16, 17 and 18, and the 3 takes two identifiers, so 20
        // comes next.
        expected = static_cast<std::uint16_t>(expected + (size + 1) / 2);
    }
    EXPECT_EQ(session->allocateObjectId(1), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(RemoteSession, RemoteSessionAllocation,
                         ::testing::Values(Allocation{{}, 16}, Allocation{{4, 1, 8}, 23},
                                           Allocation{{1, 2, 3}, 20}, Allocation{{7}, 20}));

TEST(RemoteSession, SizeZeroThrowsAndKeepsTheCounter) {
    const auto session = RemoteSession::create(2);
    EXPECT_EQ(session->allocateObjectId(4), 16);
    try {
        session->allocateObjectId(0);
        FAIL() << "no exception";
    } catch (const util::Exception& failure) {
        EXPECT_STREQ(failure.what(), "Invalid data type width! Please check that all data type widths in "
                                     "config/types.xml are set up correctly!");
    }
    // The size 4 took 16 and 17, so getting 18 here proves that the refused request moved nothing.
    EXPECT_EQ(session->allocateObjectId(1), 18);
}

TEST(RemoteSession, NeverReachesTheBoardsFixedObjects) {
    const auto session = RemoteSession::create(1);
    // 16 + 65504 = 0xFFF0: the last identifier below the fixed objects.
    EXPECT_EQ(session->allocateObjectId(65504), 16);
    // One identifier is left at this point. A request for two must fail without using it up,
    // because the next request for one still gets it.
    EXPECT_THROW(session->allocateObjectId(2), util::Exception);
    EXPECT_EQ(session->allocateObjectId(1), 0xFFF0);
    EXPECT_THROW(session->allocateObjectId(1), util::Exception);
}

TEST_F(RemoteSessionVariables, MapsVariablesAndIdentifiersBothWays) {
    const auto session = RemoteSession::create(2);
    const auto a = variable("a");
    const auto b = variable("b");
    // 0 means that the variable has no identifier, which cannot be confused with an allocated one,
    // as those start at 16.
    EXPECT_EQ(session->getObjectId(a), 0);
    EXPECT_EQ(session->getVariable(16), nullptr);

    session->registerVariable(a, 16);
    session->registerVariable(b, 17);
    // Registering a again changes the identifier it answers with to 20, while 16 still leads back
    // to a. The two directions are therefore not exact inverses.
    session->registerVariable(a, 20);
    EXPECT_EQ(session->getObjectId(a), 20);
    EXPECT_EQ(session->getObjectId(b), 17);
    EXPECT_EQ(session->getVariable(16), a);
    EXPECT_EQ(session->getVariable(20), a);
    EXPECT_EQ(session->getVariable(17), b);
}

TEST(RemoteSession, KeepsTheStateSessionItIsGiven) {
    const auto session = RemoteSession::create(2);
    EXPECT_EQ(session->getStateSession(), nullptr);
    const auto states = orvogen::gen::session::StateSession::create();
    session->setStateSession(states);
    EXPECT_EQ(session->getStateSession(), states);
    EXPECT_EQ(session->getObjectIdUnit(), 2);
}

TEST(RemoteSession, ProgramIdentifiersKeepBits15And31ClearAndDifferWithinOneSecond) {
    // Thirty bits drawn per identifier: a repeat among 64 draws has a chance of
    // about two in a million.
    std::set<std::uint32_t> seen;
    for (int round = 0; round < 64; ++round) {
        const auto session = RemoteSession::create(2);
        EXPECT_EQ(session->getProgramId() & 0x80008000u, 0u);
        seen.insert(session->getProgramId());
    }
    EXPECT_EQ(seen.size(), 64u);
}

} // namespace
