/*
 * Checks the schedule tree node by itself, on trees built by hand rather than by a scheduler. A
 * node is either a loop, with a count and children, or a leaf, with a count and an actor, and the
 * tests merge, simplify, count down and visit such nodes. The fixture prints a whole tree as one
 * string, so most expectations compare the shape, order and counts of a tree in a single line. The
 * last test leaves the tree and checks the label written for a graph edge.
 */
#include "SDFSchedulerTestSupport.h"
#include "orvogen/Exceptions.h"
#include "orvogen/sdf/SDFSchedulerEdgeLabelWriter.h"
#include "orvogen/sdf/SDFSchedulerExceptions.h"
#include "orvogen/sdf/gen/SDFVisitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace sched_testing;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

class SDFScheduleNodeTest : public SchedulerFixture {
protected:
    void SetUp() override {
        SchedulerFixture::SetUp();
        // The fixture names its actors by position, so the member a prints as a0 in the expected
        // texts and d as a3.
        const auto made = actors(4);
        a = made[0];
        b = made[1];
        c = made[2];
        d = made[3];
    }

    std::shared_ptr<SDFScheduleNode> loop(std::uint64_t count,
                                          std::initializer_list<std::shared_ptr<SDFScheduleNode>> children) {
        // Loops get this test's own program as parent, not the subprogram the actors live in, so a
        // test can tell which of the two a node reports.
        auto node = SDFScheduleNode::create(&program, count);
        for (const auto& child : children)
            node->addChild(child);
        return node;
    }
    static std::shared_ptr<SDFScheduleNode> leaf(const std::shared_ptr<Actor>& actor, std::uint64_t count) {
        return SDFScheduleNode::create(actor, count);
    }

    // The tree as text: a leaf as name×count, a loop as count(children).
    static std::string text(const SDFScheduleNode& node) {
        // The actor alone decides the form: a loop that has absorbed its only leaf prints as a
        // leaf from then on.
        if (node.getActor())
            return node.getActor()->getName().toStdString() + "x" + std::to_string(node.getCount());
        std::string result = std::to_string(node.getCount()) + "(";
        // A space goes before a child unless the text still ends with the opening bracket, which
        // gives 2(a0x1 3(a1x1)) for a nested tree and 4() for a childless one.
        for (const auto& child : node.getChildren())
            result += (result.back() == '(' ? "" : " ") + text(*child);
        return result + ")";
    }

    orvogen::model::Program program;
    std::shared_ptr<Actor> a, b, c, d;
};

TEST_F(SDFScheduleNodeTest, LoopsReferToNoProgramAndLeavesToTheirActorFromItsSubprogram) {
    const auto root = SDFScheduleNode::create(&program, 2);
    EXPECT_EQ(root->getParentProgram(), &program);
    EXPECT_FALSE(root->getProgramRef());
    EXPECT_FALSE(root->getActor());
    EXPECT_EQ(root->getCount(), 2u);
    EXPECT_EQ(root->getCounter(), 0u);
    EXPECT_EQ(root->getPtr(), root);

    root->addActor(a, 0);
    root->addLoop(&program, 3);
    const auto shared = leaf(b, 1);
    root->addChild(shared);

    ASSERT_EQ(root->getChildren().size(), 3u);
    const auto& first = root->getChildren()[0];
    EXPECT_EQ(first->getActor(), a);
    // A leaf may have a count of 0; it is kept in the tree and not dropped.
    EXPECT_EQ(first->getCount(), 0u);
    // The leaf takes its parent program from its actor, although the root above it belongs to
    // another program.
    EXPECT_EQ(first->getParentProgram(), model.get());
    EXPECT_EQ(first->getProgramRef(), a);
    EXPECT_EQ(text(*root->getChildren()[1]), "3()");
    EXPECT_EQ(root->getChildren()[2], shared);

    first->clearActor();
    EXPECT_FALSE(first->getActor());
}

// Leaves made together share one piece of memory; each is still a node of
// its own, owned as any other, that may outlive its parent and the others.
TEST_F(SDFScheduleNodeTest, LeavesMadeTogetherAreNodesOfTheirOwn) {
    auto root = SDFScheduleNode::create(&program, 1);
    // An entry points at a shared pointer instead of holding one, so the pointers must stay alive
    // until addActors has read the list.
    const std::vector<SDFScheduleNode::Leaf> leaves{{&a, 2}, {&b, 0}, {&c, 5}};
    root->addActors(leaves);
    // An empty list is allowed and adds nothing, as the three leaves in the text below show.
    root->addActors({});
    ASSERT_EQ(text(*root), "1(a0x2 a1x0 a2x5)");
    for (const auto& child : root->getChildren()) {
        EXPECT_EQ(child->getPtr(), child);
        EXPECT_EQ(child->getParentProgram(), model.get());
        EXPECT_EQ(child->getProgramRef(), child->getActor());
    }
    std::shared_ptr<SDFScheduleNode> kept = root->getChildren()[1];
    const std::weak_ptr<SDFScheduleNode> other = root->getChildren()[2];
    root.reset();
    // A sibling dies with the root even though the middle leaf, made in the same call, is still
    // held.
    EXPECT_TRUE(other.expired());
    EXPECT_EQ(kept->getActor(), b);
    // The leaf works on without its parent; its count was 0 and 3 times 0 stays 0.
    kept->multiplyCount(3);
    EXPECT_EQ(text(*kept), "a1x0");
    kept.reset();
}

