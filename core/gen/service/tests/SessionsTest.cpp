/*
 * Tests the two sessions that look up interface variables and ports by name: in InterfaceSession
 * the first variable under a name stays and a clashing one is refused, in
 * GlobalVariablePortMappingSession a later port replaces the earlier. The last argument of
 * addInterface() decides what counts as a clash: with true a name already present is refused, with
 * false it is accepted again if the type agrees. Types are looked up by name in the type registry,
 * so the fixture loads the installed tables before each of its tests.
 */
#include "orvogen/Exceptions.h"
#include "orvogen/gen/session/GlobalVariablePortMappingSession.h"
#include "orvogen/gen/session/InterfaceSession.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/GlobalVariablePort.h"
#include "orvogen/model/Variable.h"
#include "testing/ProjectFiles.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using orvogen::gen::session::GlobalVariablePortMappingSession;
using orvogen::gen::session::InterfaceSession;
using orvogen::model::Variable;
using orvogen::model::VariableType;

class InterfaceSessionTest : public ::testing::Test {
protected:
    void SetUp() override { project_file::loadInstalledTables(project_file::installedData()); }

    static std::shared_ptr<orvogen::model::Type> type(const char* name) {
        return orvogen::model::TypeRegistry::singleton().getType(util::XmlString(name));
    }
    // Makes a new object on each call, so comparing pointers tells which of two variables of the
    // same type the session holds.
    static std::shared_ptr<Variable> variableOf(const char* typeName) {
        return Variable::create(VariableType::create(type(typeName), "v"), type(typeName),
                                VariableType::ReadWrite);
    }
    static std::vector<std::string> names(const InterfaceSession& session) {
        std::vector<std::string> held;
        for (const auto& [name, variable] : session)
            held.push_back(name);
        return held;
    }
    // What `add` throws; empty when it throws nothing.
    template <class Add> static std::string failureOf(Add add) {
        // Exceptions not derived from util::Exception pass through and fail the test.
        try {
            add();
        } catch (const util::Exception& failure) {
            return failure.what();
        }
        return std::string();
    }
};

TEST_F(InterfaceSessionTest, ANameAddedAgainWithTheSameTypeKeepsTheFirstVariable) {
    const auto session = InterfaceSession::create();
    const auto first = variableOf("int16");
    session->addInterface("speed", first, false);
    session->addInterface("speed", variableOf("int16"), false);
    EXPECT_EQ(session->findInterface("speed"), first);
    EXPECT_EQ(names(*session), std::vector<std::string>{"speed"});
}

TEST_F(InterfaceSessionTest, ATypeTemplateComparesByItsCurrentSpecialization) {
    const auto session = InterfaceSession::create();
    // A global variable meets a plain variable here; both count as int16, so the second add is
    // accepted and the global variable stays.
    const auto global =
        orvogen::model::GlobalVariable::create(type("int16"), VariableType::ReadWrite, "speed", nullptr);
    session->addInterface("speed", global, false);
    EXPECT_NO_THROW(session->addInterface("speed", variableOf("int16"), false));
    EXPECT_EQ(session->findInterface("speed"), global);
}

TEST_F(InterfaceSessionTest, ClashingNamesAreRefusedWithTheirMessagesAndChangeNothing) {
    const auto session = InterfaceSession::create();
    const auto first = variableOf("int16");
    session->addInterface("speed", first, false);
    // Each clash is provoked twice, once for the message and once for the exception type, which
    // works because a refused add leaves the session as it was. The types agree here, so it is the
    // demand for a unique name that fails.
    EXPECT_EQ(failureOf([&] { session->addInterface("speed", variableOf("int16"), true); }),
              "Interface variable \"speed\" is ambiguous!");
    EXPECT_THROW(session->addInterface("speed", variableOf("int16"), true),
                 orvogen::InterfaceNotUniqueException);
    // The message names the type already held first and the refused one second.
    EXPECT_EQ(
        failureOf([&] { session->addInterface("speed", variableOf("float"), false); }),
        "Interface variable \"speed\" has been declared with both type \"int16\" as well as type \"float\"!");
    EXPECT_THROW(session->addInterface("speed", variableOf("float"), false),
                 orvogen::InterfaceTypeMismatchException);
    EXPECT_EQ(session->findInterface("speed"), first);
    EXPECT_EQ(names(*session), std::vector<std::string>{"speed"});
}

TEST_F(InterfaceSessionTest, NamesCompareByteWise) {
    const auto session = InterfaceSession::create();
    session->addInterface("speed", variableOf("float"), true);
    session->addInterface("Speed", variableOf("int16"), true);
    session->addInterface("limit", variableOf("int16"), true);
    // In ASCII 'S' is 83, 'l' 108 and 's' 115, which gives this order. Names that differ in case
    // are different names, so even adds that demand uniqueness accept both.
    EXPECT_EQ(names(*session), (std::vector<std::string>{"Speed", "limit", "speed"}));
    EXPECT_FALSE(session->findInterface("SPEED"));
}

TEST_F(InterfaceSessionTest, AddingAnotherSessionStopsAtTheFirstClashInNameOrder) {
    const auto session = InterfaceSession::create();
    session->addInterface("b", variableOf("int16"), false);
    // An empty session adds nothing, so there is no clash even with true.
    session->addInterfaces(*InterfaceSession::create(), true);
    EXPECT_EQ(names(*session), std::vector<std::string>{"b"});

    const auto other = InterfaceSession::create();
    for (const char* name : {"a", "b", "c"})
        other->addInterface(name, variableOf("float"), false);
    // "a" is new and goes in, "b" is float against the int16 held and throws, and "c" is not
    // reached. What was added before the clash stays, so the session ends with a and b rather than
    // b alone.
    EXPECT_THROW(session->addInterfaces(*other, false), orvogen::InterfaceTypeMismatchException);
    EXPECT_EQ(names(*session), (std::vector<std::string>{"a", "b"}));
}

TEST(GlobalVariablePortMappingSessionTest, LooksUpWithoutAddingAndReplacesByName) {
    const auto session = GlobalVariablePortMappingSession::create();
    EXPECT_FALSE(session->getMapping("speed"));
    // The failed lookup must not have created an entry, as operator[] of a std::map would.
    EXPECT_TRUE(session->getMappings().empty());
    const auto first = orvogen::model::GlobalVariablePort::create(nullptr, util::XmlString("speed"));
    const auto second = orvogen::model::GlobalVariablePort::create(nullptr, util::XmlString("speed"));
    session->setMapping("speed", first);
    session->setMapping("speed", second);
    EXPECT_EQ(session->getMapping("speed"), second);
    EXPECT_EQ(session->getMappings().size(), 1u);
}

} // namespace
