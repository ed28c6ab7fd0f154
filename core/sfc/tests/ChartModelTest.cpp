/*
 * Checks how a chart is read from XML text and written back, and how its items behave when they
 * are removed, searched or counted. Charts come either from text, through the fixture's read(), or
 * from items linked in code with chain() and appendBranch(). Many results are compared in the
 * short notation of structure(): "A[...|...]" is an alternative construct, "P[...]" a parallel
 * one, "T(...)" a transition with its guard and "J>" a jump. Tests on removal also compare the
 * notices a Recorder collects, in the order they arrive.
 */
#include "ChartTestSupport.h"
#include "ChartXml.h"
#include "util/Exception.h"

#include <gtest/gtest.h>

namespace {

using namespace chart_testing;
using orvogen::gen::session::SerializationIdSession;
using orvogen::sfc::Model;
using orvogen::sfc::SFCJump;
using orvogen::sfc::SFCSimple;

class ChartModel : public ChartFixture {
protected:
    // The first chart of the md:sfcs text, read with a default time slice of 0.01 s.
    std::shared_ptr<Model> read(const std::string& content) {
        // The parsed document lives until read() returns, so the tests use the chart after its
        // source is gone; the chart must not depend on it. front() needs at least one chart in the
        // content.
        const ParsedChart parsed(sfcs(content));
        return Model::create(m_project.get(), parsed.charts().front(), SerializationIdSession::create(),
                             util::XTime(10u));
    }

    // The items go into the text as they are, without escaping or checks, which lets a test place
    // unknown or damaged elements in a sequence.
    static std::string sequence(const std::string& items) {
        return "<md:sfc md:id=\"c\"><md:sfcSequence>" + items + "</md:sfcSequence></md:sfc>";
    }

    // The slice of 10000000 ns equals the default that read() passes in. The id and name are not
    // escaped, so they must be valid inside an attribute.
    static std::string stepElement(const std::string& id, const std::string& name) {
        return "<md:sfcSimple md:id=\"" + id + "\" md:name=\"" + name +
               "\"><md:timeslice md:nsec=\"10000000\" md:sec=\"0\"/></md:sfcSimple>";
    }

