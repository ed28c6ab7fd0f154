/*
 * Checks the model's Variable: its starting value, writes, reaction to type changes, properties,
 * access mode and visitors, and briefly the expression model's Variable. A variable is made from a
 * declaration, which holds a default for each type, and a type that is either plain or a template.
 * When the template selects another type, the variable converts its value, then passes the change
 * on to its own observers. The fixture's watcher records these notifications, and most checks
 * compare the sequence of their roles.
 */
#include "orvogen/expr/model/Variable.h"

#include "ModelTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/gen/GenericVisitor.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"
#include "orvogen/model/Variable.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvogen::model::PrimitiveType;
using orvogen::model::Type;
using orvogen::model::TypeRegistry;
using orvogen::model::TypeTemplate;
using orvogen::model::Variable;
using orvogen::model::VariableType;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;
using ObservableBase = util::observer::Observable<DataRole, Variant>;

// Every notification of a variable, with its value.
class Watcher : public util::observer::Observer<DataRole, Variant> {
public:
    struct Call {
        DataRole role;
        Variant value;
    };

    // Leaves the observables still alive, so that none of them notifies a watcher that no longer
    // exists.
    ~Watcher() override { detachFromObservables(); }
    void on_notify(const DataRole& role, ObservableBase*, const Variant& value) override {
        calls.push_back({role, value});
    }

    // The roles in the order they arrived, so that one comparison checks both their number and
    // their sequence.
    std::vector<DataRole> roles() const {
        std::vector<DataRole> result;
        for (const Call& call : calls)
            result.push_back(call.role);
        return result;
    }

    std::vector<Call> calls;
};

class VariableTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::init();
        // The template is given only ids, so both types have to be in the registry for it to find
        // them.
        for (const std::shared_ptr<Type> type : {int16, float32})
            TypeRegistry::singleton().addType(type->getId(true), type->getXmlId(true), type);
    }
    void TearDown() override { TypeRegistry::init(); }

    // A read-write variable over a template of int16 and float, int16 chosen.
    std::shared_ptr<Variable> templateVariable() {
        numbers = std::static_pointer_cast<TypeTemplate>(TypeTemplate::create("T"));
        numbers->addSpecialization(int16->getId(true));
        numbers->addSpecialization(float32->getId(true));
        // Selected before the variable is created, because the starting value is the declaration's
        // default for the type current at that moment.
        numbers->setCurrentSpecializationId(int16->getId(true));
        const auto declaration = VariableType::create(numbers, "speed");
        // These differ from the types' own defaults, 0 and 0.0, so a test can tell which of the
        // two was used.
        declaration->setDefaultValue(int16, "3");
        declaration->setDefaultValue(float32, "0.5");
        return Variable::create(declaration, numbers, VariableType::ReadWrite);
    }

    // Read-only and of a fixed type, the counterpart to the variable over a template.
    std::shared_ptr<Variable> plainVariable() {
        const auto declaration = VariableType::create(int16, "count");
        declaration->setDefaultValue(int16, "7");
        return Variable::create(declaration, int16, VariableType::ReadOnly);
    }

    const std::shared_ptr<PrimitiveType> int16 = PrimitiveType::create("int16", 16, true, "0");
    const std::shared_ptr<PrimitiveType> float32 = PrimitiveType::create("float", 32, true, "0.0");
    // Null until templateVariable() is called, which replaces it each time.
    std::shared_ptr<TypeTemplate> numbers;
    Watcher watcher;
};

TEST_F(VariableTest, StartsWithTheDeclarationsDefaultForTheCurrentType) {
    const auto variable = templateVariable();
    // Both the type and the number matter: 3 is the declared default for int16, while 0.5 belongs
    // to float.
    EXPECT_TRUE(variable->read().holds<std::int16_t>());
    EXPECT_EQ(variable->read().toInt(), 3);
    EXPECT_EQ(variable->getVarName(), "speed");
    EXPECT_EQ(variable->accessMode(), VariableType::ReadWrite);
}

