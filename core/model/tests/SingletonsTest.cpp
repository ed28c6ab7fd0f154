#include "orvogen/Singletons.h"

#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeRegistry.h"
#include "util/DeprecatedTypeMap.h"
#include "util/XmlString.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using orvogen::model::TypeRegistry;

class SingletonsTest : public ::testing::Test {
protected:
    void TearDown() override { TypeRegistry::init(); }

    // A type registered before start-up, as a previous run would leave it.
    void leaveTypeBehind() {
        const auto stale = orvogen::model::PrimitiveType::create("int16", 16, true, "0");
        TypeRegistry::singleton().addType(stale->getId(true), stale->getXmlId(true), stale);
    }
};

TEST_F(SingletonsTest, StartUpEmptiesTheRegistriesAndShutDownEmptiesThemAgain) {
    leaveTypeBehind();
    orvogen::singletons_init(nullptr, "UTF-8");
    EXPECT_EQ(TypeRegistry::singleton().size(), 0u);
    ASSERT_NE(util::XmlString::transcoder(), nullptr);
    EXPECT_EQ(util::DeprecatedTypeMap::replaceDeprecatedType("uint8_t"), "uint8");
    EXPECT_EQ(util::XmlString("Grüße").toStdString(), "Grüße");

    const auto int16 = orvogen::model::PrimitiveType::create("int16", 16, true, "0");
    TypeRegistry::singleton().addType(int16->getId(true), int16->getXmlId(true), int16);
    const auto variable = orvogen::model::GlobalVariable::create(
        int16, orvogen::model::VariableType::ReadWrite, "speed", nullptr);
    const long heldWithSharedType = variable->getVarType().use_count();

    orvogen::singletons_done();
    EXPECT_EQ(TypeRegistry::singleton().size(), 0u);
    EXPECT_EQ(util::XmlString::transcoder(), nullptr);
    EXPECT_EQ(util::DeprecatedTypeMap::replaceDeprecatedType("uint8_t"), "uint8_t");
    EXPECT_EQ(variable->getVarType().use_count(), heldWithSharedType - 1);
}

TEST_F(SingletonsTest, UnknownEncodingLeavesNoTranscoderAndStartUpGoesOn) {
    leaveTypeBehind();
    orvogen::singletons_init(nullptr, "no-such-encoding");
    EXPECT_EQ(util::XmlString::transcoder(), nullptr);
    EXPECT_EQ(TypeRegistry::singleton().size(), 0u);
    EXPECT_EQ(util::DeprecatedTypeMap::replaceDeprecatedType("int"), "int16");
    orvogen::singletons_done();
}

} // namespace
