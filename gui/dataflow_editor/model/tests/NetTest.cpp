/*
 * Checks how a net in the controller stays in step with the edge below it in the core graph.
 * Adding or removing a net changes the graph first, which the connectors and blocks announce, and
 * then the items for the net, its lines and its ends. The fixture provides two unconnected blocks
 * and a Heard with labels, and join() connects them. The announcement lists are compared in order,
 * so they pin down the sequence that listeners see. Other cases cover edges the core refuses,
 * edges without a net, delays and type mismatches.
 */
#include "ControllerFixture.h"
#include "tolvane/sdf/model/LineItem.h"

#include <QLineF>

namespace {

using namespace dataflow_testing;
using namespace tolvane::sdf::model;

// Two absolute values, the first feeding the second once a test joins them.
class Nets : public ControllerTest {
protected:
    // The members below are built before this body runs, in the order they are declared. The
    // connector references need the blocks, and the Heard comes last so that adding the blocks is
    // not recorded.
    Nets() {
        heard.name(first->index(), "first");
        heard.name(second->index(), "second");
        heard.name(source.index(), "out");
        heard.name(target.index(), "in");
    }

    std::shared_ptr<NetItem> join() {
        // The labels can only be given after addNet returns, though its announcements are already
        // recorded. They still show up as "net" or "line" because labels are applied when the list
        // is taken.
        auto net = controller->addNet(&source, &target);
        heard.name(net->index(), "net");
        heard.name(net->lineGroup()->index(), "lines");
        heard.name(net->lineGroup()->children().first()->index(), "line");
        return net;
    }

    // Needs a net that has at least one line, as any net from join() does.
    ModelIndex lineOf(const NetItem& net) const { return net.data(NetLines).value<ModelIndexList>().first(); }

