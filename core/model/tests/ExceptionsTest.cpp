/*
 * Pins down the exact text of the exceptions used across the project. Each MessageCase pairs a
 * function that makes an exception with one that yields the expected message, and a single
 * parameterized test compares the two. The fixture fills the type registry before either function
 * runs, because some messages look up type names there. A separate test checks the numeric code of
 * the parser exception, which the message comparison does not cover.
 */
#include "orvogen/Exceptions.h"

#include "orvogen/expr/Exceptions.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using orvogen::model::PrimitiveType;
using orvogen::model::Type;
using orvogen::model::TypeTemplate;

// What the messages ask of a block and of a connector.
struct Actor {
    // An XmlString, unlike the std::string names of Connector, so the cases with a block also
    // cover the conversion of such a name into message text.
    util::XmlString name;
    const util::XmlString& getName() const { return name; }
};

// Offers just the name and the type, which is what the messages about connectors print.
struct Connector {
    std::string name;
    std::shared_ptr<Type> type;
    const std::string& getVarName() const { return name; }
    const std::shared_ptr<Type>& getType() const { return type; }
};

struct Specialization {
    std::string text;
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession&) const { return text; }
};

// Shared by the cases, the connectors and the fixture, so an id in an expected text and the id in
// the exception come from the same object. They must stay above the connectors, since objects at
// namespace scope in one source file are initialized from top to bottom.
const std::shared_ptr<PrimitiveType> int16 = PrimitiveType::create("int16", 16, true, "0");
const std::shared_ptr<PrimitiveType> float32 = PrimitiveType::create("float", 32, true, "0.0");

// Makes a new template "T" on each call, with int16 and float as its specializations. With
// chooseFloat the current specialization is float; otherwise none is chosen, and the two variants
// lead to different names in the messages.
std::shared_ptr<TypeTemplate> numberTemplate(bool chooseFloat) {
    // The cast is unchecked and relies on TypeTemplate::create returning a TypeTemplate. It is
    // needed to reach addSpecialization.
    const auto made = std::static_pointer_cast<TypeTemplate>(TypeTemplate::create("T"));
    made->addSpecialization(int16->getId(true));
    made->addSpecialization(float32->getId(true));
    if (chooseFloat)
        made->setCurrentSpecializationId(float32->getId(true));
    return made;
}

// Expected texts ask the type for its id through this function instead of spelling it out, so they
// hold whatever id the type has.
std::string id(const std::shared_ptr<PrimitiveType>& type) {
    return type->getId(true).toString();
}

// Holds functions rather than finished objects. The parameters are put together before SetUp runs,
// so an exception built at that point could not find its type names in the registry.
struct MessageCase {
    // Becomes the last part of the test's name, as in
    // Messages/ExceptionMessageTest.HasItsExactMessage/UniqueId. googletest requires it to be
    // unique within the suite and made of letters and digits.
    const char* name;
    // The result is a util::Exception by value, so an exception of a derived class is cut down to
    // its base part. The test therefore sees the text that the base class reports by itself.
    std::function<util::Exception()> make;
    std::function<std::string()> message;
};

// Type templates name their specializations through the type table.
class ExceptionMessageTest : public ::testing::TestWithParam<MessageCase> {
protected:
    // Registers both types under their id and XML name. The template is given only ids, so without
    // these entries "float" could not be found for its messages.
    void SetUp() override {
        orvogen::model::TypeRegistry::init();
        for (const auto& type : {int16, float32})
            orvogen::model::TypeRegistry::singleton().addType(type->getId(true), type->getXmlId(true), type);
    }
    // googletest calls this even when the comparison in the test has failed.
    void TearDown() override { orvogen::model::TypeRegistry::init(); }
};

TEST_P(ExceptionMessageTest, HasItsExactMessage) {
    // Kept in a local variable so that the text behind what() is still alive when it is copied for
    // the comparison. Quotes, punctuation and line breaks all count.
    const util::Exception error = GetParam().make();
    EXPECT_EQ(std::string(error.what()), GetParam().message());
}

