#include "CommandsFixture.h"
#include "orvogen/sdf/Model.h"
#include "tolvane/sdf/model/TextItem.h"
#include "tolvane/sdf/model/actions/RemoveActor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

using namespace dataflow_testing;
using namespace tolvane::sdf::model;

// "Source" feeds "Sink" through an edge with numbers of its own; a text
// lies beside them.
class Paste : public CommandTest {
protected:
    Paste() {
        controller->setData(first->index(), QStringLiteral("Source"), Name);
        controller->setData(second->index(), QStringLiteral("Sink"), Name);
        const auto graph = subprogram->getSDFGraph();
        const auto edge = graph->getEdge(net->edgeOf(&input(second, "in")));
        graph->setProduction(edge, 2);
        graph->setConsumption(edge, 3);
        graph->setDelay(edge, 1);
        stack().clear();
    }

    void copyAll() { controller->copy({first->index(), second->index()}, {net->index()}, {note->index()}); }

    // The blocks a paste made, in the order the result names them.
    QList<std::shared_ptr<ActorItem>> blocksOf(const ModelIndexList& result) const {
        QList<std::shared_ptr<ActorItem>> blocks;
        for (const ModelIndex& index : result)
            if (const auto block = std::dynamic_pointer_cast<ActorItem>(controller->modelItem(index)))
                blocks.append(block);
        return blocks;
    }
    // The pasted block named after the copied one.
    std::shared_ptr<ActorItem> pastedAs(const ModelIndexList& result, const QString& name) const {
        for (const auto& block : blocksOf(result))
            if (block->data(Name).toString().startsWith(name))
                return block;
        ADD_FAILURE() << "nothing pasted as " << name.toStdString();
        return nullptr;
    }

    std::shared_ptr<NetItem> net = controller->addNet(&output(first, "abs"), &input(second, "in"));
    std::shared_ptr<TextItem> note = controller->createTextItem(QPointF(30, 42), QStringLiteral("note"));
};

TEST_F(Paste, EachPasteAfterACopyIsShiftedOneStepFurther) {
    controller->copy({first->index()}, {}, {});
    for (int paste = 1; paste <= 3; ++paste) {
        const auto blocks = blocksOf(controller->paste());
        ASSERT_EQ(blocks.size(), 1);
        EXPECT_EQ(blocks.first()->data(Position).toPointF(), QPointF(72, 72) * paste);
        EXPECT_EQ(controller->pasteCount(), paste);
    }
    controller->copy({first->index()}, {}, {});
    EXPECT_EQ(controller->pasteCount(), 0);
}

TEST_F(Paste, PasteAtPutsTheTopLeftItemOnThePoint) {
    controller->setData(first->index(), QPointF(30, 60), Position);
    controller->setData(second->index(), QPointF(30, 12), Position);
    controller->setData(note->index(), QPointF(90, 0), Position);
    ASSERT_EQ(second->data(Position).toPointF(), QPointF(30, 12));
    copyAll();
    const ModelIndexList result = controller->pasteAt(QPointF(200, 100));
    // (170, 88) further, on the grid of 6.
    EXPECT_EQ(pastedAs(result, "Source")->data(Position).toPointF(), QPointF(198, 150));
    EXPECT_EQ(pastedAs(result, "Sink")->data(Position).toPointF(), QPointF(198, 102));
    EXPECT_EQ(controller->data(result.first(), Position).toPointF(), QPointF(258, 90));
    EXPECT_EQ(controller->pasteCount(), 0);
}

// Texts first, then each block with the lines leaving it.
TEST_F(Paste, TheResultNamesTextsThenEachBlockWithItsLines) {
    copyAll();
    const ModelIndexList result = controller->paste();
    ASSERT_EQ(result.size(), 4);
    EXPECT_EQ(controller->data(result[0], Type).toInt(), TextItemType);
    EXPECT_EQ(controller->data(result[0], Text).toString(), "note");
    const qsizetype source = result.indexOf(pastedAs(result, "Source")->index());
    ASSERT_GT(source, 0);
    ASSERT_LT(source, 3);
    EXPECT_EQ(controller->data(result[source + 1], Type).toInt(), LineItemType);
    EXPECT_EQ(
        controller->data(result[source + 1], LineNet).value<ModelIndex>(),
        controller
            ->data(output(pastedAs(result, "Source"), "abs").data(Lines).value<ModelIndexList>().first(),
                   LineNet)
            .value<ModelIndex>());
}

