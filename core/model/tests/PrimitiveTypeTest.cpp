/*
 * Checks that a primitive type counts itself as its one specialization, turns text into values of
 * its width and signedness, and takes only generators that are also generic visitors. Each test
 * builds its types with a name, a width in bits, a signedness and a default text, then compares
 * them by the ids they report. The value tests keep a captured log alive around the conversions,
 * because a refused text shows itself by an empty value and a warning, not by an exception.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/GenericVisitor.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeTemplate.h"

namespace {

using orvogen::model::PrimitiveType;
using orvogen::model::Type;
using orvogen::model::TypeTemplate;

TEST(PrimitiveType, IsItsOwnOnlySpecialization) {
    const auto int16 = PrimitiveType::create("int16", 16, true, "0");
    const auto other = PrimitiveType::create("float", 32, true, "0");

    EXPECT_TRUE(int16->hasSpecialization(int16->getId(false)));
    EXPECT_FALSE(int16->hasSpecialization(other->getId(false)));
    EXPECT_EQ(int16->getCurrentSpecializationId(), int16->getId(true));
    EXPECT_EQ(std::distance(int16->getSpecializationsBegin(), int16->getSpecializationsEnd()), 1);
    EXPECT_EQ(int16->getWidth(), 16u);
    EXPECT_TRUE(int16->isSigned());
}

TEST(PrimitiveType, IntersectsWithWhatAcceptsIt) {
    const auto int16 = PrimitiveType::create("int16", 16, true, "0");
    const auto boolean = PrimitiveType::create("bool", 8, false, "false");
    const auto allowing = std::static_pointer_cast<TypeTemplate>(TypeTemplate::create("T"));
    // The template shares int16 only through this id, so the intersection below is {int16}; bool
    // has no id in common with int16 and gives an empty set.
    allowing->addSpecialization(int16->getId(false));

    const Type::SpecializationSet own{int16->getId(false)};
    EXPECT_EQ(int16->specializationIntersection(int16), own);
    EXPECT_EQ(int16->specializationIntersection(allowing), own);
    EXPECT_TRUE(int16->specializationIntersection(boolean).empty());
}

TEST(PrimitiveType, CloneIsTheTypeItself) {
    const auto int16 = PrimitiveType::create("int16", 16, true, "0");
    // Compares addresses: a copy with equal name and width would fail here.
    EXPECT_EQ(int16->clone().get(), int16.get());
}

TEST(PrimitiveType, CreatesValuesThroughTheSerializer) {
    const auto int16 = PrimitiveType::create("int16", 16, true, "7");
    const model_testing::CapturedLog log;

    // Without an argument the default text given to create, "7", is converted.
    EXPECT_EQ(int16->createInstance().get<std::int16_t>(), 7);
    EXPECT_EQ(int16->createInstance(" -12 ").get<std::int16_t>(), -12);
    EXPECT_TRUE(log.lines().empty());
}

TEST(PrimitiveType, RejectedTextGivesTheEmptyValueAndOneWarning) {
    const auto int8 = PrimitiveType::create("int8", 8, true, "");
    // 128 is one above the signed 8-bit maximum of 127 and must be refused, not wrapped to -128.
    for (const char* text : {"", "128", "seven"}) {
        SCOPED_TRACE(text);
        // Made anew for each text, so that exactly one warning is expected every time instead of a
        // growing list.
        const model_testing::CapturedLog log;
        EXPECT_TRUE(int8->createInstance(text).isEmpty());
        EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("Warning: Unable to convert value \"") +
                                                        text + "\" to type \"int8\"!"});
    }
}

// Needs both bases: acceptGenerator is handed a Generator and reaches visitType through the
// GenericVisitor side of the same object.
class TypeCollector : public orvoutil::gen::Generator, public orvogen::gen::GenericVisitor {
public:
    void visitType(std::shared_ptr<Type> type) override { visited.push_back(type); }
    std::vector<std::shared_ptr<Type>> visited;
};

TEST(PrimitiveType, AcceptsOnlyGenericVisitors) {
    const auto int16 = PrimitiveType::create("int16", 16, true, "0");
    TypeCollector collector;
    int16->acceptGenerator(collector);
    ASSERT_EQ(collector.visited.size(), 1u);
    EXPECT_EQ(collector.visited.front(), int16);

    orvoutil::gen::Generator plain;
    try {
        int16->acceptGenerator(plain);
        // Without this the test would pass when nothing is thrown, since the message is checked
        // only in the handler.
        FAIL() << "no exception";
    } catch (const orvogen::gen::NoGenericVisitor& error) {
        EXPECT_STREQ(error.what(), "Generator is not a GenericVisitor!");
    }
}

} // namespace