TEST_F(SDFScheduleNodeTest, MergingTakesTheSameChildrenAndMultipliesTheCounts) {
    const auto other = loop(2, {leaf(a, 1), loop(3, {leaf(b, 1)})});
    auto taker = SDFScheduleNode::create(&program, 3);
    taker->mergeSubSchedule(*leaf(c, 5)); // the other's actor is ignored
    EXPECT_EQ(text(*taker), "15()");

    // A fresh loop of count 3 is needed, since the merge above has already raised the old one to 3
    // * 5 = 15; this one ends at 3 * 2 = 6.
    taker = SDFScheduleNode::create(&program, 3);
    taker->mergeSubSchedule(*other);
    EXPECT_EQ(text(*taker), "6(a0x1 3(a1x1))");
    // Comparing the lists compares pointers, so both loops now hold the very same child nodes and
    // not copies of them.
    EXPECT_EQ(taker->getChildren(), other->getChildren());
    EXPECT_EQ(text(*other), "2(a0x1 3(a1x1))");
}

TEST_F(SDFScheduleNodeTest, OnlyAnEmptyLoopTakesASubSchedule) {
    const auto other = loop(2, {leaf(a, 1)});
    const auto filled = loop(1, {leaf(b, 1)});
    EXPECT_THAT([&] { filled->mergeSubSchedule(*other); },
                (ThrowsMessage<orvogen::SDFCannotMergeSubSchedule>(
                    StrEq("Cannot merge sub-schedule. Current node has 1 children."))));
    // A leaf has no children either, yet its actor bars the merge, and the message gains a
    // sentence that names it.
    const auto single = leaf(c, 4);
    EXPECT_THAT([&] { single->mergeSubSchedule(*other); },
                (ThrowsMessage<orvogen::SDFCannotMergeSubSchedule>(StrEq(
                    "Cannot merge sub-schedule. Current node has 0 children. Referenced actor is a2."))));
    // A refused merge leaves both sides as they were.
    EXPECT_EQ(text(*filled), "1(a1x1)");
    EXPECT_EQ(text(*single), "a2x4");
    EXPECT_EQ(text(*other), "2(a0x1)");
}

TEST_F(SDFScheduleNodeTest, SimplifyFoldsEqualLoopsAndAbsorbsASingleLeaf) {
    struct Case {
        const char* name;
        std::shared_ptr<SDFScheduleNode> node;
        bool changed;
        std::string result;
    };
    // Equal loops are joined before their own single leaves are absorbed; the other way round the
    // second case would end as 1(a0x2 a1x2). Counts multiply on the way up, so the nested loops
    // give 2 * 3 * 5 * 7 = 210.
    const std::vector<Case> cases = {
        {"a single leaf is absorbed", loop(1, {leaf(a, 3)}), true, "a0x3"},
        {"equal loops run together", loop(1, {loop(2, {leaf(a, 1)}), loop(2, {leaf(b, 1)})}), true,
         "2(a0x1 a1x1)"},
        {"leaves stay apart", loop(1, {leaf(a, 2), leaf(b, 2)}), false, "1(a0x2 a1x2)"},
        {"a childless node stays", loop(4, {}), false, "4()"},
        {"loops of different counts stay",
         loop(1, {loop(2, {leaf(a, 1)}), loop(3, {leaf(b, 1), leaf(c, 1)})}), true, "1(a0x2 3(a1x1 a2x1))"},
        {"nested single loops multiply", loop(2, {loop(3, {loop(5, {leaf(a, 7)})})}), true, "a0x210"},
        // The first child turns into a loop of count 2 like the second, but
        // only a change of the last child leads to another look.
        {"only the last child's change is looked at again",
         loop(1, {loop(1, {loop(2, {leaf(a, 1), leaf(b, 1)})}), loop(2, {leaf(c, 1), leaf(d, 1)})}), true,
         "1(2(a0x1 a1x1) 2(a2x1 a3x1))"},
    };
    for (const Case& simplified : cases) {
        SCOPED_TRACE(simplified.name);
        EXPECT_EQ(simplified.node->simplify(), simplified.changed);
        EXPECT_EQ(text(*simplified.node), simplified.result);
    }

    const auto absorbed = loop(1, {leaf(a, 3)});
    absorbed->simplify();
    EXPECT_TRUE(absorbed->getChildren().empty());
    EXPECT_EQ(absorbed->getProgramRef(), a);
    // The absorbed leaf's actor moves up, but the node keeps the parent program it was made with.
    EXPECT_EQ(absorbed->getParentProgram(), &program);

    // This is the tree the loop above has already simplified once, so that case must stay last in
    // the list. Its two loops of count 2 can now be joined into the root.
    const auto again = cases.back().node;
    EXPECT_TRUE(again->simplify());
    EXPECT_EQ(text(*again), "2(a0x1 a1x1 a2x1 a3x1)");
}

