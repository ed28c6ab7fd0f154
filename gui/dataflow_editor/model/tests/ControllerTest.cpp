/*
 * Drives a dataflow controller through its calls and checks three things: what data() reports for
 * an index and role, which changes are announced, and what reaches the undo stack and the core
 * subprogram. Both suite names are aliases of one fixture, which supplies the controller,
 * subprogram, project and stack. A Heard collects announcements as "label:role number" from its
 * construction on, and take() returns and empties the list, so tests call it once to discard
 * set-up noise before the step they measure. The second half covers the preview block, which lives
 * outside the undo stack until it is dropped.
 */
#include "ControllerFixture.h"
#include "tolvane/sdf/model/TextItem.h"
#include "tolvane/sdf/model/actions/SetData.h"

#include <QSignalSpy>
#include <algorithm>

namespace {

using namespace dataflow_testing;
using namespace tolvane::sdf::model;

using Controller = ControllerTest;

TEST_F(Controller, ANewControllerHoldsItsRootAndThreeGroups) {
    // A default ModelIndex addresses the controller itself. The list counts the root along with
    // its groups, hence four entries for three groups.
    const auto indexes = controller->data(ModelIndex(), ItemIndices).value<ModelIndexList>();
    ASSERT_EQ(indexes.size(), 4);
    QList<int> types;
    for (const ModelIndex& index : indexes)
        types.append(controller->data(index, Type).toInt());
    // The test fixes which types exist, not the order they are listed in. The expected list
    // therefore has to stand in ascending order of the enum values.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (QList<int>{BlockGroup, NetGroup, RootItem, TextGroup}));
    EXPECT_EQ(controller->data(ModelIndex(), Name).toString(), QStringLiteral("Main"));
    // The rounding cases further down depend on this spacing of 6.
    EXPECT_EQ(controller->data(indexes.first(), GridSize).toDouble(), 6.0);
    EXPECT_EQ(controller->macroDepth(), 0);
}

TEST_F(Controller, IndexesAreUniqueAcrossControllersAndAnItemKeepsItsOwn) {
    // Both controllers belong to the same project, so an index can serve as a key across them
    // without naming its controller.
    const auto other =
        Model::create(orvogen::sdf::Model::create(m_core.get(), util::XmlString("Other")), project);
    auto first = controller->data(ModelIndex(), ItemIndices).value<ModelIndexList>();
    const auto second = other->data(ModelIndex(), ItemIndices).value<ModelIndexList>();
    for (const ModelIndex& index : second)
        EXPECT_FALSE(first.contains(index));

    // The shared pointer keeps the item alive while it is out of the tree. That is what lets it
    // return under the same index, as an undo step needs.
    const auto text = controller->createTextItem(QPointF(), QStringLiteral("note"));
    const ModelIndex index = text->index();
    controller->removeTextItem(text);
    EXPECT_FALSE(controller->modelItem(index));
    controller->insertTextItem(text);
    EXPECT_EQ(controller->modelItem(index), text);
    EXPECT_EQ(text->index(), index);
}

TEST_F(Controller, EveryChangeIsRepeatedForListenersOfSeveralControllers) {
    QSignalSpy repeated(controller.get(), &Model::modelChanged);
    // A fresh index that belongs to no item. setData stores nothing for it, as the last check
    // shows, but still sends the signal.
    const ModelIndex nowhere = ModelIndex::next();
    controller->setData(nowhere, QVariant(1), Position);
    ASSERT_EQ(repeated.count(), 1);
    // The signal carries the controller first, then index and role, so one slot connected to
    // several controllers can tell them apart.
    EXPECT_EQ(repeated[0][0].value<Model*>(), controller.get());
    EXPECT_EQ(repeated[0][1].value<ModelIndex>(), nowhere) << "an index without an item is announced too";
    EXPECT_EQ(repeated[0][2].value<DataRole>(), Position);
    EXPECT_FALSE(controller->data(nowhere, Position).isValid());
}

// Positions on the grid of 6: the nearer line, half way away from zero.
TEST_F(Controller, TextsLieOnTheGrid) {
    struct Case {
        QPointF given;
        QPointF stored;
    };
    // With a spacing of 6, 10 is 1.67 steps and goes to 12, while 8 is 1.33 steps and goes to 6.
    // The ties are -9, at -1.5 steps, which goes to -12, and 3, at 0.5 steps, which goes to 6.
    for (const Case& c : {Case{{10, 10}, {12, 12}}, Case{{8, 8}, {6, 6}}, Case{{-9, 3}, {-12, 6}}}) {
        const auto text = controller->createTextItem(c.given, QStringLiteral("t"));
        EXPECT_EQ(text->data(Position).toPointF(), c.stored) << c.given.x();
        // The unrounded point is sent again because creation and setData are separate ways in, and
        // both have to round.
        controller->setData(text->index(), c.given, Position);
        EXPECT_EQ(text->data(Position).toPointF(), c.stored);
    }
}

TEST_F(Controller, RenamingTheSubprogramIsAnnouncedOnTheRootIndex) {
    Heard heard(*controller);
    // The name is changed on the core object, not through the controller, so the announcement
    // proves that the controller listens to its subprogram.
    subprogram->setName(util::XmlString("Conveyor"));
    EXPECT_EQ(heard.take(), QStringList{"root:4"});
    EXPECT_EQ(controller->data(ModelIndex(), Name).toString(), QStringLiteral("Conveyor"));
}

// A block renamed in the core is announced on its item while the item is in
// the tree, and not while an undo step holds it removed.
TEST_F(Controller, ABlockRenamedInTheCoreIsAnnouncedOnItsItem) {
    // Two blocks of one type, so the labels show that a rename reaches the right item and not its
    // twin.
    const auto first = addBlock("ZEB GmbH Absolute Value");
    const auto second = addBlock("ZEB GmbH Absolute Value");
    Heard heard(*controller);
    heard.name(first->index(), "first");
    heard.name(second->index(), "second");
    second->actor()->setName(util::XmlString("Pump"));
    EXPECT_EQ(heard.take(), QStringList{"second:4"});
    EXPECT_EQ(second->data(Name).toString(), QStringLiteral("Pump"));

    controller->removeActorItem(second);
    // Drops what the removal itself announced. Otherwise it would mix with the renames that
    // follow.
    heard.take();
    // Both actors are renamed but only the first may be heard. The removed item still holds its
    // actor, so this rename really happens in the core.
    second->actor()->setName(util::XmlString("Valve"));
    first->actor()->setName(util::XmlString("Tank"));
    EXPECT_EQ(heard.take(), QStringList{"first:4"});
    // Putting the item back has to resume the listening that the removal ended; the next rename
    // checks that.
    controller->insertActorItem(second);
    heard.take();
    second->actor()->setName(util::XmlString("Pump"));
    EXPECT_EQ(heard.take(), QStringList{"second:4"});
}

// The scene routes when the outermost macro ends, told by EditFinished.
TEST_F(Controller, OnlyTheOutermostMacroEndsAnEdit) {
    Heard heard(*controller);
    controller->beginMacro(QStringLiteral("outer"));
    controller->beginMacro(QStringLiteral("inner"));
    EXPECT_EQ(controller->macroDepth(), 2);
    // A macro also holds an update of the subprogram open, and it closes only when the depth is
    // back at 0.
    EXPECT_TRUE(subprogram->updatePending()) << "the subprogram's update stays open";
    controller->endMacro(true);
    EXPECT_EQ(controller->macroDepth(), 1);
    // Going from depth 2 to 1 must stay silent, or the scene would route in the middle of an edit.
    EXPECT_TRUE(heard.take().isEmpty());
    controller->endMacro(true);
    EXPECT_EQ(controller->macroDepth(), 0);
    EXPECT_EQ(heard.take(), QStringList{"root:24"});
    EXPECT_FALSE(subprogram->updatePending());
    // The inner macro leaves no entry of its own on the stack; the single step carries the outer
    // text.
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("outer"));
}