// Wraps a fixed message for cases that contain no id. The lambda captures a copy, because the
// parameter is gone by the time the test calls it.
std::function<std::string()> text(const std::string& message) {
    return [message] { return message; };
}

// The objects from here on live at namespace scope, which lets the lambdas below use them with an
// empty capture list.
const auto blockA = std::make_shared<Actor>(Actor{"Adder"});
const auto blockB = std::make_shared<Actor>(Actor{"Gain"});
// The connectors have different types, int16 and float, as the case about mismatched connectors
// needs.
const auto output = std::make_shared<Connector>(Connector{"sum", int16});
const auto input = std::make_shared<Connector>(Connector{"in", float32});
const auto session = orvogen::gen::session::SerializationIdSession::create();

// To cover another exception, add a MessageCase: use text() if the message is fixed, or a lambda
// if it contains an id. The cases also cover variants of one exception, such as a sub-schedule
// error with and without an actor, where the sentence about the actor disappears.
INSTANTIATE_TEST_SUITE_P(
    Messages, ExceptionMessageTest,
    ::testing::Values(
        MessageCase{"ConnectorTypesDoNotMatch",
                    [] { return orvogen::SDFConnectorTypesDoNotMatch(blockA, blockB, output, input); },
                    [] {
                        // The output side comes first, then the input side, each on a line of its
                        // own with block, connector, type name and id.
                        return "The types of the output and input connector to be connected do not match:\n"
                               "Actor \"Adder\", connector \"sum\" has type \"int16\" (ID " +
                               id(int16) + ")\nActor \"Gain\", connector \"in\" has type \"float\" (ID " +
                               id(float32) + ")";
                    }},
        MessageCase{"InConnectorAlreadyConnected",
                    [] { return orvogen::SDFInConnectorAlreadyConnected(blockB, input); },
                    text("In-connector in of actor Gain has already been connected.")},
        MessageCase{"CouldNotInsertEdge", [] { return orvogen::SDFCouldNotInsertedEdge(); },
                    text("Failed to insert edge into SDF graph.")},
        MessageCase{"EdgeNotRegistered", [] { return orvogen::EdgeNotRegistered(); },
                    text("The edge you are trying to access has never been registered!")},
        MessageCase{"ActorNotRegistered", [] { return orvogen::ActorNotRegistered(blockA); },
                    text("The actor \"Adder\" has not been registered!")},
        MessageCase{"NameIsNotUnique", [] { return orvogen::NameIsNotUniqueException("Gain"); },
                    text("The name Gain has already been used.")},
        MessageCase{"InconsistentGraph", [] { return orvogen::SDFInconsistentGraph(); },
                    text("The graph is inconsistent.")},
        MessageCase{"NegativeScheduleCounter", [] { return orvogen::NegativeScheduleCounter(); },
                    text("A counter in a simulated run of the schedule has become negative.")},
        MessageCase{"PortBufferUnderrun", [] { return orvogen::PortBufferUnderrun(); },
                    text("A read was performed on an empty buffer.")},
        MessageCase{
            "CannotMergeWithActor", [] { return orvogen::SDFCannotMergeSubSchedule(3, blockA); },
            text("Cannot merge sub-schedule. Current node has 3 children. Referenced actor is Adder.")},
        MessageCase{"CannotMergeWithoutActor",
                    [] { return orvogen::SDFCannotMergeSubSchedule(0, std::shared_ptr<Actor>()); },
                    text("Cannot merge sub-schedule. Current node has 0 children.")},
        MessageCase{"ScheduleLoops", [] { return orvogen::SDFScheduleLoopsException(4, "no partition"); },
                    text("Error in step 4 of ScheduleLoops:\nno partition")},
        MessageCase{"ProjectParser", [] { return orvogen::ProjectParserException(0, "Could not add unit"); },
                    text("Could not add unit")},
        MessageCase{"ActorTypeNotRegistered",
                    [] { return orvogen::ActorTypeNotRegistered("ZEB GmbH Adder"); },
                    text("Actor type \"ZEB GmbH Adder\" could not be found!")},
        MessageCase{"InvalidSpecializationChosen",
                    [] {
                        // The template has float chosen while int16 is the id reported as refused,
                        // so the message has to keep the two apart.
                        return orvogen::InvalidTypeSpecializationException(*numberTemplate(true),
                                                                           int16->getId(true));
                    },
                    [] {
                        // The default type is given by the name of the chosen specialization,
                        // "float", and not by the template's own name. The refused type appears
                        // only as an id.
                        return "Unsupported specialization " + id(int16) +
                               " requested for type template \"T\" (default type is \"float\")!";
                    }},
        MessageCase{"InvalidSpecializationNoneChosen",
                    [] {
                        // With nothing chosen, the default type in the message is the template's
                        // own name "T". The null id is printed as the word null.
                        return orvogen::InvalidTypeSpecializationException(*numberTemplate(false),
                                                                           util::UniqueId<Type>::nullId);
                    },
                    text("Unsupported specialization null requested for type template \"T\" (default type is "
                         "\"T\")!")},
        MessageCase{"TypeNotMappedNamed", [] { return orvogen::TypeNotMapped(int16->getId(true), "int16"); },
                    [] {
                        // With a name at hand, the message shows it in quotes and puts the id in
                        // parentheses.
                        return "There is no mapping for type with name \"int16\" (ID " + id(int16) +
                               ") in the current toolchain definition.";
                    }},
        MessageCase{"TypeNotMappedUnnamed", [] { return orvogen::TypeNotMapped(int16->getId(true), ""); },
                    [] {
                        // Without a name the message goes straight to the id, with neither quotes
                        // nor parentheses.
                        return "There is no mapping for type with ID " + id(int16) +
                               " in the current toolchain definition.";
                    }},
        MessageCase{
            "TypeNotMappedUnknown",
            [] { return orvogen::TypeNotMapped(util::UniqueId<Type>::nullId, "Pose3"); },
            text("There is no mapping for type with name \"Pose3\" (ID null) in the current toolchain "
                 "definition.")},
        MessageCase{"InputExists", [] { return orvogen::DeviceInputAlreadyExists("Board", "adc1"); },
                    text("Device \"Board\" already has an input interface with name \"adc1\".")},
        MessageCase{"OutputExists", [] { return orvogen::DeviceOutputAlreadyExists("Board", "pwm"); },
                    text("Device \"Board\" already has an output interface with name \"pwm\".")},
        MessageCase{"InputMissing", [] { return orvogen::DeviceInputDoesNotExist("Board", "adc1"); },
                    text("An input interface \"adc1\" does not exist in device \"Board\".")},
        MessageCase{"OutputMissing", [] { return orvogen::DeviceOutputDoesNotExist("Board", "pwm"); },
                    text("An output interface \"pwm\" does not exist in device \"Board\".")},
        MessageCase{"VariantExists", [] { return orvogen::ActorVariantAlreadyExists("Board", "LED"); },
                    text("Device \"Board\" already has an actor variant with name \"LED\".")},
        MessageCase{"VariantMissing", [] { return orvogen::ActorVariantDoesNotExist("Board", "LED"); },
                    text("An actor variant \"LED\" does not exist in device \"Board\".")},
        MessageCase{"VariantInUse", [] { return orvogen::ActorVariantIsInUse("Board", "LED"); },
                    text("Actor variant \"LED\" in device \"Board\" is still in use.")},
        MessageCase{"PlatformNotFound", [] { return orvogen::PlatformNotFound("vesk"); },
                    text("Platform vesk not found.")},
        MessageCase{"ToolChainNotFound", [] { return orvogen::ToolChainNotFound("gcc-arm"); },
                    text("Tool chain gcc-arm not found.")},
        MessageCase{"UndefinedToken", [] { return orvogen::UndefinedCodeTemplateToken("NAME"); },
                    text("Encountered undefined token NAME!")},
        MessageCase{"SpecializationNotFoundPlain",
                    [] { return orvogen::CodeTemplateSpecializationNotFound(); },
                    text("No matching specialization for code template.")},
        MessageCase{"SpecializationNotFoundNamed",
                    [] {
                        // A named specialization is added in parentheses before the full stop.
                        return orvogen::CodeTemplateSpecializationNotFound("adder_float");
                    },
                    text("No matching specialization for code template (specialization: adder_float).")},
        MessageCase{"SpecializationNotFoundEmpty",
                    [] {
                        // A default-constructed string gives the same text as the constructor
                        // without arguments, so no empty parentheses appear.
                        return orvogen::CodeTemplateSpecializationNotFound(std::string());
                    },
                    text("No matching specialization for code template.")},
        MessageCase{"DuplicateTemplateName",
                    [] { return orvogen::DuplicateCodeTemplateNameException("main.c"); },
                    text("Code template destination name \"main.c\" used more than once!")},
        MessageCase{
            "InterfaceTypeMismatch",
            [] {
                // Both arguments are converted to pointers to the common base Type, as one starts
                // out as a PrimitiveType and the other as a TypeTemplate. The template has float
                // chosen, so the message names "float" and not "T".
                return orvogen::InterfaceTypeMismatchException("speed", std::shared_ptr<Type>(int16),
                                                               std::shared_ptr<Type>(numberTemplate(true)));
            },
            text("Interface variable \"speed\" has been declared with both type \"int16\" as well as type "
                 "\"float\"!")},
        MessageCase{"InterfaceNotUnique", [] { return orvogen::InterfaceNotUniqueException("speed"); },
                    text("Interface variable \"speed\" is ambiguous!")},
        MessageCase{"UniqueId", [] { return orvogen::UnableToGenerateUniqueIdException("actor_"); },
                    text("Unable to generate unique name for prefix \"actor_\"!")},
        MessageCase{"NoProjectVisitor", [] { return orvogen::gen::NoProjectVisitor(); },
                    text("Generator is not a ProjectVisitor!")},
        MessageCase{"NoGenericVisitor", [] { return orvogen::gen::NoGenericVisitor(); },
                    text("Generator is not a GenericVisitor!")},
        MessageCase{"NoDeviceInstanceVisitor", [] { return orvogen::device::gen::NoDeviceInstanceVisitor(); },
                    text("Generator is not a DeviceInstanceVisitor!")},
        MessageCase{"NoDeviceTypeVisitor", [] { return orvogen::device::gen::NoDeviceTypeVisitor(); },
                    text("Generator is not a DeviceTypeVisitor!")},
        MessageCase{"NoSDFVisitor", [] { return orvogen::sdf::gen::NoSDFVisitor(); },
                    text("Generator is not an SDFVisitor!")},
        MessageCase{"NoSFCVisitor", [] { return orvogen::sfc::gen::NoSFCVisitor(); },
                    text("Generator is not an SFCVisitor!")},
        MessageCase{"NoExprVisitor", [] { return orvogen::expr::gen::NoExprVisitor(); },
                    text("Generator is not a ExprVisitor!")},
        MessageCase{"ExprTypeMismatch", [] { return orvogen::expr::TypeMismatchException(); },
                    text("Type mismatch.")},
        MessageCase{
            "ExprUnresolvedVariable", [] { return orvogen::expr::CouldNotResolveVariableException("speed"); },
            text("The variable \"speed\", which was used as part of a transition condition, could not be "
                 "resolved.")}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// The code is not part of the message: the ProjectParser case above passes 0 and expects the bare
// text. Here the exception keeps its own type, because the code is read from
// ProjectParserException itself.
TEST(ProjectParserExceptionTest, KeepsItsCode) {
    const orvogen::ProjectParserException error(7, "bad");
    EXPECT_EQ(error.getCode(), 7);
}

} // namespace
