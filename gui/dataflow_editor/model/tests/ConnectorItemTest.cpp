/*
 * Checks what connectors report and allow, and what happens to their nets when they are hidden.
 * The Hiding tests flip the visible flag by three routes, directly on the core connector, through
 * a plug-in's property edit and through the controller, and compare the undo steps and the
 * remaining nets after each. The other tests cover writability in the project's modes, the display
 * roles and the choice of a type.
 */
#include "ControllerFixture.h"
#include "orvogen/model/Variable.h"
#include "orvogen/sdf/Connector.h"

namespace {

using namespace dataflow_testing;
using namespace tolvane::sdf::model;

// One output feeding two inputs: two nets end at the output.
class Hiding : public ControllerTest {
protected:
    // The blocks and the source are member initialisers, so they exist before this body adds the
    // nets. Clearing the stack lets each test count its steps from zero.
    Hiding() {
        controller->addNet(&source, &input(second, "in"));
        controller->addNet(&source, &input(third, "in"));
        stack().clear();
    }

    // Lists the ids of a macro's direct children in order, so a test can compare the whole make-up
    // of a step at once.
    static QList<int> kinds(const QUndoCommand& command) {
        QList<int> found;
        for (int child = 0; child < command.childCount(); ++child)
            found.append(command.child(child)->id());
        return found;
    }
    int nets() const { return static_cast<int>(boost::num_edges(subprogram->getSDFGraph()->getGraph())); }
    bool shown() const { return source.connector()->isVisible(); }

    std::shared_ptr<ActorItem> first = addBlock("ZEB GmbH Absolute Value");
    std::shared_ptr<ActorItem> second = addBlock("ZEB GmbH Absolute Value");
    std::shared_ptr<ActorItem> third = addBlock("ZEB GmbH Absolute Value");
    // This refers into the first block, so it has to be declared after it: members are initialised
    // in the order of their declaration.
    ConnectorItem& source = output(first, "abs");
};

// Hidden from outside the undo stack: the nets go in one step, the flag in another.
TEST_F(Hiding, AConnectorHiddenFromOutsideLosesItsNetsInOneStep) {
    source.connector()->setProperty(orvogen::model::Variable::visibleProperty,
                                    zeb::core::variant::Variant(false));
    // The count must stop the test if it is wrong, because the next lines take the commands at 0
    // and 1.
    ASSERT_EQ(stack().count(), 2);
    EXPECT_EQ(stack().text(0), QStringLiteral("remove incident edges"));
    // The pair 28, 34 appears twice, as there are two nets, between the opening 0 and the closing
    // 1.
    EXPECT_EQ(kinds(*stack().command(0)), (QList<int>{0, 28, 34, 28, 34, 1}));
    EXPECT_EQ(stack().command(1)->id(), 31);
    EXPECT_EQ(nets(), 0);
    EXPECT_EQ(source.data(LineCount).toInt(), 0);

    // Undo runs backwards: the first one brings back only the flag, the second the nets. Redo
    // takes both steps again in the first order.
    stack().undo();
    EXPECT_TRUE(shown());
    stack().undo();
    EXPECT_EQ(nets(), 2);
    stack().redo();
    stack().redo();
    EXPECT_FALSE(shown());
    EXPECT_EQ(nets(), 0);
    EXPECT_EQ(stack().count(), 2) << "replaying the steps makes no new ones";
}

// A plug-in hides the connector through an undo command: the nets go in the
// same step, and neither undo nor redo adds a step.
TEST_F(Hiding, AConnectorAPluginHidesLosesItsNetsInTheSameStep) {
    EXPECT_TRUE(first->setOutputProperty("abs", "visible", zeb::core::variant::Variant(false)));
    ASSERT_EQ(stack().count(), 1);
    // The same list as for hiding from outside, with the property command, 32, placed before the
    // closing 1: the nets go first, then the flag, and all of it is one step.
    EXPECT_EQ(kinds(*stack().command(0)), (QList<int>{0, 28, 34, 28, 34, 32, 1}));
    EXPECT_FALSE(shown());
    EXPECT_EQ(nets(), 0);

    stack().undo();
    EXPECT_TRUE(shown());
    EXPECT_EQ(nets(), 2);
    EXPECT_EQ(stack().count(), 1);
    // The count alone would not show that the step was undone, since it stays on the stack for
    // redo; the index moves from 1 to 0.
    EXPECT_EQ(stack().index(), 0);
    stack().redo();
    EXPECT_FALSE(shown());
    EXPECT_EQ(nets(), 0);
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().index(), 1);
}