TEST_F(Paste, ANetBetweenPastedBlocksKeepsTheCopiedNumbers) {
    copyAll();
    const ModelIndexList result = controller->paste();
    const auto& target = input(pastedAs(result, "Sink"), "in");
    ASSERT_EQ(target.data(LineCount).toInt(), 1);
    const auto graph = subprogram->getSDFGraph();
    ASSERT_EQ(target.connector()->getNumConnectedEdges(), 1u);
    const auto edge = graph->getEdge(*target.connector()->getConnectedEdgesBegin());
    EXPECT_EQ(graph->getEdgeOutConnector(edge), output(pastedAs(result, "Source"), "abs").connector());
    EXPECT_EQ(graph->getProduction(edge), 2u);
    EXPECT_EQ(graph->getConsumption(edge), 3u);
    EXPECT_EQ(graph->getDelay(edge), 1u);
}

// A net whose source block stays behind is not pasted.
TEST_F(Paste, ANetIsPastedOnlyWithBothItsBlocks) {
    controller->copy({second->index()}, {net->index()}, {});
    const auto blocks = blocksOf(controller->paste());
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(input(blocks[0], "in").data(LineCount).toInt(), 0);
}

TEST_F(Paste, NamesValuesAndPropertiesComeAlong) {
    first->actor()->getInConnector("in")->write(zeb::core::variant::Variant(2.5f));
    first->actor()->getInConnector("in")->setProperty("debug", zeb::core::variant::Variant(false));
    controller->copy({first->index()}, {}, {});
    const auto copy = blocksOf(controller->paste()).first();
    EXPECT_EQ(copy->data(Name).toString(), "Source (2)");
    const auto pastedInput = copy->actor()->getInConnector("in");
    EXPECT_EQ(pastedInput->read().toString(), "2.5");
    EXPECT_FALSE(pastedInput->getProperty("debug").toBool());

    // Where the name is free, as after a cut, it is kept exactly.
    controller->push(new tolvane::sdf::model::actions::RemoveActor(controller.get(), first));
    EXPECT_EQ(blocksOf(controller->paste()).first()->data(Name).toString(), "Source");
}

TEST_F(Paste, OnlyTextsMakeNoBlocks) {
    controller->copy({}, {}, {note->index()});
    const ModelIndexList result = controller->paste();
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(controller->data(result[0], Position).toPointF(), QPointF(102, 114));
    EXPECT_EQ(controller->actorItems().size(), 3);
}

TEST_F(Paste, OneUndoTakesTheWholePasteAway) {
    copyAll();
    const QStringList before = describeState(*controller);
    controller->paste();
    const QStringList after = describeState(*controller);
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), "Paste");
    stack().undo();
    EXPECT_EQ(describeState(*controller), before);
    stack().redo();
    EXPECT_EQ(describeState(*controller), after);
}

// The paste takes what this project copied, never what another program left
// on the system's clipboard.
TEST_F(Paste, NothingToPasteIsNoStep) {
    QGuiApplication::clipboard()->setText(QStringLiteral("<md:unit md:x=\"0\"/>"));
    EXPECT_TRUE(controller->paste().isEmpty());
    EXPECT_TRUE(controller->pasteAt(QPointF(10, 10)).isEmpty());
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(controller->countNotInsertable(), 0);
}

// Into another subprogram of the project go the blocks it holds variants of.
TEST_F(Paste, AnotherSubprogramTakesTheBlocksItHasVariantsFor) {
    const auto other = orvogen::sdf::Model::create(m_core.get(), util::XmlString("Pump"));
    project.addSDFModel(other);
    const auto target = std::dynamic_pointer_cast<Model>(project.getModelController(other));
    ASSERT_TRUE(target);
    copyAll();
    EXPECT_EQ(controller->countNotInsertable(), 0);
    const int missing = target->countNotInsertable();
    const ModelIndexList result = target->paste();
    EXPECT_EQ(target->actorItems().size(), 2 - missing);
    EXPECT_FALSE(result.isEmpty()) << "the text comes all the same";
}

} // namespace