    // GoogleTest makes a new fixture object for each test, so no notice carries over from one test
    // to the next.
    Recorder m_recorder;
};

// The chart gathers what could get lost on the way: characters that XML must escape, a name
// outside ASCII, both kinds of construct, a jump out of a branch and one into a branch, and
// differing time slices.
TEST_F(ChartModel, WritingReadingAndWritingAgainGivesTheSameText) {
    const auto s0 = step("Start");
    const auto t0 = transition("a > 1 && b < 2 || \"q\" & <x>");
    const auto a = alternative();
    const auto t1 = transition("x < 2");
    const auto s1 = step("Schritt \xc3\xa4");
    const auto j1 = jump(s0);
    const auto t2 = transition("x >= 2");
    const auto s2 = step("S2");
    const auto p = parallel();
    const auto s3 = step("S3");
    const auto t3 = transition("true");
    const auto s4 = step("S4");
    const auto s5 = step("S5");
    const auto t4 = transition("c");
    const auto j = jump(s4);
    // A floating-point XTime counts seconds, an integer one milliseconds: 2.5 is written as sec 2
    // and nsec 500000000, while 10u comes out as nsec 10000000.
    static_cast<SFCSimple&>(*s1).setTimeSlice(util::XTime(2.5));
    static_cast<SFCSimple&>(*s5).setTimeSlice(util::XTime(0u));
    m_chart->setRootItem(s0);
    chain({s0, t0, a, p, t4, j});
    // The branch is opened with its first item alone; the chain() that follows hangs the rest of
    // the branch on that item.
    a->appendBranch(t1);
    chain({t1, s1, j1});
    a->appendBranch(t2);
    chain({t2, s2});
    p->appendBranch(s3);
    chain({s3, t3, s4});
    p->appendBranch(s5);
    const std::string expectedStructure =
        "Start T(a > 1 && b < 2 || \"q\" & <x>) A[T(x < 2) Schritt \xc3\xa4 "
        "J>Start|T(x >= 2) S2] P[S3 T(true) S4|S5] T(c) J>S4";
    ASSERT_EQ(structure(m_chart->getRootItem()), expectedStructure);

    const std::string first = written({m_chart});
    EXPECT_NE(first.find("md:nsec=\"10000000\" md:sec=\"0\""), std::string::npos) << first;
    EXPECT_NE(first.find("md:nsec=\"500000000\" md:sec=\"2\""), std::string::npos) << first;
    const ParsedChart parsed(first);
    // The default here is 1 ms, not the 10 ms of read(). If writing dropped a slice, the step
    // would come back with 1 ms and the second text would differ from the first.
    const auto again = Model::create(m_project.get(), parsed.charts().front(),
                                     SerializationIdSession::create(), util::XTime(1u));
    EXPECT_EQ(structure(again->getRootItem()), expectedStructure);
    // structure() shows no time slices, so this comparison of whole texts is what covers them, the
    // zero slice of S5 included. It also requires both writings to hand out the same identifiers.
    EXPECT_EQ(written({again}), first);
    EXPECT_EQ(static_cast<SFCSimple&>(*again->findSFCSimple("Schritt \xc3\xa4")).getTimeSlice(),
              util::XTime(2.5));
}

// Neither time survives a detour through a double with its 53 bits: 123456789012 s and 999999999
// ns as one number need 67. The second time pairs the largest unsigned 64-bit count of seconds,
// 2^64 - 1, with a single nanosecond.
TEST_F(ChartModel, TimeSlicesReadBackBitForBit) {
    const auto chart =
        read(sequence("<md:sfcSimple md:id=\"s\" md:name=\"S\"><md:timeslice md:sec=\"123456789012\" "
                      "md:nsec=\"999999999\"/></md:sfcSimple><md:sfcSimple md:id=\"n\" md:name=\"N\">"
                      "<md:timeslice md:sec=\"18446744073709551615\" md:nsec=\"1\"/></md:sfcSimple>"));
    const std::string text = written({chart});
    EXPECT_NE(text.find("md:nsec=\"999999999\" md:sec=\"123456789012\""), std::string::npos) << text;
    EXPECT_NE(text.find("md:nsec=\"1\" md:sec=\"18446744073709551615\""), std::string::npos) << text;
}

TEST_F(ChartModel, TheRootMayBeATransitionAndTheInitialStateIsTheFirstTopLevelStep) {
    const auto chart = read(sequence("<md:sfcTransition md:id=\"t\" md:guard=\"true\"/>" +
                                     stepElement("s", "S") + stepElement("u", "U")));
    EXPECT_EQ(structure(chart->getRootItem()), "T(true) S U");
    EXPECT_EQ(chart->getInitialState()->getName().toStdString(), "S");
    EXPECT_EQ(chart->numSFCSimples(), 2u);
}

// The initial state is sought along the top-level sequence and the count starts from it, so here
// there is no state and the count is 0. findSFCSimple() also descends into branches and still
// finds S.
TEST_F(ChartModel, StepsOnlyInsideBranchesGiveNoInitialState) {
    const auto chart = read(sequence("<md:sfcAlternative md:id=\"a\"><md:sfcSequence>" +
                                     stepElement("s", "S") + "</md:sfcSequence></md:sfcAlternative>"));
    EXPECT_EQ(chart->getInitialState(), nullptr);
    EXPECT_EQ(chart->numSFCSimples(), 0u);
    EXPECT_EQ(chart->findSFCSimple("S")->getName().toStdString(), "S");
}

TEST_F(ChartModel, ABranchThatIsALoneContainerOfTheSameKindIsFlattened) {
    const auto branch = [](const std::string& items) {
        return "<md:sfcSequence>" + items + "</md:sfcSequence>";
    };
    const std::string inner = "<md:sfcAlternative md:id=\"in\">" + branch(stepElement("b", "B")) +
                              branch(stepElement("c", "C") + stepElement("c2", "C2")) +
                              branch(stepElement("d", "D")) + "</md:sfcAlternative>";
    // The inner branches move up into the place of the branch that held them and keep their order:
    // A, then B, C C2 and D from the inner construct, then E.
    const auto flattened =
        read(sequence("<md:sfcAlternative md:id=\"out\">" + branch(stepElement("a", "A")) + branch(inner) +
                      branch(stepElement("e", "E")) + "</md:sfcAlternative>"));
    EXPECT_EQ(structure(flattened->getRootItem()), "A[A|B|C C2|D|E]");

    // Branches of three items and more are linked again item after item.
    for (const std::string kind : {"Alternative", "Parallel"}) {
        const auto construct = [&kind](const std::string& branches) {
            return "<md:sfc" + kind + " md:id=\"" + kind + "\">" + branches + "</md:sfc" + kind + ">";
        };
        const auto chart = read(sequence(
            construct(branch(stepElement("a", "A")) +
                      branch(construct(
                          branch(stepElement("b", "B") + stepElement("b2", "B2") + stepElement("b3", "B3")) +
                          branch(stepElement("c", "C") + stepElement("c2", "C2") + stepElement("c3", "C3") +
                                 stepElement("c4", "C4")))))));
        // The first letter of the kind is the one structure() prints: "A" for Alternative, "P" for
        // Parallel.
        EXPECT_EQ(structure(chart->getRootItem()), kind.substr(0, 1) + "[A|B B2 B3|C C2 C3 C4]");
    }

    // Merging is limited to equal kinds. Lifting B and C into the alternative construct would turn
    // steps that run side by side into a choice between them.
    const std::string parallelInside = "<md:sfcParallel md:id=\"in\">" + branch(stepElement("b", "B")) +
                                       branch(stepElement("c", "C")) + "</md:sfcParallel>";
    const auto kept = read(sequence("<md:sfcAlternative md:id=\"out\">" + branch(stepElement("a", "A")) +
                                    branch(parallelInside) + "</md:sfcAlternative>"));
    EXPECT_EQ(structure(kept->getRootItem()), "A[A|P[B|C]]");
}

// The first jump names a step that is read after it, in other letter case, so destinations can be
// resolved only once the items exist. An empty or missing destination leaves the jump open without
// a message; a name that matches nothing is logged, and the chart is read all the same.
TEST_F(ChartModel, JumpsResolveAfterReadingIdentifiersOfAnyCase) {
    // The capture has to exist before read(), because the message is logged during reading.
    const CapturedLog log;
    const auto chart = read(sequence(
        stepElement("sfcitem_simple_a", "A") + "<md:sfcJump md:id=\"j1\" md:dest=\"SFCITEM_Later\"/>" +
        "<md:sfcJump md:id=\"j2\" md:dest=\"nowhere\"/><md:sfcJump md:id=\"j3\" md:dest=\"\"/>" +
        "<md:sfcJump md:id=\"j4\"/>" + stepElement("sfcitem_later", "Later")));
    EXPECT_EQ(structure(chart->getRootItem()), "A J>Later J>- J>- J>- Later");
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"Error: Unable to resolve jump destination \"nowhere\"!"});
}

