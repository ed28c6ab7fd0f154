#include "CommandsFixture.h"
#include "orvogen/model/Variable.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "testing/CapturedLog.h"
#include "tolvane/sdf/model/TextItem.h"
#include "tolvane/sdf/model/actions/AddActor.h"
#include "tolvane/sdf/model/actions/AddDelay.h"
#include "tolvane/sdf/model/actions/AddNet.h"
#include "tolvane/sdf/model/actions/AddText.h"
#include "tolvane/sdf/model/actions/Move.h"
#include "tolvane/sdf/model/actions/RemoveActor.h"
#include "tolvane/sdf/model/actions/RemoveDelay.h"
#include "tolvane/sdf/model/actions/RemoveNet.h"
#include "tolvane/sdf/model/actions/RemoveText.h"
#include "tolvane/sdf/model/actions/Resize.h"
#include "tolvane/sdf/model/actions/SetProperty.h"
#include "zeb_qt_testing/Application.h"

#include <functional>

namespace {

using namespace dataflow_testing;
using namespace tolvane::sdf::model;
using namespace tolvane::sdf::model::actions;

class Commands;

// One command: what is set up before it, how it is made, and its kind and text.
struct CommandCase {
    const char* name;
    std::function<void(Commands&)> prepare;
    std::function<QUndoCommand*(Commands&)> make;
    int kind;
    const char* text;
};

// A text at (30, 42) and a net from the first absolute value to the second;
// the first block's input is free.
class Commands : public CommandTest {
public:
    Commands() { stack().clear(); }

    // For the table's cases.
    using CommandTest::addBlock;
    using CommandTest::controller;
    using CommandTest::gate;
    using CommandTest::second;
    using CommandTest::shared;
    using CommandTest::subprogram;