TEST_F(SDFScheduleNodeTest, TheRunCounterCountsDownToZeroAndNoFurther) {
    const auto node = leaf(a, 2);
    // A new node's counter starts at 0, so it has to be reset to the count before the first
    // decrement.
    node->resetCounter();
    EXPECT_EQ(node->getCounter(), 2u);
    node->decrementCounter();
    node->decrementCounter();
    EXPECT_EQ(node->getCounter(), 0u);
    EXPECT_THAT([&] { node->decrementCounter(); },
                ThrowsMessage<orvogen::NegativeScheduleCounter>(
                    StrEq("A counter in a simulated run of the schedule has become negative.")));
    EXPECT_EQ(node->getCounter(), 0u);
}

TEST_F(SDFScheduleNodeTest, CountProductsBeyond64BitsAreRefused) {
    // The product of two such counts is 2^64, one more than 64 bits can hold.
    const std::uint64_t half = std::uint64_t{1} << 32;
    const auto node = loop(half, {});
    EXPECT_THROW(node->multiplyCount(half), orvogen::SDFScheduleOverflow);
    EXPECT_EQ(node->getCount(), half);
    EXPECT_THROW(node->mergeSubSchedule(*loop(half, {leaf(a, 1)})), orvogen::SDFScheduleOverflow);
    // The product is checked before the children are taken, so the refused merge leaves no
    // half-filled loop.
    EXPECT_TRUE(node->getChildren().empty());
    const auto folded = loop(half, {loop(half, {leaf(a, 1)}), loop(half, {leaf(b, 1)})});
    EXPECT_THROW(folded->simplify(), orvogen::SDFScheduleOverflow);
    // 2^32 * (2^32 - 1) is 2^64 - 2^32 and still fits, so the limit is not drawn too low; the
    // refusals before it have not changed the node.
    node->multiplyCount(half - 1);
    EXPECT_EQ(node->getCount(), half * (half - 1));
}

// Derives from both bases because acceptGenerator takes a plain Generator and needs an SDFVisitor
// behind it. It records the nodes it is given and does not descend.
class Visitor : public orvoutil::gen::Generator, public orvogen::sdf::gen::SDFVisitor {
public:
    void visitActor(std::shared_ptr<Actor>) override {}
    void visitActorTypeSpecialization(std::shared_ptr<orvogen::sdf::ActorTypeSpecialization>) override {}
    void visitModel(std::shared_ptr<orvogen::sdf::Model>) override {}
    void visitSDFGraph(std::shared_ptr<orvogen::sdf::SDFGraph>) override {}
    void visitSDFScheduleNode(std::shared_ptr<SDFScheduleNode> node) override { visited.push_back(node); }

    std::vector<std::shared_ptr<SDFScheduleNode>> visited;
};

TEST_F(SDFScheduleNodeTest, OnlyAnSDFVisitorVisitsANodeAndItAloneDecidesOnTheChildren) {
    const auto root = loop(1, {leaf(a, 1)});
    Visitor visitor;
    root->acceptGenerator(visitor);
    // The leaf below the root is missing here because the visitor did not ask for it.
    EXPECT_EQ(visitor.visited, std::vector<std::shared_ptr<SDFScheduleNode>>{root});

    orvoutil::gen::Generator other;
    EXPECT_THAT([&] { root->acceptGenerator(other); },
                ThrowsMessage<orvogen::sdf::gen::NoSDFVisitor>(StrEq("Generator is not an SDFVisitor!")));
}

TEST_F(SDFScheduleNodeTest, EdgeLabelsShowDelayAndRatesOnThreeGraphvizLines) {
    RateGraph rated = withoutActors(2);
    rated.edge(0, 1, 3, 4, 2);
    std::ostringstream out;
    orvogen::sdf::SDFSchedulerEdgeLabelWriter(rated.graph())(out, *boost::edges(rated.graph()).first);
    // In the raw string each \n stays a backslash and a letter, which Graphviz itself turns into a
    // line break.
    EXPECT_EQ(out.str(), R"([label="d: 2\np: 3\nc: 4"])");
}

} // namespace
