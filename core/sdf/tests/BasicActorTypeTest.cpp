/*
 * Checks how a block type gathers its connectors, state variables and private templates, and how
 * it is identified in a session. Each test starts from a newly made type and adds declarations by
 * name. A refused declaration returns a false result and leaves the earlier one untouched. Types
 * are looked up among the block type's own entries first and then in the installed type table, so
 * a block type can hide a common name without affecting others.
 */
#include "orvogen/sdf/BasicActorType.h"

#include "SdfTestSupport.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using orvogen::model::Type;
using orvogen::model::TypeTemplate;
using orvogen::sdf::ActorType;
using orvogen::sdf::BasicActorType;
using orvogen::sdf::ConnectorDirectionType;

// Takes the start by value and uses it as the cursor. Elements are read through valueFromIterator,
// so this does not depend on how the container stores them.
std::vector<std::string> names(ActorType::ConnectorTypeIterator begin, ActorType::ConnectorTypeIterator end) {
    std::vector<std::string> result;
    for (; begin != end; ++begin)
        result.push_back(ActorType::ConnectorTypeContainer::valueFromIterator(begin)->m_name);
    return result;
}

class BasicActorTypeTest : public sdf_testing::InstalledTypeTable {
protected:
    std::shared_ptr<BasicActorType> m_type = BasicActorType::create(util::XmlString("Test Unit"));
};

TEST_F(BasicActorTypeTest, OneNameSpaceForInputsOutputsAndStateVariables) {
    ASSERT_TRUE(m_type->addInConnectorType(type("int16"), "a"));
    ASSERT_TRUE(m_type->addOutConnectorType(type("int16"), "b"));
    ASSERT_TRUE(m_type->addStateVariableType(type("int16"), "c"));
    // Every name is tried again in all three roles, giving nine refusals. The second attempts use
    // float, which shows that the name alone decides and a different type does not help.
    for (const std::string name : {"a", "b", "c"}) {
        EXPECT_FALSE(m_type->addInConnectorType(type("float"), name)) << name;
        EXPECT_FALSE(m_type->addOutConnectorType(type("float"), name)) << name;
        EXPECT_FALSE(m_type->addStateVariableType(type("float"), name)) << name;
        EXPECT_TRUE(m_type->hasVariableType(name));
    }
    EXPECT_EQ(m_type->getNumInConnectors(), 1u);
    EXPECT_EQ(m_type->getNumOutConnectors(), 1u);
    EXPECT_EQ(m_type->getNumStateVariables(), 1u);
    // The refused float declarations must not have replaced the type of the first one.
    EXPECT_EQ(m_type->getInConnectorType("a")->getType(), type("int16"));
    // Letter case makes another name.
    EXPECT_TRUE(m_type->addInConnectorType(type("int16"), "A"));
    EXPECT_FALSE(m_type->hasVariableType("B"));
}