// A value counts as changed when it is another write, told by the Variant's
// serial number, never by comparing contents.
TEST_F(VariableTest, WriteNotifiesByValueIdentity) {
    const auto variable = plainVariable();
    variable->registerObserver(&watcher);

    const Variant five = Variant::fromInt16(5);
    variable->write(five);
    // A new value sends two notifications, the change first and then the write.
    EXPECT_EQ(watcher.roles(), (std::vector<DataRole>{DataRole::ValueChanged, DataRole::ValueWritten}));
    EXPECT_EQ(watcher.calls[0].value.id(), five.id());

    watcher.calls.clear();
    // A copy keeps the serial number, and so does a value read back from the variable. Both writes
    // therefore report only ValueWritten.
    const Variant copy = five;
    variable->write(copy);
    variable->write(variable->read());
    EXPECT_EQ(watcher.roles(), (std::vector<DataRole>{DataRole::ValueWritten, DataRole::ValueWritten}));

    watcher.calls.clear();
    // The same content made anew has another serial number, so it counts as a change even though 5
    // replaces 5.
    variable->write(Variant::fromInt16(5));
    EXPECT_EQ(watcher.roles(), (std::vector<DataRole>{DataRole::ValueChanged, DataRole::ValueWritten}));
}

TEST_F(VariableTest, WriteStoresTheValueUnconvertedWhateverTheAccessMode) {
    const auto variable = plainVariable();
    // The variable is a read-only int16, yet it takes a string as it is. The access mode is
    // information for others; write() does not enforce it, nor does it check the type.
    variable->write(Variant::fromStdString("fast"));
    EXPECT_EQ(variable->read().get<std::string>(), "fast");
}

TEST_F(VariableTest, ChangingTheTemplatesTypeConvertsTheValueAndPassesTheChangeOn) {
    const auto variable = templateVariable();
    variable->registerObserver(&watcher);

    // Only the template is touched; the variable hears of the new selection as its observer.
    numbers->setCurrentSpecializationId(float32->getId(true));

    EXPECT_TRUE(variable->read().holds<float>());
    EXPECT_EQ(variable->read().toFloat(), 3.0f);
    // The converted value is stored by a normal write before the type change is passed on, so an
    // observer that reacts to TypeChanged already reads the float 3.0.
    EXPECT_EQ(watcher.roles(),
              (std::vector<DataRole>{DataRole::ValueChanged, DataRole::ValueWritten, DataRole::TypeChanged}));
    EXPECT_EQ(watcher.calls[2].value.get<util::UniqueId<Type>>(), float32->getId(true));
    EXPECT_EQ(variable->getProperty(Variable::typeProperty).toString(), "float");
}

// A value whose text the new type does not read (a bool's "false" for a
// double) is not lost to an empty value, which generated code could not hold:
// the variable takes its declaration's default for the new type (else the
// type's own), with the warning of the failed conversion.
TEST_F(VariableTest, AValueTheNewTypeCannotReadBecomesTheTypesDefault) {
    const auto variable = templateVariable();
    // Writes are not checked, so this text is stored in an int16 variable and causes trouble only
    // when it has to be converted.
    variable->write(Variant::fromStdString("many"));
    const model_testing::CapturedLog log;

    numbers->setCurrentSpecializationId(float32->getId(true));

    EXPECT_EQ(variable->read().typeName(), "float") << variable->read().toString();
    // 0.5 is the declaration's default for float; the type's own would be 0.0.
    EXPECT_EQ(variable->read().toFloat(), 0.5f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Unable to convert value \"many\" to type \"float\"!"), std::string::npos);
}

