/*
 * Tests how global variables get their type, default value and name. A variable is made from a
 * type that has to be in the process-wide type table, and it wraps the whole table in a template
 * of its own with the given type chosen; the fixture therefore refills the table before each test
 * and resets it afterwards. Renaming is tested against an observer that plays the project's part
 * and can refuse a name by throwing from its notification. The last tests check the expression
 * that valid names must match and need no table.
 */
#include "orvogen/model/GlobalVariable.h"

#include "orvogen/Exceptions.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/TypeTemplate.h"

#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using orvogen::model::GlobalVariable;
using orvogen::model::PrimitiveType;
using orvogen::model::Type;
using orvogen::model::TypeRegistry;
using orvogen::model::TypeTemplate;
using orvogen::model::VariableType;
using orvogen::observer::DataRole;
using zeb::core::variant::Variant;
using ObservableBase = util::observer::Observable<DataRole, Variant>;

// Keeps global variables by name as the project does, and refuses a new name
// that another of its variables holds.
class NameKeeper : public util::observer::Observer<DataRole, Variant> {
public:
    // Detaches before the map and the list go, so a variable that outlives the keeper no longer
    // calls it.
    ~NameKeeper() override { detachFromObservables(); }

    // Stores a plain pointer under the current name, so the variable must stay alive while its
    // entry is used. From here on the map follows renames through the notification alone.
    void keep(const std::shared_ptr<GlobalVariable>& variable) {
        byName[variable->getVarName()] = variable.get();
        variable->registerObserver(DataRole::VariableRenamed, this);
    }

    // Gets the new name as the value and the renamed variable as the sender. The name is recorded
    // before the check, so refused names show up in the list too. A throw leaves the map unchanged
    // and travels back through the notification to whoever renamed the variable.
    void on_notify(const DataRole&, ObservableBase* sender, const Variant& value) override {
        const std::string name = value.get<std::string>();
        heard.push_back(name);
        const auto holder = byName.find(name);
        // A name held by the sender itself is accepted. That happens after a refused rename, when
        // the variable announces the old name under which it is still filed.
        if (holder != byName.end() && holder->second != sender)
            throw orvogen::NameIsNotUniqueException(name);
        // The old name is not part of the notification, so the entry is found by its pointer:
        // renaming "speed" to "velocity" drops "speed" here and adds "velocity" below.
        std::erase_if(byName, [sender](const auto& entry) { return entry.second == sender; });
        byName[name] = static_cast<GlobalVariable*>(sender);
    }

    std::map<std::string, GlobalVariable*> byName;
    std::vector<std::string> heard;
};

class GlobalVariableTest : public ::testing::Test {
protected:
    void SetUp() override { fillTable({int16, float32, boolean}); }
    // The table is shared by the whole process, so the types of this fixture must not stay in it
    // for later tests.
    void TearDown() override { TypeRegistry::init(); }

    // Replaces the table instead of adding to it: the reset comes first, so a second call within a
    // test leaves only the types of that call.
    static void fillTable(std::initializer_list<std::shared_ptr<PrimitiveType>> types) {
        TypeRegistry::init();
        for (const std::shared_ptr<Type> type : types)
            TypeRegistry::singleton().addType(type->getId(true), type->getXmlId(true), type);
    }

    std::shared_ptr<GlobalVariable> make(const std::shared_ptr<Type>& type, const std::string& name) {
        return GlobalVariable::create(type, VariableType::ReadWrite, name, nullptr);
    }

    // The cast is unchecked. It relies on a variable's type being the template around the table,
    // even when the variable was created with a plain primitive type.
    static std::shared_ptr<TypeTemplate> templateOf(const std::shared_ptr<GlobalVariable>& variable) {
        return std::static_pointer_cast<TypeTemplate>(variable->getType());
    }

    const std::shared_ptr<PrimitiveType> int16 = PrimitiveType::create("int16", 16, true, "0");
    // This default and the one of boolean differ from zero, so reading 1.5 or true proves that the
    // default text was used and not an empty value.
    const std::shared_ptr<PrimitiveType> float32 = PrimitiveType::create("float", 32, true, "1.5");
    const std::shared_ptr<PrimitiveType> boolean = PrimitiveType::create("bool", 1, false, "true");
};

TEST_F(GlobalVariableTest, OffersEveryTypeOfTheTableWithTheGivenTypeChosen) {
    const auto speed = make(float32, "speed");
    const auto typeTemplate = templateOf(speed);
    // Compared as sets, because the order in which the template lists the types does not matter
    // here.
    EXPECT_EQ(
        std::set<util::UniqueId<Type>>(typeTemplate->getSpecializationsBegin(),
                                       typeTemplate->getSpecializationsEnd()),
        (std::set<util::UniqueId<Type>>{int16->getId(true), float32->getId(true), boolean->getId(true)}));
    EXPECT_EQ(typeTemplate->getCurrentSpecializationId(), float32->getId(true));
    EXPECT_EQ(typeTemplate->getDefaultSpecializationId(), float32->getId(true));
    EXPECT_TRUE(speed->read().holds<float>());
    EXPECT_EQ(speed->read().toFloat(), 1.5f);
    // The default can be asked for a type that is not the chosen one: float is chosen, yet bool
    // still gives its own default, true.
    EXPECT_EQ(speed->getVarType()->getDefaultValue(boolean->getId(true)).toBool(), true);
    EXPECT_EQ(speed->accessMode(), VariableType::ReadWrite);
    EXPECT_TRUE(speed->canSelectType());
}