TEST_F(Controller, SetDataRestoresWhatTheItemReportedBeforeItsFirstRedo) {
    const auto text = controller->createTextItem(QPointF(12, 12), QStringLiteral("before"));
    // Pushing runs the first redo at once, and there the command reads "before" as its old value.
    // It is command 0 because createTextItem puts nothing on the stack.
    controller->push(new tolvane::sdf::model::actions::SetData(controller.get(), text,
                                                               QStringLiteral("after"), Text, "Edit"));
    EXPECT_EQ(stack().command(0)->id(), 31);
    EXPECT_EQ(stack().text(0), QStringLiteral("Edit"));
    EXPECT_EQ(text->data(Text).toString(), QStringLiteral("after"));
    stack().undo();
    EXPECT_EQ(text->data(Text).toString(), QStringLiteral("before"));

    // Detached, the item is not reached, yet every step is announced.
    controller->removeTextItem(text);
    Heard heard(*controller);
    heard.name(text->index(), "text");
    // The command keeps the item itself, so redo still works while it is detached: the text stays
    // "before", yet the change is announced under the item's index.
    stack().redo();
    EXPECT_EQ(text->data(Text).toString(), QStringLiteral("before"));
    EXPECT_EQ(heard.take(), QStringList{"text:11"});
}

// A dialog object name that is still null is read again at every redo.
TEST_F(Controller, AnOldValueStillNullIsReadAgainAtEveryRedo) {
    const auto block = addBlock("ZEB GmbH Sine");
    // The old value is null at the first redo, so undo writes null back. "other" is then set past
    // the stack; the second redo finds its saved value still null, reads "other" and keeps it, and
    // the last undo restores it. With a value that was not null, the first reading would stay.
    controller->push(new tolvane::sdf::model::actions::SetData(
        controller.get(), block, QStringLiteral("dock"), DialogObjectName, "Dock"));
    stack().undo();
    controller->setData(block->index(), QStringLiteral("other"), DialogObjectName);
    stack().redo();
    stack().undo();
    EXPECT_EQ(block->data(DialogObjectName).toString(), QStringLiteral("other"));
}