// Once written, the slice is explicit: 10 ms becomes 10000000 ns, and a later reader with another
// default still gets 10 ms.
TEST_F(ChartModel, AMissingTimeSliceIsTheDefaultAndIsWrittenAfterwards) {
    const auto chart = read(sequence("<md:sfcSimple md:id=\"s\" md:name=\"S\"/>"));
    EXPECT_EQ(chart->getInitialState()->getTimeSlice(), util::XTime(10u));
    EXPECT_NE(written({chart}).find("<md:timeslice md:nsec=\"10000000\" md:sec=\"0\"/>"), std::string::npos)
        << written({chart});
}

// The second chart has no items and is written nevertheless, with an empty sequence. Chart
// identifiers are numbered in the order the charts are passed, while a step's identifier is formed
// from its name in lower case, "S" giving "sfcitem_simple_s".
TEST_F(ChartModel, ChartsAreWrittenAsSiblingsWithFreshIdentifiers) {
    const auto other = Model::create(m_project.get());
    const auto s = step("S");
    m_chart->setRootItem(s);
    const std::string text = written({m_chart, other});
    EXPECT_NE(text.find("<md:sfc md:id=\"sfcmodel_1\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<md:sfc md:id=\"sfcmodel_2\">"), std::string::npos) << text;
    EXPECT_NE(text.find("md:id=\"sfcitem_simple_s\""), std::string::npos) << text;
    EXPECT_NE(text.find("<md:sfcSequence/>"), std::string::npos) << text;
    const ParsedChart parsed(text);
    ASSERT_EQ(parsed.charts().size(), 2u);
}

struct Malformed {
    // One whole md:sfc element; read() puts it into the md:sfcs text.
    std::string content;
    std::string message; // empty: the chart is read
};