TEST_F(GlobalVariableTest, EveryVariableHasATemplateOfItsOwn) {
    const auto first = make(int16, "first");
    const auto second = make(int16, "second");
    ASSERT_NE(first->getType(), second->getType());

    // With a shared template this choice would turn the second variable into a bool too.
    templateOf(first)->setCurrentSpecializationId(boolean->getId(true));
    EXPECT_EQ(templateOf(second)->getCurrentSpecializationId(), int16->getId(true));
    EXPECT_TRUE(second->read().holds<std::int16_t>());
}

TEST_F(GlobalVariableTest, WithoutInt16InTheTableTheGivenTypeIsStillChosen) {
    // Drops the int16 that the setup put in, so creation cannot depend on that type being there.
    fillTable({float32, boolean});
    const auto flag = make(boolean, "flag");
    EXPECT_EQ(templateOf(flag)->getCurrentSpecializationId(), boolean->getId(true));
    EXPECT_TRUE(flag->read().toBool());
}

TEST_F(GlobalVariableTest, ATypeOutsideTheTableMakesNoVariable) {
    // The type object exists but was not added to the table, so the template has no entry to
    // choose and the creation throws.
    const auto stranger = PrimitiveType::create("int64", 64, true, "0");
    EXPECT_THROW(make(stranger, "big"), orvogen::InvalidTypeSpecializationException);
}

TEST_F(GlobalVariableTest, ItsNameHidesTheEmptyNameOfTheDeclaration) {
    const auto speed = make(int16, "speed");
    EXPECT_EQ(speed->getVarName(), "speed");
    // Through the base class reference the call picks the base's own function, so the name
    // returned depends on the static type. Code that holds a plain Variable gets the empty name.
    EXPECT_EQ(static_cast<const orvogen::model::Variable&>(*speed).getVarName(), "");
}

TEST_F(GlobalVariableTest, RenameAnnouncesTheNewNameOnceAndTheSameNameNotAtAll) {
    const auto speed = make(int16, "speed");
    NameKeeper keeper;
    keeper.keep(speed);

    speed->setVarName("speed");
    EXPECT_TRUE(keeper.heard.empty());

    speed->setVarName("velocity");
    EXPECT_EQ(speed->getVarName(), "velocity");
    EXPECT_EQ(keeper.heard, (std::vector<std::string>{"velocity"}));
}

// Renaming onto a name another variable holds must not drop that variable:
// the project refuses, and the renamed variable keeps and announces its name.
TEST_F(GlobalVariableTest, RefusedRenameKeepsTheOldName) {
    const auto speed = make(int16, "speed");
    const auto limit = make(int16, "limit");
    NameKeeper keeper;
    keeper.keep(speed);
    keeper.keep(limit);

    EXPECT_THROW(speed->setVarName("limit"), orvogen::NameIsNotUniqueException);

    EXPECT_EQ(speed->getVarName(), "speed");
    EXPECT_EQ(limit->getVarName(), "limit");
    // "limit" is recorded before the keeper throws, and "speed" follows when the variable takes
    // its old name back. The second announcement lets observers that had already accepted the new
    // name return to the old one.
    EXPECT_EQ(keeper.heard, (std::vector<std::string>{"limit", "speed"}));
}

TEST_F(GlobalVariableTest, ReleasingTheProcessWideTypeLeavesTheVariablesTheirOwn) {
    const auto speed = make(int16, "speed");
    // One of the three owners is the process-wide helper, so its release brings the count to two.
    // The numbers are exact: a further place that keeps the type changes them.
    EXPECT_EQ(speed->getVarType().use_count(), 3);
    orvogen::model::GlobalVariableTypeHelper::release();
    EXPECT_EQ(speed->getVarType().use_count(), 2);
    EXPECT_EQ(speed->getVarType()->getType(), speed->getType());
}

struct VariableNameCase {
    const char* name;
    bool valid;
};

class GlobalVariableNameTest : public ::testing::TestWithParam<VariableNameCase> {};

// Anchored as the GUI's name validator anchors it.
TEST_P(GlobalVariableNameTest, WholeNameMustMatchTheValidatorExpression) {
    // Both anchors are needed, since a match may otherwise cover just a part of the text: "1a"
    // would pass through its "a", and so would "a-b".
    const QRegularExpression expression(QString("^%1$").arg(GlobalVariable::nameValidatorExpression));
    EXPECT_EQ(expression.match(QString(GetParam().name)).hasMatch(), GetParam().valid);
}

// The rejected names cover a leading digit, a character outside the allowed set, no character at
// all and a space between two valid words.
INSTANTIATE_TEST_SUITE_P(Names, GlobalVariableNameTest,
                         ::testing::Values(VariableNameCase{"a1", true}, VariableNameCase{"_x", true}, VariableNameCase{"A_b9", true},
                                           VariableNameCase{"1a", false}, VariableNameCase{"a-b", false}, VariableNameCase{"", false},
                                           VariableNameCase{"speed limit", false}));

} // namespace