TEST_F(Controller, ValueDisplayModes) {
    EXPECT_TRUE(controller->showData());
    // The two displays exclude each other. Turning one off counts only while it is the current
    // one, and then leaves no display rather than returning to the other.
    controller->setShowToolTips(false);
    EXPECT_TRUE(controller->showData()) << "turning off the other mode changes nothing";
    controller->setShowToolTips(true);
    EXPECT_TRUE(controller->showToolTips());
    EXPECT_FALSE(controller->showData());
    controller->setShowToolTips(false);
    EXPECT_EQ(controller->valueDisplay(), Model::NoValues);
}

// The project makes, connects and tells the controller of a subprogram it
// gains through its undo stack, and lets go of it on undo.
TEST_F(Controller, TheProjectMakesAndConnectsTheControllersOfItsSubprograms) {
    const auto added = orvogen::sdf::Model::create(m_core.get(), util::XmlString("Pump"));
    QSignalSpy references(&project, &tolvane::project::Project::globalVariableRefsChanged);
    project.addSDFModel(added);
    // The project hands out a more general pointer, so the cast also checks that the controller
    // made is of this model's class.
    const auto made = std::dynamic_pointer_cast<Model>(project.getModelController(added));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->sdfModel(), added);

    Heard heard(*made);
    project.setMode(tolvane::project::Project::SimulationMode);
    project.setMode(tolvane::project::Project::EditingMode);
    EXPECT_TRUE(heard.take().isEmpty()) << "an empty subprogram has nothing to redraw";
    // Counted only now, because adding the subprogram may have announced references itself.
    const int before = references.count();
    // Sent by hand to test the connection alone: if the project is connected, its own signal
    // follows once.
    emit made->globalVariableRefsChanged();
    EXPECT_EQ(references.count(), before + 1);

    // The undo accounts for one more signal. The controller survives through the local pointer, so
    // the second emit does run but must no longer reach the project.
    stack().undo();
    emit made->globalVariableRefsChanged();
    EXPECT_EQ(references.count(), before + 2) << "the removal's own, none from the disconnected controller";
}

// Leaving a run redraws every connector and state variable, entering one nothing.
TEST_F(Controller, LeavingARunRedrawsEveryValue) {
    const auto hold = addBlock("ZEB GmbH Hold Element");
    Heard heard(*controller);
    // The three kinds of value a block can show: an input, an output and a state variable. Each is
    // expected exactly once, in this order.
    heard.name(hold->inputIndex("input"), "input");
    heard.name(hold->outputIndex("output"), "output");
    heard.name(hold->stateVariableIndex("value"), "value");
    project.setMode(tolvane::project::Project::SimulationMode);
    EXPECT_TRUE(heard.take().isEmpty());
    project.setMode(tolvane::project::Project::EditingMode);
    EXPECT_EQ(heard.take(), (QStringList{"input:51", "output:51", "value:51"}));
}

} // namespace

