#include "orvogen/model/GlobalVariable.h"

#include "ProjectFixture.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/SDFGraph.h"
#include "tolvane/project/GlobalVariable.h"
#include "zeb_qt_testing/ModalDialogs.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tolvane::project::GlobalVariablePtr;
using tolvane::project::Project;
using zeb::core::variant::Variant;

class GuiGlobalVariable : public project_testing::ProjectTest {
protected:
    GlobalVariablePtr add(const char* name, const char* type) {
        m_core->addGlobalVariable(name,
                                  orvogen::model::TypeRegistry::singleton().getType(util::XmlString(type)));
        return m_project.getGlobalVariable(QString::fromLatin1(name));
    }
};

struct ValueTextCase {
    const char* type;
    Variant stored;
    const char* text;
};

class GlobalVariableValueText : public GuiGlobalVariable,
                                public ::testing::WithParamInterface<ValueTextCase> {};

// The value shows in the variable's own type, whatever was stored.
TEST_P(GlobalVariableValueText, ShowsTheValueInTheVariablesType) {
    const GlobalVariablePtr variable = add("v", GetParam().type);
    ASSERT_TRUE(variable);
    variable->orvogenVariable()->write(GetParam().stored);
    EXPECT_EQ(variable->valueText(), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Types, GlobalVariableValueText,
                         ::testing::Values(ValueTextCase{"int16", Variant::fromInt16(-5), "-5"},
                                           ValueTextCase{"int16", Variant::fromDouble(7.0), "7"},
                                           ValueTextCase{"double", Variant::fromDouble(2.5), "2.5"},
                                           ValueTextCase{"bool", Variant(true), "true"},
                                           ValueTextCase{"string", Variant("Gr\u00fc\u00dfe"),
                                                         "Gr\u00fc\u00dfe"}));

TEST_F(GuiGlobalVariable, AVariableWithoutAValueShowsANullText) {
    const GlobalVariablePtr variable = add("v", "int16");
    variable->orvogenVariable()->write(Variant());
    EXPECT_TRUE(variable->valueText().isNull());
}

// While a simulation runs the variable takes no edits; its live value comes
// from the run, and without one there is none.
TEST_F(GuiGlobalVariable, TakesEditsOnlyWhileEditing) {
    const GlobalVariablePtr variable = add("v", "int16");
    variable->setValue(Variant::fromInt16(3));
    EXPECT_EQ(variable->value().toInt(), 3);
    m_project.setMode(Project::SimulationMode);
    EXPECT_FALSE(variable->isWritable());
    variable->setValue(Variant::fromInt16(4));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_TRUE(variable->value().isEmpty());
    variable->rename("w");
    EXPECT_EQ(variable->name(), "w");
}

TEST_F(GuiGlobalVariable, OnlyTheDebugPropertyBelongsToTheModel) {
    const GlobalVariablePtr variable = add("v", "int16");
    EXPECT_TRUE(variable->isModelProperty("debug"));
    EXPECT_FALSE(variable->isModelProperty("visible"));
}

TEST_F(GuiGlobalVariable, TheProjectRelaysItsVariablesChanges) {
    QSignalSpy added(&m_project, &Project::variableAdded);
    QSignalSpy renamed(&m_project, &Project::variableNameChanged);
    QSignalSpy valued(&m_project, &Project::variableValueChanged);
    QSignalSpy removed(&m_project, &Project::variableRemoved);
    const GlobalVariablePtr variable = add("v", "int16");
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).value<GlobalVariablePtr>(), variable);
    variable->orvogenVariable()->setVarName("w");
    variable->orvogenVariable()->write(Variant::fromInt16(9));
    m_core->removeGlobalVariable(variable->orvogenVariable());
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed.at(0).at(0).value<GlobalVariablePtr>(), variable);
    ASSERT_EQ(valued.count(), 1);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).value<GlobalVariablePtr>(), variable);
    EXPECT_TRUE(m_project.globalVariables().isEmpty());
}

TEST_F(GuiGlobalVariable, NamesAreLookedUpExactly) {
    add("level", "int16");
    add("Level", "int16");
    EXPECT_EQ(m_project.getGlobalVariable("Level")->name(), "Level");
    EXPECT_FALSE(m_project.getGlobalVariable("LEVEL"));
    EXPECT_EQ(m_project.globalVariableNames().size(), 2);
}

