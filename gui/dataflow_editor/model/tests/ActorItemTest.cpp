/*
 * Checks how blocks behave when they are added, removed and brought back, renamed, moved,
 * described, and written to by widgets and plug-ins. The tests build their blocks with the
 * fixture's addBlock(), act through the controller or the block, and compare data roles, the
 * announcements recorded by Heard, or the undo stack. A Heard hears only what happens after it is
 * made, so its place among the lines decides what is compared. Adding and renaming blocks this way
 * leaves the undo stack empty, so the expected counts start from zero.
 */
#include "ControllerFixture.h"
#include "orvogen/sdf/Actor.h"
#include "testing/CapturedLog.h"
#include "zeb_qt_testing/Application.h"

#include <QSet>

namespace {

using namespace dataflow_testing;
using namespace tolvane::sdf::model;

using Blocks = ControllerTest;

TEST_F(Blocks, ABlockIsAnnouncedAfterItsConnectorsAndStateVariables) {
    Heard heard(*controller);
    const auto hold = addBlock("ZEB GmbH Hold Element");
    // The raw list keeps the order of the announcements, which the check for the last one needs;
    // the set built from it only tells which items were inserted.
    const auto raw = heard.takeRaw();
    QSet<quint32> inserted;
    for (const auto& [index, role] : raw)
        if (role == ItemInserted)
            inserted.insert(index.value());
    // An empty list must stop the test here, because last() may not be called on one. With the
    // block announced last, a listener that hears of it can look up its connectors and state
    // variables at once.
    ASSERT_FALSE(raw.isEmpty());
    EXPECT_EQ(raw.last(), std::make_pair(hold->index(), ItemInserted));
    QSet<quint32> expected{hold->index().value(), hold->inputIndex("input").value(),
                           hold->outputIndex("output").value(), hold->stateVariableIndex("value").value()};
    // The block's direct children are groups with indexes and announcements of their own;
    // connectors sit one level below them.
    for (const auto& group : hold->children())
        expected.insert(group->index().value());
    EXPECT_EQ(inserted, expected);
    EXPECT_EQ(hold->data(Connectors).value<ModelIndexList>(),
              (ModelIndexList{hold->inputIndex("input"), hold->outputIndex("output")}));
    EXPECT_EQ(hold->data(InputConnectors).value<ModelIndexList>(), ModelIndexList{hold->inputIndex("input")});
    EXPECT_EQ(hold->data(OutputConnectors).value<ModelIndexList>(),
              ModelIndexList{hold->outputIndex("output")});
    EXPECT_EQ(hold->data(StateVariables).value<ModelIndexList>(),
              ModelIndexList{hold->stateVariableIndex("value")});
    EXPECT_EQ(controller->data(hold->inputIndex("input"), Block).value<ModelIndex>(), hold->index());
}

TEST_F(Blocks, ARemovedBlockClosesItsDialogAndComesBackWithItsChildren) {
    const auto hold = addBlock("ZEB GmbH Hold Element");
    // Giving the dialog an object name makes it visible, so the removal has something to close.
    controller->setData(hold->index(), QStringLiteral("dock"), DialogObjectName);
    Heard heard(*controller);
    heard.name(hold->index(), "hold");
    controller->removeActorItem(hold);
    // The number after each colon is the role's value, and the order counts. An announcement for
    // any other item would show up as "?" because only the block has a name here.
    EXPECT_EQ(heard.take(), (QStringList{"hold:14", "hold:3"}));
    EXPECT_FALSE(hold->data(DialogVisible).toBool());
    // The test still owns the block and can ask it for its indexes, but the controller no longer
    // finds an item under them.
    EXPECT_FALSE(controller->modelItem(hold->index()));
    EXPECT_FALSE(controller->modelItem(hold->inputIndex("input")));
    EXPECT_EQ(boost::num_vertices(subprogram->getSDFGraph()->getGraph()), 0u);

    controller->insertActorItem(hold);
    // Coming back takes a single announcement: the children get none of their own, although the
    // input can be reached again through its group.
    EXPECT_EQ(heard.take(), QStringList{"hold:2"});
    EXPECT_EQ(controller->modelItem(hold->index()), hold);
    EXPECT_EQ(&input(hold, "input"), hold->children().first()->children().first().get());
    EXPECT_EQ(boost::num_vertices(subprogram->getSDFGraph()->getGraph()), 1u);
}

// A removed block whose undo step goes takes its connectors and state
// variables out of the table: every item left there has its parent there.
TEST_F(Blocks, ARemovedBlockThatGoesTakesItsChildrenOutOfTheTable) {
    std::shared_ptr<ActorItem> hold = addBlock("ZEB GmbH Hold Element");
    // The index is copied while the block is alive; after reset() the test holds nothing that
    // keeps the block.
    const ModelIndex input = hold->inputIndex("input");
    controller->removeActorItem(hold);
    hold.reset();
    EXPECT_FALSE(controller->modelItem(input));
    // All items are collected first, so that the check of the parents does not depend on the order
    // of the indexes.
    QSet<const ModelItem*> entered;
    const auto indexes = controller->data(ModelIndex(), ItemIndices).value<ModelIndexList>();
    for (const ModelIndex& index : indexes)
        entered.insert(controller->modelItem(index).get());
    for (const ModelIndex& index : indexes) {
        const ModelItem* parent = controller->modelItem(index)->parentItem();
        EXPECT_TRUE(!parent || entered.contains(parent)) << "item " << index.value();
    }
}

TEST_F(Blocks, RenamingABlockIsAnnouncedForThatBlockOnly) {
    const auto sine = addBlock("ZEB GmbH Sine");
    const auto other = addBlock("ZEB GmbH Sine");
    Heard heard(*controller);
    heard.name(sine->index(), "sine");
    // The second block has a name too, so a stray announcement for it would be readable in the
    // failure message.
    heard.name(other->index(), "other");
    controller->setData(sine->index(), QStringLiteral("Wave"), Name);
    EXPECT_EQ(heard.take(), (QStringList{"sine:4", "sine:4"})) << "the core's rename, then the change itself";
    EXPECT_EQ(sine->data(Name).toString(), QStringLiteral("Wave"));
}

// What a block is called when the name it is given is taken.
struct NameCase {
    const char* taken;
    const char* requested;
    const char* given;
};

TEST_F(Blocks, ATakenNameIsNumbered) {
    // A number in brackets at the end is counted up and its spacing kept: "Wave(4)" becomes
    // "Wave(5)", "Wave (9)" becomes "Wave (10)". Without such a number " (2)" is added, which also
    // holds for "Wave (x)", where the brackets contain no number, and for "(3)", where no name
    // stands before them. Line breaks and tabs turn into spaces before the comparison: "Wave\t(2)"
    // becomes "Wave (2)", which is taken, and so ends as "Wave (3)". The pair "\r\n" gives one
    // space.
    const NameCase cases[] = {
        {"Wave", "Wave", "Wave (2)"},
        {"Wave(4)", "Wave(4)", "Wave(5)"},
        {"Wave (9)", "Wave (9)", "Wave (10)"},
        {"Wave (0)", "Wave (0)", "Wave (1)"},
        {"(3)", "(3)", "(3) (2)"},
        {"Wave (x)", "Wave (x)", "Wave (x) (2)"},
        {"Free", "Wave", "Wave"},
        // A name is one line, also when it comes as pasted text.
        {"Free", "Line one\nLine\ttwo\r\n", "Line one Line two "},
        {"Wave (2)", "Wave\t(2)", "Wave (3)"},
    };
    for (const NameCase& c : cases) {
        const auto holder = addBlock("ZEB GmbH Sine");
        const auto renamed = addBlock("ZEB GmbH Sine");
        controller->setData(holder->index(), QString::fromUtf8(c.taken), Name);
        controller->setData(renamed->index(), QString::fromUtf8(c.requested), Name);
        EXPECT_EQ(renamed->data(Name).toString(), QString::fromUtf8(c.given)) << c.requested;
        // Both blocks go before the next case, or their names would still be taken there.
        controller->removeActorItem(holder);
        controller->removeActorItem(renamed);
    }
}

TEST_F(Blocks, NumberingGoesOnPastEveryTakenNumber) {
    // The names are given in rising order, each still free at that moment, so none of them is
    // renumbered. The request for "Wave" then finds the plain name, 2 and 3 taken and gets 4.
    for (const char* name : {"Wave", "Wave (2)", "Wave (3)"})
        controller->setData(addBlock("ZEB GmbH Sine")->index(), QString::fromUtf8(name), Name);
    const auto renamed = addBlock("ZEB GmbH Sine");
    controller->setData(renamed->index(), QStringLiteral("Wave"), Name);
    EXPECT_EQ(renamed->data(Name).toString(), QStringLiteral("Wave (4)"));
}

// A device without limits still has resources for every block.
TEST_F(Blocks, ANewBlockIsNamedAfterItsVariantAndNumberedFromOne) {
    // A new block carries a number from the start, beginning with (1); a taken name without a
    // number, in contrast, continues with (2).
    EXPECT_EQ(addBlock("ZEB GmbH Sine")->data(Name).toString(), QStringLiteral("ZEB GmbH Sine (1)"));
    EXPECT_EQ(addBlock("ZEB GmbH Sine")->data(Name).toString(), QStringLiteral("ZEB GmbH Sine (2)"));
}

TEST_F(Blocks, LayoutRoles) {
    const auto block = addBlock("ZEB GmbH Sine", QPointF(10, 14));
    // The results are those of rounding to the nearest multiple of 6: 10 / 6 is about 1.7 and
    // gives 12, 14 / 6 is about 2.3 and gives 12 as well. Below zero it works alike: -4 goes to
    // -6, and 20 goes to 18.
    EXPECT_EQ(block->data(Position).toPointF(), QPointF(12, 12));
    controller->setData(block->index(), QPointF(-4, 20), Position);
    EXPECT_EQ(block->data(Position).toPointF(), QPointF(-6, 18));
    EXPECT_EQ(block->data(Size).toSize(), QSize(-1, -1));
    EXPECT_FALSE(block->data(Temporary).toBool());

    // Visibility and object name are tied both ways: a name shows the dialog, an empty name hides
    // it, and hiding it through DialogVisible clears the name. The actor's own flag follows
    // DialogVisible.
    controller->setData(block->index(), QStringLiteral("dock"), DialogObjectName);
    EXPECT_TRUE(block->data(DialogVisible).toBool());
    controller->setData(block->index(), QString(), DialogObjectName);
    EXPECT_FALSE(block->data(DialogVisible).toBool());
    controller->setData(block->index(), QStringLiteral("dock"), DialogObjectName);
    controller->setData(block->index(), true, DialogVisible);
    EXPECT_TRUE(block->actor()->isGuiVisible());
    controller->setData(block->index(), false, DialogVisible);
    EXPECT_TRUE(block->data(DialogObjectName).toString().isEmpty());
    EXPECT_FALSE(block->actor()->isGuiVisible());
}

TEST_F(Blocks, DescriptionRolesOfABlockOnTheGenericDevice) {
    const auto block = addBlock("ZEB GmbH Sine");
    EXPECT_EQ(block->data(ToolTip).toString(), QStringLiteral("ZEB GmbH Sine"));
    // On the generic device the role gives an invalid value, not an empty name.
    EXPECT_FALSE(block->data(DeviceName).isValid());
    EXPECT_EQ(block->data(TypeId).toString(), QStringLiteral("ZEB GmbH Sine"));
    EXPECT_EQ(block->data(TypeUniqueId).toUInt(), block->actor()->getTypeId().value());
    EXPECT_EQ(block->data(HelpKey).toString(),
              QStringLiteral("ZEB GmbH Sine|") + QString::fromUtf8(block->actor()->getVariantName()));
    EXPECT_TRUE(block->data(RenameAllowed).toBool());
}

// A widget's writes: an input's value is one undoable edit, the rest changes nothing.
TEST_F(Blocks, AWidgetsWriteToAnInputIsOneUndoableEdit) {
    const auto block = addBlock("ZEB GmbH Absolute Value");
    // The value is read before the write because the block's default is not written down in this
    // test; undo has to bring back exactly this one.
    const zeb::core::variant::Variant before = block->actor()->readInput("in");
    const zeb::core::variant::Variant value(2.5f);
    block->writeInput("in", value);
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().command(0)->id(), 31);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set value of \"in\" of \"%1\" to \"2.5\" in \"Main\".")
                                   .arg(block->data(Name).toString()));
    EXPECT_EQ(block->actor()->readInput("in").toFloat(), 2.5f);
    // Writing back what was just read is the case holdsAlready() catches, so setValue() returns
    // before it pushes anything.
    block->writeInput("in", block->actor()->readInput("in"));
    EXPECT_EQ(stack().count(), 1) << "the value the input holds already";
    block->writeOutput("abs", value);
    EXPECT_EQ(stack().count(), 1) << "outputs are never written from the editor";
    stack().undo();
    EXPECT_EQ(block->actor()->readInput("in").toString(), before.toString());
}