    std::shared_ptr<ActorItem> first = addBlock("ZEB GmbH Absolute Value", QPointF(0, 0));
    std::shared_ptr<ActorItem> second = addBlock("ZEB GmbH Absolute Value", QPointF(120, 0));
    ConnectorItem& source = output(first, "abs");
    ConnectorItem& target = input(second, "in");
    Heard heard{*controller};
};

TEST_F(Nets, AddingANetAnnouncesTheCoreEdgeThenTheNetItsLineAndBothEnds) {
    const auto net = join();
    ASSERT_TRUE(net);
    // The core's part runs connector, block, connector for the source and then for the target. The
    // items follow: line group, net, line and both ends.
    EXPECT_EQ(heard.take(), (QStringList{// the core joins the connectors
                                         "out:51", "first:25", "out:31", "in:51", "second:25", "in:31",
                                         // the items
                                         "lines:2", "net:2", "line:2", "out:25", "in:25"}));
    EXPECT_EQ(net->data(NetSource).value<ModelIndex>(), source.index());
    EXPECT_EQ(net->data(NetLines).value<ModelIndexList>().size(), 1);
    EXPECT_EQ(source.data(Lines).value<ModelIndexList>(), ModelIndexList{lineOf(*net)});
    EXPECT_EQ(target.data(LineCount).toInt(), 1);
    EXPECT_EQ(net->targetConnectors(), QList<ConnectorItem*>{&target});
}

TEST_F(Nets, ALineKnowsItsEndsItsNetAndTheEdgeBelowIt) {
    const auto net = join();
    const ModelIndex line = lineOf(*net);
    // The line is never given a geometry. It takes its two points from its end connectors, here
    // from (30, 6) to (114, 12).
    controller->setData(source.index(), QPointF(30, 6), Position);
    controller->setData(target.index(), QPointF(114, 12), Position);
    EXPECT_EQ(controller->data(line, LineGeometry).toLineF(), QLineF(30, 6, 114, 12));
    EXPECT_EQ(controller->data(line, LineNet).value<ModelIndex>(), net->index());
    EXPECT_EQ(controller->data(line, Name).toString(), QString::number(net->edgeIds().first().value()));
    // With a single target, the one line leads to everything the net feeds.
    EXPECT_TRUE(controller->data(line, CarriesAllTargets).toBool());
    EXPECT_EQ(net->targetsBelow(controller->modelItem(line).get()), QList<ConnectorItem*>{&target});
    EXPECT_TRUE(net->targetsBelow(&target).isEmpty()) << "only a line has targets below it";
}

TEST_F(Nets, ANetTakesNoDataYetItsChangesAreAnnounced) {
    const auto net = join();
    heard.take();
    // The source written is the one the net already reports. It is announced nonetheless, so
    // setData does not compare old and new first.
    controller->setData(net->index(), QVariant::fromValue(source.index()), NetSource);
    EXPECT_EQ(heard.take(), QStringList{"net:40"});
    EXPECT_EQ(net->data(NetSource).value<ModelIndex>(), source.index());
}

TEST_F(Nets, ARemovedNetComesBackUnderItsOldIndexesWithItsEdgesNumbers) {
    const auto net = join();
    const auto graph = subprogram->getSDFGraph();
    // A delay other than the one insertNet could assume, so the value read at the end must come
    // from the numbers passed in.
    graph->setDelay(graph->getEdge(net->edgeIds().first()), 2);
    heard.take();

    controller->removeNet(net);
    // The same order as for adding: first the core's six announcements, then the net, its ends and
    // its line.
    EXPECT_EQ(heard.take(), (QStringList{"out:51", "first:26", "out:31", "in:51", "second:26", "in:31",
                                         "net:3", "out:26", "in:26", "line:3"}));
    EXPECT_FALSE(controller->modelItem(net->index()));
    EXPECT_EQ(boost::num_edges(graph->getGraph()), 0u);
    EXPECT_EQ(target.data(LineCount).toInt(), 0);

    // The graph edge is gone, and its rates and delay with it. The caller has to supply them
    // again, keyed by the target connector each edge leads to.
    const NetItem::EdgeNumbers rates{{&target, 3}};
    const NetItem::EdgeNumbers delays{{&target, 2}};
    EXPECT_TRUE(controller->insertNet(net, rates, rates, delays));
    const QStringList back = heard.take();
    // Only the last four are compared; the core's own announcements for the new edge come before
    // them.
    EXPECT_EQ(back.mid(back.size() - 4), (QStringList{"net:2", "out:25", "in:25", "line:2"}));
    EXPECT_EQ(controller->modelItem(net->index()), net);
    // The edge is looked up through the net again, since the earlier one was taken out of the
    // graph.
    const auto edge = graph->getEdge(net->edgeIds().first());
    EXPECT_EQ(graph->getProduction(edge), 3u);
    EXPECT_EQ(graph->getDelay(edge), 2u);
}

TEST_F(Nets, ANetWhoseEdgeCannotComeBackStaysAway) {
    const auto net = join();
    controller->removeNet(net);
    const auto third = addBlock("ZEB GmbH Absolute Value");
    // An input takes one edge only. With the third block connected to it, the removed net can no
    // longer get its edge, so insertNet returns false and leaves the item out of the tree.
    ASSERT_TRUE(controller->addNet(&output(third, "abs"), &target)) << "the input is taken meanwhile";
    const NetItem::EdgeNumbers ones{{&target, 1}};
    EXPECT_FALSE(controller->insertNet(net, ones, ones, {{&target, 0}}));
    EXPECT_FALSE(controller->modelItem(net->index()));
}

TEST_F(Nets, AnEdgeTheCoreRefusesMakesNoNet) {
    const auto bits = addBlock("ZEB GmbH Bitwise And");
    const auto logic = addBlock("ZEB GmbH Conjunction");
    const int items = controller->data(ModelIndex(), ItemIndices).value<ModelIndexList>().size();
    // Clears what adding the two blocks announced, so the empty list at the end speaks for addNet
    // alone.
    heard.take();
    EXPECT_FALSE(controller->addNet(&output(bits, "result"), &input(logic, "op1")));
    EXPECT_EQ(controller->data(ModelIndex(), ItemIndices).value<ModelIndexList>().size(), items);
    EXPECT_TRUE(heard.take().isEmpty());
}

TEST_F(Nets, ADelayChangeRedrawsTheLinesOfItsNetOnly) {
    const auto net = join();
    const auto third = addBlock("ZEB GmbH Absolute Value");
    const auto graph = subprogram->getSDFGraph();
    // Added straight to the graph, past the controller, so no net or line stands for this edge.
    const auto bare = graph->addEdge(second->actor(), third->actor(), output(second, "abs").connector(),
                                     input(third, "in").connector());
    heard.take();
    graph->setDelay(graph->getEdge(bare), 1);
    EXPECT_TRUE(heard.take().isEmpty()) << "an edge without a net";
    graph->setDelay(graph->getEdge(net->edgeIds().first()), 1);
    // Only the line is told, not the net or its connectors.
    EXPECT_EQ(heard.take(), QStringList{"line:38"});
}

TEST_F(Nets, AnInputFedByAnotherTypeIsMarkedWhileItsLineLasts) {
    const auto sine = addBlock("ZEB GmbH Sine");
    ConnectorItem& angle = input(sine, "angle");
    const auto mismatched = controller->addNet(&source, &angle);
    ASSERT_TRUE(mismatched) << "a float goes into a double";
    EXPECT_TRUE(angle.data(TypeMismatch).toBool());
    EXPECT_FALSE(source.data(TypeMismatch).toBool()) << "an output is never marked";
    // The mark belongs to the connection, not to the input, so it has to go with the net.
    controller->removeNet(mismatched);
    EXPECT_FALSE(angle.data(TypeMismatch).toBool());

    join();
    EXPECT_FALSE(target.data(TypeMismatch).toBool());
}

} // namespace