TEST_F(BasicActorTypeTest, DeclarationsKnowTheirTypeAndDirectionAndKeepDeclarationOrder) {
    // The names are deliberately out of alphabetical order, so a container sorted by name would
    // fail the comparisons below.
    for (const char* name : {"z", "a", "m"})
        m_type->addInConnectorType(type("int16"), name);
    m_type->addOutConnectorType(type("bool"), "y");
    m_type->addOutConnectorType(type("bool"), "b");
    m_type->addStateVariableType(type("float"), "s2");
    m_type->addStateVariableType(type("float"), "s1");
    m_type->addStateVariableType(type("float"), "s0");

    EXPECT_EQ(names(m_type->getInConnectorTypesBegin(), m_type->getInConnectorTypesEnd()),
              (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(names(m_type->getOutConnectorTypesBegin(), m_type->getOutConnectorTypesEnd()),
              (std::vector<std::string>{"y", "b"}));
    std::vector<std::string> state;
    for (auto it = m_type->getStateVariableTypesBegin(); it != m_type->getStateVariableTypesEnd(); ++it)
        state.push_back(ActorType::StateVariableTypeContainer::valueFromIterator(it)->m_name);
    EXPECT_EQ(state, (std::vector<std::string>{"s2", "s1", "s0"}));
    // Three inputs and two outputs; state variables are not connectors and are left out of the
    // count.
    EXPECT_EQ(m_type->getNumConnectors(), 5u);

    EXPECT_EQ(m_type->getInConnectorType("a")->getDirection(), ConnectorDirectionType::Input);
    EXPECT_EQ(m_type->getOutConnectorType("b")->getDirection(), ConnectorDirectionType::Output);
    EXPECT_EQ(m_type->getOutConnectorType("b")->getActorTypeId(), m_type->getId());
    EXPECT_EQ(m_type->getStateVariableType("s1")->getActorTypeId(), m_type->getId());
    // Although names are shared across the roles, each lookup searches its own role: `y` is an
    // output and `s1` a state variable, so both come back null here.
    EXPECT_FALSE(m_type->getInConnectorType("y"));
    EXPECT_FALSE(m_type->getOutConnectorType("s1"));
}

TEST_F(BasicActorTypeTest, OwnTemplatesHideTableTypesForThisTypeOnly) {
    // Carries the same name as a type in the table, so it can be seen which of the two a lookup
    // prefers.
    const std::shared_ptr<Type> own = TypeTemplate::create(util::XmlString("float"));
    m_type->addType(own->getId(true), util::XmlString("float"), own);
    // The first entry of a name or id stays.
    const std::shared_ptr<Type> second = TypeTemplate::create(util::XmlString("float"));
    m_type->addType(second->getId(true), util::XmlString("float"), second);
    // The id is already taken, so the whole entry is refused. The new name "other" is not
    // registered either, which the lookup below confirms with a null result.
    m_type->addType(own->getId(true), util::XmlString("other"), second);

    EXPECT_EQ(m_type->getType(util::XmlString("float")), own);
    EXPECT_EQ(m_type->getType(own->getId(true)), own);
    EXPECT_FALSE(m_type->getType(util::XmlString("other")));
    // Names and ids without an own entry go on to the type table, and what is unknown there as
    // well gives null.
    EXPECT_EQ(m_type->getType(util::XmlString("int16")), type("int16"));
    EXPECT_EQ(m_type->getType(type("int16")->getId(true)), type("int16"));
    EXPECT_FALSE(m_type->getType(util::XmlString("no such type")));

    // The private "float" belongs to `m_type` alone, so another block type still gets the one from
    // the table.
    const auto other = BasicActorType::create(util::XmlString("Other Unit"));
    EXPECT_EQ(other->getType(util::XmlString("float")), type("float"));
}

TEST_F(BasicActorTypeTest, IdsCountUpAlsoOverDiscardedTypes) {
    const util::UniqueId<ActorType> first = BasicActorType::create(util::XmlString("x"))->getId();
    // The same unit identifier still gives a new id. The difference of exactly 1 holds because no
    // other block type is made between the two calls.
    const util::UniqueId<ActorType> second = BasicActorType::create(util::XmlString("x"))->getId();
    EXPECT_TRUE(first.isValid());
    EXPECT_EQ(second.value(), first.value() + 1);
}

TEST_F(BasicActorTypeTest, ANewTypeHasAnEmptyInfoAndNoCode) {
    // The info object exists from the start with an empty name, but its plug-in info is null until
    // something sets it, so that one needs a check before use.
    ASSERT_TRUE(m_type->getTypeInfo());
    EXPECT_TRUE(m_type->getTypeInfo()->getName().isEmpty());
    EXPECT_FALSE(m_type->getTypeInfo()->getPluginInfo());
    EXPECT_EQ(m_type->getCodeTemplatesBegin(), m_type->getCodeTemplatesEnd());
    // An id without a code template gives a null result, not an exception.
    EXPECT_FALSE(m_type->getCodeTemplate(3));
    EXPECT_EQ(m_type->getXmlId(), util::XmlString("Test Unit"));
    EXPECT_EQ(m_type->getPtr(), m_type);
}

// Project files and generated code name a block type by its unit identifier.
TEST_F(BasicActorTypeTest, IdentifiersAreTheUnitIdentifierAsCIdentifierUniquePerSession) {
    const auto session = orvogen::gen::session::SerializationIdSession::create();
    // Differs from "Test Unit" in letter case alone. Both turn into "test_unit", so they collide
    // within one session although they are different block types.
    const auto other = BasicActorType::create(util::XmlString("test unit"));

    EXPECT_EQ(m_type->getIdentifier(*session), "test_unit");
    EXPECT_EQ(other->getIdentifier(*session), "test_unit2");
    // Asking again must return the name given before and not count further. Whoever asks first
    // gets the plain name and the next type gets "test_unit2".
    EXPECT_EQ(m_type->getIdentifier(*session), "test_unit");
    // The session also maps a name it gave out back to its block type, which works only if names
    // are unique.
    EXPECT_EQ(session->getActorType(std::string("test_unit2")), other.get());
}

} // namespace