TEST_F(Blocks, TheValueEditIsNamedInTheUsersLanguage) {
    const auto block = addBlock("ZEB GmbH Absolute Value");
    // German is active only during the write: the text is translated when the command is made and
    // stays German after the switch back. The translation names the subprogram before the value,
    // which works because the markers are numbered.
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    block->writeInput("in", zeb::core::variant::Variant(0.5f));
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0),
              QStringLiteral("Wert von „in“ des Funktionsblocks „%1“ in „Main“ auf „0.5“ setzen.")
                  .arg(block->data(Name).toString()));
}

TEST_F(Blocks, WritesToNamesTheBlockLacksAreWarnedOf) {
    const auto block = addBlock("ZEB GmbH Absolute Value");
    controller->setData(block->index(), QStringLiteral("Abs"), Name);
    // The log is captured only after the renaming, so the list holds the complaints of the two
    // writes alone. Both name the block by its current name, "Abs".
    const testing_support::CapturedLog log;
    block->writeInput("nothing", zeb::core::variant::Variant(1.0f));
    EXPECT_FALSE(block->setStateVariableProperty("nothing", "debug", zeb::core::variant::Variant(true)));
    EXPECT_EQ(
        log.complaints(),
        (std::vector<std::string>{
            "Warning: Attempt to write to nonexistent input connector \"nothing\" of actor \"Abs\"!",
            "Warning: Attempt to write property \"debug\" of nonexistent state variable \"nothing\" of actor "
            "\"Abs\"!"}));
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(Blocks, APluginTransactionIsOneUndoStep) {
    const auto block = addBlock("ZEB GmbH Addition");
    controller->setData(block->index(), QStringLiteral("Sum"), Name);
    // An empty text makes the step use the default wording, with the block's name in it.
    block->beginTransaction(QString());
    block->writeInput("summand1", zeb::core::variant::Variant(1.0));
    block->writeInput("summand2", zeb::core::variant::Variant(2.0));
    block->endTransaction();
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Unit Sum: plugin transaction"));
    EXPECT_EQ(stack().command(0)->childCount(), 4) << "begin, two values, end";

    const testing_support::CapturedLog log;
    // The surplus call must leave the nesting depth at zero, or later edits would end up inside a
    // macro that is never closed.
    block->endTransaction();
    EXPECT_EQ(log.complaints().size(), 1u) << "an end without a beginning is refused";
    EXPECT_EQ(controller->macroDepth(), 0);
}

TEST_F(Blocks, ModelPropertiesAreUndoableOthersAreSetAtOnce) {
    const auto block = addBlock("ZEB GmbH Absolute Value");
    // The test flips whatever the flag is at first, so it does not rely on a default; the expected
    // text is worked out from the same value.
    const bool debugged = block->getInputProperty("in", "debug").toBool();
    EXPECT_TRUE(block->setInputProperty("in", "debug", zeb::core::variant::Variant(!debugged)));
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().command(0)->id(), 32);
    EXPECT_EQ(
        stack().text(0),
        QString("Set property \"debug\" of \"in\" to \"%1\" in \"Main\".").arg(debugged ? "false" : "true"));
    EXPECT_EQ(block->getInputProperty("in", "debug").toBool(), !debugged);
    stack().undo();
    EXPECT_EQ(block->getInputProperty("in", "debug").toBool(), debugged);

    EXPECT_TRUE(block->setInputProperty("in", "colour", zeb::core::variant::Variant(std::string("red"))));
    EXPECT_EQ(stack().count(), 1) << "no undo step";
}

} // namespace