TEST_F(VariableTest, SpecializationThatIsNoPrimitiveTypeKeepsTheValueWithAWarning) {
    const auto variable = templateVariable();
    // A template as specialization is not a primitive type, so there is no conversion to it.
    const std::shared_ptr<Type> inner = TypeTemplate::create("Inner");
    TypeRegistry::singleton().addType(inner->getId(true), inner->getXmlId(true), inner);
    numbers->addSpecialization(inner->getId(true));
    variable->registerObserver(&watcher);
    const model_testing::CapturedLog log;

    numbers->setCurrentSpecializationId(inner->getId(true));

    EXPECT_EQ(variable->read().toInt(), 3);
    // The value 3 stays untouched, so no value notification is sent, but observers still learn of
    // the new type.
    EXPECT_EQ(watcher.roles(), (std::vector<DataRole>{DataRole::TypeChanged}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(
                  "Automatic value conversion on type change implemented for primitive types only!"),
              std::string::npos);
}

struct PropertyCase {
    // Becomes part of the test's name, so it must be unique and free of spaces and punctuation.
    const char* name;
    std::string property;
    Variant value;
    bool settable;
};

class VariablePropertyTest : public VariableTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(VariablePropertyTest, SettablePropertiesNotifyAndOthersAreRefusedSilently) {
    const auto variable = plainVariable();
    variable->registerObserver(&watcher);

    EXPECT_EQ(variable->setProperty(GetParam().property, GetParam().value), GetParam().settable);

    if (GetParam().settable) {
        // The notification carries the name of the property, not its new value; an observer has to
        // read that from the variable.
        ASSERT_EQ(watcher.roles(), (std::vector<DataRole>{DataRole::PropertyChanged}));
        EXPECT_EQ(watcher.calls[0].value.toString(), GetParam().property);
    } else {
        EXPECT_TRUE(watcher.calls.empty());
    }
}

// Only debug and access-mode can be set, and an access mode of 9 is taken without a range check.
// The others are refused by the return value alone, just like the unknown "colour".
INSTANTIATE_TEST_SUITE_P(
    Properties, VariablePropertyTest,
    ::testing::Values(PropertyCase{"DebugOff", "debug", Variant::fromBool(false), true},
                      PropertyCase{"AccessModeUnchanged", "access-mode", Variant::fromInt(1), true},
                      PropertyCase{"AccessModeUnchecked", "access-mode", Variant::fromInt(9), true},
                      PropertyCase{"Type", "type", Variant::fromStdString("float"), false},
                      PropertyCase{"ConnectedEdges", "connected-edges", Variant::fromInt(2), false},
                      PropertyCase{"Visible", "visible", Variant::fromBool(false), false},
                      PropertyCase{"Unknown", "colour", Variant::fromInt(1), false}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) { return std::string(info.param.name); });

TEST_F(VariableTest, PropertiesReadBack) {
    const auto variable = plainVariable();
    // A variable that nobody has connected reports -1, not 0.
    EXPECT_EQ(variable->getProperty("connected-edges").toInt(), -1);
    EXPECT_EQ(variable->getProperty("type").toString(), "int16");
    // An unknown property reads as an empty value and does not throw.
    EXPECT_TRUE(variable->getProperty("colour").isEmpty());

    variable->setProperty(Variable::debugProperty, Variant::fromBool(false));
    const auto properties = variable->getProperties();
    EXPECT_FALSE(properties->getProperty("debug").toBool());
    EXPECT_EQ(properties->getProperty("access-mode").toInt(), VariableType::ReadOnly);
    // The collected properties include debug and access-mode. The type is left out, though
    // getProperty() answers for it.
    EXPECT_FALSE(properties->containsProperty("type"));
}

TEST_F(VariableTest, SetAccessModeNotifiesOnlyAChange) {
    const auto variable = plainVariable();
    variable->registerObserver(&watcher);

    // The variable is read-only already, so nothing is sent. This differs from setProperty(),
    // which does not filter its notifications this way.
    variable->setAccessMode(VariableType::ReadOnly);
    EXPECT_TRUE(watcher.calls.empty());

    variable->setAccessMode(VariableType::ReadWrite);
    ASSERT_EQ(watcher.roles(), (std::vector<DataRole>{DataRole::PropertyChanged}));
    EXPECT_EQ(watcher.calls[0].value.toString(), "access-mode");
    EXPECT_EQ(variable->accessMode(), VariableType::ReadWrite);
}

TEST_F(VariableTest, TypeCanBeChosenOnlyForATemplate) {
    EXPECT_TRUE(templateVariable()->canSelectType());
    EXPECT_FALSE(plainVariable()->canSelectType());
}

TEST_F(VariableTest, ExpressionVariableIsReadOnlyOfTheDeclaredTypeAndRefusesTypeChoice) {
    // Called only to fill numbers; the variable it returns is dropped.
    templateVariable();
    const auto declaration = VariableType::create(numbers, "speed");
    const auto variable = orvogen::expr::model::Variable::create(declaration);
    EXPECT_EQ(variable->accessMode(), VariableType::ReadOnly);
    EXPECT_EQ(variable->getType(), std::shared_ptr<Type>(numbers));
    // The type is a template, which would allow a choice for a model variable, but the expression
    // variable declines it.
    EXPECT_FALSE(variable->canSelectType());
}

TEST_F(VariableTest, GenericVisitorVisitsTheVariableAndOtherGeneratorsAreRefused) {
    struct Collector : orvoutil::gen::Generator, orvogen::gen::GenericVisitor {
        void visitVariable(std::shared_ptr<Variable> variable) override { visited = variable; }
        std::shared_ptr<Variable> visited;
    } collector;
    const auto variable = plainVariable();
    // The visitor receives a shared pointer to the same variable, not a copy.
    variable->acceptGenerator(collector);
    EXPECT_EQ(collector.visited, variable);

    orvoutil::gen::Generator plain;
    EXPECT_THROW(variable->acceptGenerator(plain), orvogen::gen::NoGenericVisitor);
}

} // namespace