// A damaged chart part is refused with a message or read as far as it makes
// sense; it never crashes.
TEST_F(ChartModel, MalformedChartsAreRefusedWithAMessage) {
    // The first seven inputs are refused, the others are read. The border is fine in places: an
    // unknown element is refused in a sequence but skipped directly inside a construct, and an
    // empty md:sec is refused while "x" passes. Repeated identifiers and a missing guard are
    // accepted too.
    const std::vector<Malformed> inputs = {
        {"<md:sfc md:id=\"c\"/>", "Error fetching child element 'md:sfcSequence'."},
        {sequence("<md:sfcStep md:id=\"x\"/>"), "Unknown chart item \"md:sfcStep\"."},
        {sequence(stepElement("a", "A") + "<foo/>"), "Unknown chart item \"foo\"."},
        {sequence("<md:sfcSimple md:id=\"s\" md:name=\"S\"><md:timeslice md:nsec=\"1\"/></md:sfcSimple>"),
         "Error fetching attribute 'md:sec'."},
        {sequence("<md:sfcSimple md:id=\"s\" md:name=\"S\"><md:timeslice md:sec=\"\" "
                  "md:nsec=\"1\"/></md:sfcSimple>"),
         "Error fetching attribute 'md:sec'."},
        {sequence("<md:sfcSimple md:id=\"s\" md:name=\"S\"><md:timeslice md:sec=\"1\"/></md:sfcSimple>"),
         "Error fetching attribute 'md:nsec'."},
        {sequence("<md:sfcSimple md:id=\"s\" md:name=\"S\" md:sdfModel=\"sdfmodel_gone\"/>"),
         "The step \"S\" runs the unknown subprogram \"sdfmodel_gone\"."},
        {sequence(""), ""},
        {sequence("<!-- note --> text " + stepElement("a", "A") + " more text"), ""},
        {sequence("<md:sfcAlternative md:id=\"a\"><junk/><md:sfcSequence/><md:sfcSequence>" +
                  stepElement("b", "B") + "</md:sfcSequence></md:sfcAlternative>"),
         ""},
        {sequence("<md:sfcAlternative md:id=\"a\"/><md:sfcParallel md:id=\"a\"/><md:sfcJump md:id=\"a\" "
                  "md:dest=\"a\"/>"),
         ""},
        {sequence("<md:sfcTransition/><md:sfcTransition md:guard=\"((((((\"/>"), ""},
        {sequence("<md:sfcSimple md:id=\"s\" md:name=\"S\"><md:timeslice md:sec=\"x\" md:nsec=\"-7\"/>"
                  "<md:timeslice md:sec=\"-1\" md:nsec=\"2000000000\"/></md:sfcSimple>"),
         ""},
        {"<md:sfc><md:sfcSequence/><md:sfcSequence>" + stepElement("a", "A") + "</md:sfcSequence></md:sfc>",
         ""},
    };
    for (const Malformed& input : inputs) {
        const CapturedLog log;
        try {
            const auto chart = read(input.content);
            // Reached when reading raised nothing, so an input that should have been refused fails
            // here.
            EXPECT_EQ(input.message, "") << input.content;
            // The results are not compared; writing and checking must merely get through a chart
            // read from damaged text. A util::Exception from either lands in the handler below and
            // fails against the empty message.
            written({chart});
            chart->checkGuards();
        } catch (const util::Exception& exception) {
            EXPECT_EQ(exception.what(), input.message) << input.content;
        }
    }
}

// The depth of 300 passes Model::maximumNesting. That limit is reported by structureFault();
// reading and writing do not refuse such a chart.
TEST_F(ChartModel, NestingManyLevelsDeepIsReadAndReleased) {
    std::string nested = stepElement("s", "S");
    // The transition behind each construct gives the next branch a second item. Without it every
    // level would be a lone parallel construct in its branch and would be flattened away.
    for (int i = 0; i < 300; ++i)
        nested = "<md:sfcParallel md:id=\"p\"><md:sfcSequence>" + nested +
                 "</md:sfcSequence></md:sfcParallel>" + "<md:sfcTransition md:guard=\"true\"/>";
    const auto chart = read(sequence(nested));
    EXPECT_EQ(chart->findSFCSimple("S")->getName().toStdString(), "S");
    const std::string text = written({chart});
    const ParsedChart parsed(text);
    EXPECT_EQ(written({Model::create(m_project.get(), parsed.charts().front(),
                                     SerializationIdSession::create(), util::XTime(10u))}),
              text);
}

TEST_F(ChartModel, RemovingTheOnlyItemOfABranchRemovesTheBranchQuietly) {
    const auto s0 = step("S0");
    const auto a = alternative();
    const auto t1 = transition("1");
    const auto t2 = transition("2");
    const auto s2 = step("S2");
    m_chart->setRootItem(s0);
    s0->insertAfter(a);
    a->appendBranch(t1);
    a->appendBranch(t2);
    t2->insertAfter(s2);
    m_recorder.watch(m_chart.get(), "chart");
    m_recorder.watch(a.get(), "a");
    m_recorder.name(t1.get(), "t1");
    m_recorder.name(t2.get(), "t2");
    // t1 is alone in its branch, so the branch goes with it. The one notice is BranchRemoved; the
    // chart sends no ItemRemoved for t1.
    m_chart->removeItem(t1);
    EXPECT_EQ(structure(m_chart->getRootItem()), "S0 A[T(2) S2]");
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::BranchRemoved, "t1", ""}}));
    // t2 has a successor, so the branch stays and S2 now opens it. Removal does not keep the chart
    // well formed: an alternative branch should open with a transition, which structureFault()
    // checks.
    m_chart->removeItem(t2);
    EXPECT_EQ(structure(m_chart->getRootItem()), "S0 A[S2]");
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::ItemRemoved, "chart", "t2"}}));
    // A removed item gives up both links, so a handle that outlives the removal does not lead back
    // into the chart.
    EXPECT_EQ(t2->getNext(), nullptr);
    EXPECT_EQ(t2->getPrev(), nullptr);
}