// The library pane's actions: the variable travels in the action's data,
// which the slot clears before it acts; the name comes from the rename
// dialog, typed as a user would, and Ok pressed when it takes the name.
class GlobalVariableActions : public GuiGlobalVariable {
protected:
    GlobalVariableActions() {
        m_dialogs.setAnswer([this](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                m_errors.push_back(box->text());
                box->accept();
                return;
            }
            QTest::keyClicks(dialog.findChild<QLineEdit*>(), m_answer);
            const bool taken = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
            m_prompts.push_back({dialog.windowTitle(), taken});
            zeb_qt_testing::clickButton(dialog, taken ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        });
    }

    void trigger(QAction* action, const GlobalVariablePtr& variable) {
        action->setData(QVariant::fromValue(variable));
        action->trigger();
        EXPECT_FALSE(action->data().value<GlobalVariablePtr>());
    }

    QString m_answer;
    // Each name dialog's title and whether its Ok took the name typed.
    std::vector<std::pair<QString, bool>> m_prompts;
    std::vector<QString> m_errors;
    zeb_qt_testing::ModalDialogs m_dialogs;
};

TEST_F(GlobalVariableActions, AddingAsksForANameAndAddsAnInt16) {
    m_answer = "speed";
    m_project.addGlobalVariableAction()->trigger();
    ASSERT_EQ(m_prompts.size(), 1u);
    EXPECT_EQ(m_prompts[0], std::make_pair(QString("Add variable"), true));
    ASSERT_TRUE(m_project.getGlobalVariable("speed"));
    EXPECT_EQ(m_project.getGlobalVariable("speed")->typeName(), "int16");
    EXPECT_EQ(stack().count(), 1);

    // A taken name, no name and a name that is no C name are not taken.
    for (const char* refused : {"speed", "", "2fast"}) {
        m_answer = refused;
        m_project.addGlobalVariableAction()->trigger();
        EXPECT_FALSE(m_prompts.back().second) << refused;
    }
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(m_dialogs.shown().size(), 4);
}

TEST_F(GlobalVariableActions, RenamingToATakenNameDoesNothing) {
    const GlobalVariablePtr speed = add("speed", "int16");
    add("torque", "int16");
    m_answer = "torque";
    trigger(m_project.renameGlobalVariableAction(), speed);
    EXPECT_EQ(m_prompts.at(0), std::make_pair(QString("Rename variable"), false));
    EXPECT_EQ(stack().count(), 0);
    m_answer = "velocity";
    trigger(m_project.renameGlobalVariableAction(), speed);
    EXPECT_EQ(m_prompts.at(1), std::make_pair(QString("Rename variable"), true));
    EXPECT_EQ(speed->name(), "velocity");
}

TEST_F(GlobalVariableActions, WithoutAVariableInTheDataNothingHappens) {
    m_answer = "x";
    m_project.renameGlobalVariableAction()->trigger();
    m_project.removeGlobalVariableAction()->trigger();
    EXPECT_TRUE(m_prompts.empty());
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(GlobalVariableActions, RemovingAnUnusedVariableIsOneStep) {
    const GlobalVariablePtr speed = add("speed", "int16");
    trigger(m_project.removeGlobalVariableAction(), speed);
    EXPECT_FALSE(m_project.getGlobalVariable("speed"));
    EXPECT_TRUE(m_errors.empty());
    stack().undo();
    EXPECT_EQ(m_project.getGlobalVariable("speed")->orvogenVariable(), speed->orvogenVariable());
}

TEST_F(GlobalVariableActions, RemovingAVariableABlockReadsIsRefusedWithAMessage) {
    const GlobalVariablePtr x = add("x", "int16");
    const auto program = newSubprogram("Main");
    m_core->addSDFModel(program);
    const auto variant =
        m_core->actorVariantRegistry()->getAVD(program,
                                               orvogen::sdf::ActorTypeRegistry::singleton().getId(
                                                   util::XmlString("ZEB GmbH Global Variable Reader")),
                                               util::XmlString("x reader"), m_core->variableDevice().get());
    ASSERT_TRUE(variant);
    ASSERT_TRUE(program->getSDFGraph()->addVertex(variant->getActorTypeId(), "x",
                                                  m_core->variableDevice().get(), variant->getId()));
    trigger(m_project.removeGlobalVariableAction(), x);
    EXPECT_EQ(m_errors, std::vector<QString>{"Variable can not be removed because it is used in at least one "
                                             "subprogram."});
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(m_project.getGlobalVariable("x"), x);
}

} // namespace