    std::shared_ptr<TextItem> note = controller->createTextItem(QPointF(30, 42), QStringLiteral("note"));
    std::shared_ptr<NetItem> net = controller->addNet(&output(first, "abs"), &input(second, "in"));
    ConnectorItem& firstIn = input(first, "in");
    ConnectorItem& secondOut = output(second, "abs");
};

// The second block's output back into the first block's input, closing a cycle.
std::shared_ptr<NetItem> closeCycle(Commands& t) {
    return t.controller->addNet(&t.secondOut, &t.firstIn);
}

const CommandCase commandCases[] = {
    {"AddActor", nullptr,
     [](Commands& t) -> QUndoCommand* {
         return new AddActor(t.controller.get(), t.addBlock("ZEB GmbH Sine"));
     },
     21, "Add unit \"ZEB GmbH Sine (1)\" to \"Main\"."},
    {"AddNet", nullptr,
     [](Commands& t) -> QUndoCommand* {
         return new AddNet(t.controller.get(), t.shared(t.firstIn), t.shared(t.secondOut));
     },
     22, "Add net between \"abs\" and \"in\" in \"Main\"."},
    {"AddNetWithRates", nullptr,
     [](Commands& t) -> QUndoCommand* {
         return new AddNet(t.controller.get(), t.shared(t.secondOut), t.shared(t.firstIn), 3, 2, 1);
     },
     22, "Add net between \"abs\" and \"in\" in \"Main\"."},
    {"AddText", nullptr,
     [](Commands& t) -> QUndoCommand* { return new AddText(t.controller.get(), "hello", QPointF(60, 66)); },
     23, "Add text \"hello\" to \"Main\"."},
    {"Move", nullptr,
     [](Commands& t) -> QUndoCommand* {
         return new Move(t.controller.get(), t.second, QPointF(31.5, -17), false);
     },
     25, "Move \"ZEB GmbH Absolute Value (2)\" to (31.5, -17) in \"Main\"."},
    {"Resize", nullptr,
     [](Commands& t) -> QUndoCommand* {
         return new Resize(t.controller.get(), t.second, QSize(60, 42), QPointF(126, 6));
     },
     26, "Resize \"ZEB GmbH Absolute Value (2)\" to (60, 42) in \"Main\"."},
    {"RemoveActor", nullptr,
     [](Commands& t) -> QUndoCommand* { return new RemoveActor(t.controller.get(), t.gate); }, 27,
     "Remove \"ZEB GmbH Conjunction (1)\" from \"Main\"."},
    {"RemoveNet", nullptr,
     [](Commands& t) -> QUndoCommand* { return new RemoveNet(t.controller.get(), t.net); }, 28,
     "Remove net from \"Main\"."},
    {"RemoveText", nullptr,
     [](Commands& t) -> QUndoCommand* { return new RemoveText(t.controller.get(), t.note); }, 29,
     "Remove text \"note\" from \"Main\"."},
    {"SetProperty", nullptr,
     [](Commands& t) -> QUndoCommand* {
         return new SetProperty(
             t.controller.get(), std::static_pointer_cast<VariableItem>(t.firstIn.getPtr()),
             orvogen::model::Variable::visibleProperty, zeb::core::variant::Variant(false));
     },
     32, "Set property \"visible\" of \"in\" to \"false\" in \"Main\"."},
    {"AddDelay", [](Commands& t) { closeCycle(t); },
     [](Commands& t) -> QUndoCommand* {
         return new AddDelay(t.controller.get(), t.shared(t.firstIn), t.shared(t.secondOut));
     },
     33, "Add delay between \"abs\" and \"in\" in \"Main\"."},
    {"RemoveDelay",
     [](Commands& t) {
         t.controller->removeNet(t.net);
         const auto graph = t.subprogram->getSDFGraph();
         graph->setDelay(graph->getEdge(closeCycle(t)->edgeOf(&t.firstIn)), 1);
     },
     [](Commands& t) -> QUndoCommand* { return new RemoveDelay(t.controller.get()); }, 34,
     "Remove delay from \"Main\"."},
};

class EveryCommand : public Commands, public ::testing::WithParamInterface<CommandCase> {};

// Undo gives back the state from before, redo the very state of the first
// redo: the same items under the same indexes, the same edges and numbers.
TEST_P(EveryCommand, UndoAndRedoRestoreTheSameObjects) {
    const CommandCase& command = GetParam();
    if (command.prepare)
        command.prepare(*this);
    const QStringList before = describeState(*controller);
    controller->push(command.make(*this));
    const QStringList after = describeState(*controller);
    ASSERT_NE(after, before);
    EXPECT_EQ(stack().command(0)->id(), command.kind);
    EXPECT_EQ(stack().text(0), QString::fromUtf8(command.text));
    for (int round = 0; round < 2; ++round) {
        stack().undo();
        EXPECT_EQ(describeState(*controller), before);
        stack().redo();
        EXPECT_EQ(describeState(*controller), after);
    }
}

INSTANTIATE_TEST_SUITE_P(Dataflow, EveryCommand, ::testing::ValuesIn(commandCases),
                         [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST_F(Commands, ANetIsTheSameWhicheverEndComesFirst) {
    AddNet outputFirst(controller.get(), shared(secondOut), shared(firstIn));
    AddNet inputFirst(controller.get(), shared(firstIn), shared(secondOut));
    EXPECT_EQ(outputFirst.text(), inputFirst.text());
    controller->push(new AddNet(controller.get(), shared(firstIn), shared(secondOut)));
    const auto added = static_cast<const AddNet*>(stack().command(0))->net();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->source(), &secondOut);
    EXPECT_EQ(added->targetConnectors(), QList<ConnectorItem*>{&firstIn});
}

TEST_F(Commands, TextsAreInTheUsersLanguage) {
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    const AddNet command(controller.get(), shared(firstIn), shared(secondOut));
    const Move move(controller.get(), second, QPointF(0.25, 1e7), false);
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    EXPECT_EQ(command.text(), QStringLiteral("Verbindung zwischen „abs“ und „in“ in „Main“ hinzufügen."));
    EXPECT_EQ(move.text(),
              QStringLiteral("„ZEB GmbH Absolute Value (2)“ in „Main“ nach (0.25, 1e+07) verschieben."));
}

TEST_F(Commands, APastedNetKeepsItsNumbersThroughUndoAndRedo) {
    controller->push(new AddNet(controller.get(), shared(secondOut), shared(firstIn), 3, 2, 1));
    stack().undo();
    stack().redo();
    const auto added = static_cast<const AddNet*>(stack().command(0))->net();
    const auto graph = subprogram->getSDFGraph();
    const auto edge = graph->getEdge(added->edgeOf(&firstIn));
    EXPECT_EQ(graph->getProduction(edge), 3u);
    EXPECT_EQ(graph->getConsumption(edge), 2u);
    EXPECT_EQ(graph->getDelay(edge), 1u);
}

// A delay that only a removed cycle needed goes in the same step as the net.
TEST_F(Commands, RemovingTheNetThatClosedACycleTakesItsDelayAway) {
    const auto back = closeCycle(*this);
    controller->push(new AddDelay(controller.get(), shared(secondOut), shared(firstIn)));
    const auto graph = subprogram->getSDFGraph();
    const auto backEdge = [&] { return graph->getEdge(back->edgeOf(&firstIn)); };
    ASSERT_EQ(graph->getDelay(backEdge()), 1u);

    controller->beginMacro("remove");
    controller->push(new RemoveNet(controller.get(), net));
    controller->push(new RemoveDelay(controller.get()));
    controller->endMacro(true);
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(graph->getDelay(backEdge()), 0u);
    stack().undo();
    EXPECT_EQ(graph->getDelay(backEdge()), 1u);
    EXPECT_TRUE(controller->modelItem(net->index()));
}

TEST_F(Commands, ADelayWithoutAnEdgeChangesNothing) {
    const QStringList before = describeState(*controller);
    controller->push(new AddDelay(controller.get(), shared(firstIn), shared(secondOut)));
    stack().undo();
    stack().redo();
    EXPECT_EQ(describeState(*controller), before);
}

// Dragging in steps: the later moves join the first, one undo goes back.
TEST_F(Commands, MovesPushedToMergeAreOneStep) {
    const QPointF start = second->data(Position).toPointF();
    controller->push(new Move(controller.get(), second, QPointF(200, 100), false));
    controller->push(new Move(controller.get(), second, QPointF(301, 205), true));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(second->data(Position).toPointF(), QPointF(300, 204));
    stack().undo();
    EXPECT_EQ(second->data(Position).toPointF(), start);
    stack().redo();
    EXPECT_EQ(second->data(Position).toPointF(), QPointF(300, 204));
}

TEST_F(Commands, MovesAndResizesPushedWithoutTheFlagStaySteps) {
    controller->push(new Move(controller.get(), second, QPointF(200, 100), false));
    controller->push(new Move(controller.get(), second, QPointF(300, 200), false));
    controller->push(new Resize(controller.get(), second, QSize(60, 60), QPointF(6, 6)));
    controller->push(new Resize(controller.get(), second, QSize(72, 72), QPointF(6, 6)));
    EXPECT_EQ(stack().count(), 4);
}

TEST_F(Commands, SetPropertyUndoRestoresWhatTheVariableReportedBeforeTheLatestRedo) {
    const auto variable = std::static_pointer_cast<VariableItem>(firstIn.getPtr());
    const std::string visible = orvogen::model::Variable::visibleProperty;
    controller->push(
        new SetProperty(controller.get(), variable, visible, zeb::core::variant::Variant(false)));
    stack().undo();
    // Changed behind the command's back between undo and redo.
    firstIn.connector()->setProperty(visible, zeb::core::variant::Variant(true));
    stack().redo();
    EXPECT_FALSE(variable->property(visible).toBool());
    stack().undo();
    EXPECT_TRUE(variable->property(visible).toBool());
}

// Float into bool needs a cast: the subprogram's type-cast variant on the
// generic device is put on the input's row, left of it. The variant is named
// "Type Cast" or, as the installed generic device names it, after its type.
class TypeCast : public CommandTest, public ::testing::WithParamInterface<const char*> {
protected:
    TypeCast() {
        variantOf("ZEB GmbH Type Cast")->setName(util::XmlString(GetParam()));
        controller->setData(source.index(), QPointF(-60, 0), Position);
        controller->setData(target.index(), QPointF(240, 72), Position);
        stack().clear();
    }

    ConnectorItem& source = output(first, "abs");
    ConnectorItem& target = input(gate, "op1");
};

TEST_P(TypeCast, AConnectionTheCoreRefusesGoesThroughATypeCastBlock) {
    const QStringList before = describeState(*controller);
    controller->push(new AddNet(controller.get(), shared(source), shared(target)));
    const QStringList after = describeState(*controller);

    const auto blocks = controller->actorItems();
    ASSERT_EQ(blocks.size(), 4);
    const auto cast = blocks.last();
    EXPECT_EQ(cast->actor()->getTypeId(), typeId("ZEB GmbH Type Cast"));
    EXPECT_EQ(cast->data(Position).toPointF(), QPointF(108, 72)) << "133 left of the input, on the grid";
    const auto graph = subprogram->getSDFGraph();
    EXPECT_EQ(boost::num_edges(graph->getGraph()), 2u);
    const auto added = static_cast<const AddNet*>(stack().command(0))->net();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->source(), &connector(cast->outputIndex("destination")));
    EXPECT_EQ(added->targetConnectors(), QList<ConnectorItem*>{&target});
    EXPECT_EQ(connector(cast->inputIndex("source")).data(LineCount).toInt(), 1);

    stack().undo();
    EXPECT_EQ(describeState(*controller), before);
    stack().redo();
    EXPECT_EQ(describeState(*controller), after);
}

INSTANTIATE_TEST_SUITE_P(VariantNames, TypeCast, ::testing::Values("Type Cast", "ZEB GmbH Type Cast"));

// Where the cast goes, by where the source's output lies: far to the left
// of the input, 133 left of the input (room for the value boxes of the
// cast's output and the input); nearer, halfway between the two; right of
// the input, again 133 left of it. Always on the input's row, on the grid.
TEST_F(Commands, ATypeCastStandsClearOfTheInputAndOfANearSource) {
    const struct {
        QPointF source;
        QPointF expected;
    } cases[] = {{QPointF(-200, 30), QPointF(108, 72)},
                 {QPointF(60, 30), QPointF(150, 72)},
                 {QPointF(300, 30), QPointF(108, 72)}};
    for (const auto& c : cases) {
        controller->setData(output(first, "abs").index(), c.source, Position);
        controller->setData(input(gate, "op1").index(), QPointF(240, 72), Position);
        controller->push(new AddNet(controller.get(), shared(output(first, "abs")), shared(input(gate, "op1"))));
        const auto cast = controller->actorItems().last();
        ASSERT_EQ(cast->actor()->getTypeId(), typeId("ZEB GmbH Type Cast"));
        EXPECT_EQ(cast->data(Position).toPointF(), c.expected) << c.source.x();
        stack().undo();
    }
}

// Without such a variant the core could make no block: nothing is added,
// and the user is told why.
TEST_F(Commands, WithoutATypeCastVariantARefusedConnectionAddsNothingAndSaysWhy) {
    variantOf("ZEB GmbH Type Cast")->setName(util::XmlString("Another Cast"));
    testing_support::CapturedLog log;
    const QStringList before = describeState(*controller);
    controller->push(new AddNet(controller.get(), shared(output(first, "abs")), shared(input(gate, "op1"))));
    EXPECT_EQ(describeState(*controller), before);
    ASSERT_EQ(log.complaints().size(), 1u);
    EXPECT_NE(log.complaints().front().find("has no type cast block"), std::string::npos);
    stack().undo();
    stack().redo();
    EXPECT_EQ(describeState(*controller), before);
}

} // namespace