namespace {

using namespace dataflow_testing;
using namespace tolvane::sdf::model;

using TemporaryBlock = ControllerTest;

TEST_F(TemporaryBlock, AThrownAwayPreviewLeavesNothingBehind) {
    QSignalSpy done(controller.get(), &Model::temporaryActorDone);
    const int items = controller->data(ModelIndex(), ItemIndices).value<ModelIndexList>().size();
    // An empty type is refused even with a valid variant, and nothing is created.
    EXPECT_FALSE(controller->createTemporaryActor({}, variantOf("ZEB GmbH Sine")->getId(), QPointF()));
    ASSERT_TRUE(controller->createTemporaryActor(typeId("ZEB GmbH Sine"), variantOf("ZEB GmbH Sine")->getId(),
                                                 QPointF(10, 10)));
    const auto preview = std::dynamic_pointer_cast<ActorItem>(controller->actorItems().value(0));
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->data(Temporary).toBool());
    // A preview obeys the grid as well: 40 is 6.67 steps of 6 and lands on 42.
    controller->moveTemporaryActor(QPointF(40, 40));
    EXPECT_EQ(preview->data(Position).toPointF(), QPointF(42, 42));

    controller->removeTemporaryActor();
    EXPECT_EQ(controller->data(ModelIndex(), ItemIndices).value<ModelIndexList>().size(), items);
    // The preview has a real actor in the core graph, so throwing it away has to clear the graph
    // too, not just the item tree.
    EXPECT_EQ(boost::num_vertices(subprogram->getSDFGraph()->getGraph()), 0u);
    ASSERT_EQ(done.count(), 1);
    // The signal's argument tells the outcome: false for a preview thrown away, true for one that
    // was dropped.
    EXPECT_FALSE(done[0][0].toBool());
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(TemporaryBlock, ADroppedPreviewBecomesOneUndoableAddition) {
    QSignalSpy done(controller.get(), &Model::temporaryActorDone);
    ASSERT_TRUE(controller->createTemporaryActor(typeId("ZEB GmbH Sine"), variantOf("ZEB GmbH Sine")->getId(),
                                                 QPointF()));
    // Held past the commit so that the old item can be compared with the one replacing it.
    const auto preview = controller->actorItems().value(0);
    controller->commitTemporaryActor(QPointF(60, 30));
    const auto blocks = controller->actorItems();
    ASSERT_EQ(blocks.size(), 1);
    const auto dropped = blocks.first();
    // Dropping makes a new item around the same core actor. Pointers or indexes kept from the
    // preview, its connectors' included, do not carry over to the block.
    EXPECT_NE(dropped, preview);
    EXPECT_EQ(dropped->actor(), preview->actor());
    EXPECT_FALSE(dropped->data(Temporary).toBool());
    EXPECT_EQ(dropped->data(Position).toPointF(), QPointF(60, 30));
    EXPECT_FALSE(controller->modelItem(preview->inputIndex("angle"))) << "the preview's children are gone";
    EXPECT_TRUE(done[0][0].toBool());

    ASSERT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(boost::num_vertices(subprogram->getSDFGraph()->getGraph()), 0u);
    stack().redo();
    // Compares shared pointers, so redo has to bring back the very same item and not an equal
    // copy.
    EXPECT_EQ(controller->actorItems(), blocks);
}

// The project's global-variable references change only with reader and writer blocks.
TEST_F(TemporaryBlock, OnlyGlobalVariableBlocksChangeTheReferences) {
    m_core->addGlobalVariable("speed",
                              orvogen::model::TypeRegistry::singleton().getType(util::XmlString("int16")));
    QSignalSpy references(controller.get(), &Model::globalVariableRefsChanged);
    const auto sine = addBlock("ZEB GmbH Sine");
    controller->removeActorItem(sine);
    EXPECT_EQ(references.count(), 0);

    // The reader's variant is looked up on the variable device, so that device is passed both to
    // the lookup and to createActor.
    const auto variables = m_core->variableDevice().get();
    const auto reader = controller->createActor(
        typeId("ZEB GmbH Global Variable Reader"), QPointF(), QSize(-1, -1), variables,
        variantOf("ZEB GmbH Global Variable Reader", variables)->getId(), false);
    ASSERT_TRUE(reader);
    EXPECT_EQ(references.count(), 1);
    // Creating, removing and inserting the reader announce once each, which gives 1, 2 and 3. A
    // path that skipped the signal would leave the project's references stale.
    controller->removeActorItem(reader);
    EXPECT_EQ(references.count(), 2);
    controller->insertActorItem(reader);
    EXPECT_EQ(references.count(), 3);
}

} // namespace