TEST_F(Hiding, ShowingAConnectorIsOneStepOfItsOwn) {
    source.connector()->setProperty(orvogen::model::Variable::visibleProperty,
                                    zeb::core::variant::Variant(false));
    // Hiding leaves steps of its own, which are dropped so that only the showing is counted.
    stack().clear();
    source.connector()->setProperty(orvogen::model::Variable::visibleProperty,
                                    zeb::core::variant::Variant(true));
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().command(0)->id(), 31);
    stack().undo();
    EXPECT_FALSE(shown());
    stack().redo();
    EXPECT_TRUE(shown());
    EXPECT_EQ(stack().count(), 1);
}

TEST_F(Hiding, TheEditorsOwnSettingOfTheFlagIsNoEditFromOutside) {
    // Set through the controller, the flag changes without any step, and the nets stay although
    // the connector is hidden.
    controller->setData(source.index(), false, Displayed);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(source.data(Displayed).toBool());
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(nets(), 2);
}

using Connectors = ControllerTest;

TEST_F(Connectors, WhoMaySetAValue) {
    const auto hold = addBlock("ZEB GmbH Hold Element");
    const auto next = addBlock("ZEB GmbH Hold Element");
    ConnectorItem& in = input(hold, "input");
    EXPECT_TRUE(in.isWritable());
    EXPECT_FALSE(output(hold, "output").isWritable());
    controller->addNet(&output(hold, "output"), &input(next, "input"));
    // Only the mode changes between the checks: a connected input is closed to edits during a run
    // and open again in editing mode. setValue() ignores edits while isWritable() is false.
    project.setMode(tolvane::project::Project::SimulationMode);
    EXPECT_TRUE(in.isWritable()) << "an unconnected input during a run";
    EXPECT_FALSE(input(next, "input").isWritable()) << "a connected one";
    project.setMode(tolvane::project::Project::EditingMode);
    EXPECT_TRUE(input(next, "input").isWritable());
}

TEST_F(Connectors, DisplayRolesComeFromTheDeclaration) {
    const auto sine = addBlock("ZEB GmbH Sine");
    ConnectorItem& angle = input(sine, "angle");
    EXPECT_EQ(angle.data(Name).toString(), QStringLiteral("angle"));
    // Inputs report 0 as their direction, outputs 1.
    EXPECT_EQ(angle.data(Direction).toInt(), 0);
    EXPECT_EQ(output(sine, "sine").data(Direction).toInt(), 1);
    EXPECT_EQ(angle.data(TypeName).toString(), QStringLiteral("double"));
    EXPECT_TRUE(angle.data(Displayed).toBool());
    EXPECT_FALSE(angle.data(ToolTip).toString().isEmpty());
    EXPECT_EQ(angle.data(ValueText).toString(), QStringLiteral("0"));
    controller->setShowToolTips(true);
    // While tooltips are shown, ValueText gives the tooltip's text in place of the value, which
    // was "0" just before.
    EXPECT_EQ(angle.data(ValueText).toString(), angle.data(ToolTip).toString());
    // An input may be joined to an output of its own block, but not to itself.
    EXPECT_TRUE(controller->isConnectable(angle.index(), output(sine, "sine").index()));
    EXPECT_FALSE(controller->isConnectable(angle.index(), angle.index()));
}

TEST_F(Connectors, ATemplateVariableChoosesAmongItsTypes) {
    const auto hold = addBlock("ZEB GmbH Hold Element");
    ConnectorItem& in = input(hold, "input");
    const QStringList types = in.data(AvailableTypes).toStringList();
    EXPECT_TRUE(types.contains(QStringLiteral("int16")));
    EXPECT_TRUE(in.data(TypeSelectable).toBool());
    controller->setData(in.index(), QStringLiteral("int16"), TypeName);
    EXPECT_EQ(in.data(TypeName).toString(), QStringLiteral("int16"));
    // Input and output share a type template, so choosing a type on one changes both.
    EXPECT_EQ(output(hold, "output").data(TypeName).toString(), QStringLiteral("int16")) << "one template";
    // chooseType() finds no type of this name and returns before it touches the template, so int16
    // stays.
    controller->setData(in.index(), QStringLiteral("no such type"), TypeName);
    EXPECT_EQ(in.data(TypeName).toString(), QStringLiteral("int16"));
}

} // namespace