TEST_F(ChartModel, RemovingAContainerTakesItsBranchesAlong) {
    const auto s0 = step("S0");
    const auto a = alternative();
    const auto t1 = transition("1");
    const auto s1 = step("S1");
    const auto t = transition("after");
    m_chart->setRootItem(s0);
    chain({s0, a, t});
    a->appendBranch(t1);
    t1->insertAfter(s1);
    // The neighbours S0 and T(after) are linked to each other, and the count of steps falls from
    // two to one because S1 leaves with its branch.
    m_chart->removeItem(a);
    EXPECT_EQ(structure(m_chart->getRootItem()), "S0 T(after)");
    EXPECT_EQ(m_chart->findSFCSimple("S1"), nullptr);
    EXPECT_EQ(m_chart->numSFCSimples(), 1u);
}

TEST_F(ChartModel, RemovingTheRootItemMakesItsSuccessorTheRoot) {
    const auto s0 = step("S0");
    const auto t = transition();
    const auto s1 = step("S1");
    m_chart->setRootItem(s0);
    chain({s0, t, s1});
    m_recorder.watch(m_chart.get(), "chart");
    m_recorder.name(t.get(), "t");
    m_recorder.name(s0.get(), "S0");
    m_chart->removeItem(s0);
    EXPECT_EQ(m_chart->getRootItem(), t);
    EXPECT_EQ(structure(m_chart->getRootItem()), "T(false) S1");
    // The new root is announced before the removal, so a listener that hears ItemRemoved has
    // already been told of it.
    EXPECT_EQ(m_recorder.take(), (std::vector<Notice>{{DataRole::RootItemChanged, "t", ""},
                                                      {DataRole::ItemRemoved, "chart", "S0"}}));
}

TEST_F(ChartModel, UniqueStepNamesAppendTheFirstFreeNumber) {
    const auto s = step("Step");
    const auto s2 = step("Step2");
    const auto s3 = step("Item3");
    m_chart->setRootItem(s);
    chain({s, s2, s3});
    EXPECT_EQ(m_chart->generateUniqueSimpleName(std::string("Step")).toStdString(), "Step3");
    // The number goes behind the whole name and starts at 2; the digit already there is not
    // counted up, so "Item3" gives "Item32" and not "Item4".
    EXPECT_EQ(m_chart->generateUniqueSimpleName(std::string("Item3")).toStdString(), "Item32");
    EXPECT_EQ(m_chart->generateUniqueSimpleName(std::string("Other")).toStdString(), "Other");
}

TEST_F(ChartModel, StepsAreFoundDepthFirstAndCountedFromTheInitialStep) {
    const auto a0 = alternative();
    const auto early = step("Early");
    const auto s1 = step("S1");
    const auto p = parallel();
    const auto s2 = step("S2");
    const auto twin = step("Twin");
    const auto s3 = step("S3");
    m_chart->setRootItem(a0);
    chain({a0, s1, p, s3});
    a0->appendBranch(early);
    p->appendBranch(s2);
    p->appendBranch(twin);
    static_cast<SFCSimple&>(*s3).setName(util::XmlString("Late"));
    EXPECT_EQ(m_chart->getInitialState(), s1);
    // Early lies in the construct before the initial step S1 and is not counted; S1, S2, Twin and
    // Late make four.
    EXPECT_EQ(m_chart->numSFCSimples(), 4u);
    EXPECT_EQ(m_chart->findSFCSimple("Twin"), twin);
    EXPECT_EQ(m_chart->findSFCSimple("Early"), early);
    EXPECT_EQ(m_chart->findSFCSimple("none"), nullptr);
    // The typed null pointer selects the overload that searches by subprogram. None of these steps
    // has one, so the first step in depth-first order is found, which is Early and not the initial
    // step.
    EXPECT_EQ(m_chart->findSFCSimple(std::shared_ptr<orvogen::model::Program>()), early);
}

} // namespace
