/*
 * Checks the value a variable has during a run, kept in a session apart from the model. The
 * session starts with the model's value, takes writes of its own and collects them in a history of
 * limited depth. Polling announces what is new on the variable, where an observer of the fixture
 * records it. Most tests poll once to get the starting value out of the way, then write, poll
 * again and compare the recorded histories. The last one writes from a second thread while the
 * test thread polls.
 */
#include "orvogen/sim/session/VariableSession.h"

#include "DeviceTestSupport.h"
#include "orvogen/model/Variable.h"

#include <thread>

namespace {

using namespace device_testing;
using orvogen::model::Variable;
using orvogen::model::VariableType;
using orvogen::observer::DataRole;
using orvogen::sim::session::VariableSession;
using zeb::core::variant::Variant;

// The histories and property buffers announced on a variable.
class Published : public util::observer::Observer<DataRole, Variant> {
public:
    using Pair = std::pair<VariableSession::History, VariableSession::Properties>;

    void on_notify(const DataRole& role, ObservableType*, const Variant& value) override {
        if (role != DataRole::VariableHistoryUpdated)
            return;
        std::vector<int> values;
        // The type asked for here has to be the type the session put into the variant.
        const Pair pair = value.get<Pair>();
        for (auto entry = pair.first->begin(0); entry != pair.first->end(); ++entry)
            values.push_back(entry->toInt32());
        // Both vectors grow together, so the same index in histories and properties belongs to the
        // same announcement.
        histories.push_back(values);
        properties.push_back(pair.second);
    }
    std::vector<std::vector<int>> histories;
    std::vector<VariableSession::Properties> properties;
};

class VariableSessionTest : public DeviceTest {
protected:
    void SetUp() override {
        m_variable = Variable::create(VariableType::create(type("int32"), "v"), type("int32"),
                                      VariableType::ReadWrite);
        // Written before the session is created, so 7 becomes the session's starting value and the
        // first history announced.
        m_variable->write(Variant(7));
        m_variable->registerObserver(DataRole::VariableHistoryUpdated, &m_published);
        m_session = VariableSession::create(m_variable.get());
    }

    // Writes through the session, not the variable, and includes last: writeRange(1, 3) writes 1,
    // 2 and 3.
    void writeRange(int first, int last) {
        for (int value = first; value <= last; ++value)
            m_session->write(Variant(value));
    }

    std::shared_ptr<Variable> m_variable;
    Published m_published;
    // Declared last and so released first, because the session was given no more than a raw
    // pointer to the variable.
    std::shared_ptr<VariableSession> m_session;
};

TEST_F(VariableSessionTest, ARunReadsWhatItWroteAndLeavesTheModelAlone) {
    EXPECT_EQ(m_session->read().toInt32(), 7);
    m_session->write(Variant(8));
    EXPECT_EQ(m_session->read().toInt32(), 8);
    EXPECT_EQ(m_variable->read().toInt32(), 7);
    m_variable->write(Variant(3));
    // The model changed to 3 during the run without the session noticing. A reset drops the run's
    // 8 and takes the model's current value.
    m_session->reset();
    EXPECT_EQ(m_session->read().toInt32(), 3);
}

TEST_F(VariableSessionTest, APollHandsOutWhatIsNewOnce) {
    m_session->registerBufferSize(5);
    m_session->pollHistory();
    writeRange(1, 3);
    m_session->pollHistory();
    // Nothing was written since the previous poll, so this one announces nothing and the list
    // stays at two histories.
    m_session->pollHistory();
    EXPECT_EQ(m_published.histories, (std::vector<std::vector<int>>{{7}, {1, 2, 3}}));
    EXPECT_EQ(m_session->read().toInt32(), 3);

    // A property set since the last poll is announced with an empty history.
    EXPECT_TRUE(m_session->setProperty("debug", Variant(false)));
    EXPECT_FALSE(m_variable->getProperty("debug").toBool());
    m_session->pollHistory();
    // An ASSERT, because the lines below index the third entry and must not run without it.
    ASSERT_EQ(m_published.histories.size(), 3u);
    EXPECT_TRUE(m_published.histories[2].empty());
    EXPECT_TRUE(m_published.properties[2]->containsProperty("debug"));
    EXPECT_FALSE(m_session->setProperty("nonsense", Variant(1)));
}

TEST_F(VariableSessionTest, AnOverflowDropsTheOldestValuesSeedIncluded) {
    m_session->registerBufferSize(2);
    m_session->pollHistory();
    writeRange(1, 5);
    m_session->pollHistory();
    // Of the five values written, a depth of 2 keeps the last two, so 1, 2 and 3 are gone.
    EXPECT_EQ(m_published.histories.back(), (std::vector<int>{4, 5}));
}

TEST_F(VariableSessionTest, TheHistoryIsAsDeepAsTheLargestSizeAskedFor) {
    const auto depthAfterWrites = [this] {
        m_session->pollHistory();
        // 200 writes exceed the largest size used here, so the length of the next history is the
        // depth itself.
        writeRange(1, 200);
        m_session->pollHistory();
        return m_published.histories.back().size();
    };
    m_session->registerBufferSize(10);
    m_session->registerBufferSize(100);
    m_session->registerBufferSize(100);
    EXPECT_EQ(depthAfterWrites(), 100u);
    // 100 was registered twice, so one consumer of that size is left and the depth stays at 100.
    m_session->deregisterBufferSize(100);
    EXPECT_EQ(depthAfterWrites(), 100u);
    m_session->deregisterBufferSize(100);
    // 55 was never registered. Taking it away has no effect, and the remaining 10 sets the depth.
    m_session->deregisterBufferSize(55);
    EXPECT_EQ(depthAfterWrites(), 10u);
    m_session->deregisterBufferSize(10);
    // With no size registered at all, the newest value is still kept.
    EXPECT_EQ(depthAfterWrites(), 1u);
}

// A consumer that asks for no values at all gets the newest one only, as a
// history of capacity 0 keeps it, whether its size is the only one or the one
// left after a larger size went.
struct SizeChange {
    std::vector<unsigned> registered;
    std::vector<unsigned> deregistered;
};

class VariableSessionSizeTest : public VariableSessionTest, public testing::WithParamInterface<SizeChange> {};

TEST_P(VariableSessionSizeTest, NoValuesAskedForStillHandOutTheNewest) {
    for (const unsigned size : GetParam().registered)
        m_session->registerBufferSize(size);
    for (const unsigned size : GetParam().deregistered)
        m_session->deregisterBufferSize(size);
    m_session->pollHistory();
    writeRange(1, 3);
    m_session->pollHistory();
    m_session->pollHistory();
    // 7 comes from the first poll. Of 1, 2 and 3 just the 3 survives, and the third poll adds
    // nothing.
    EXPECT_EQ(m_published.histories, (std::vector<std::vector<int>>{{7}, {3}}));
    EXPECT_EQ(m_session->read().toInt32(), 3);
}

// In the second case 5 sets the depth until it is deregistered, which leaves 0 as the largest
// size, as in the first case.
INSTANTIATE_TEST_SUITE_P(ZeroSize, VariableSessionSizeTest,
                         testing::Values(SizeChange{{0}, {}}, SizeChange{{0, 5}, {5}}));

// The worker writes while the GUI thread polls: every value is handed out at
// most once, in order, and the newest one last.
TEST_F(VariableSessionTest, PollingWhileTheWorkerWritesLosesNoOrder) {
    // Smaller than the 2000 writes, so values may be dropped when the polls lag behind. The checks
    // therefore ask for order, not for completeness.
    m_session->registerBufferSize(1000);
    std::thread worker([this] { writeRange(1, 2000); });
    for (int poll = 0; poll < 200; ++poll)
        m_session->pollHistory();
    // The join comes before the last poll so that 2000 is in the history by then, and before the
    // ASSERT, because leaving the test with a joinable thread would end the process.
    worker.join();
    m_session->pollHistory();
    std::vector<int> seen;
    for (const auto& history : m_published.histories)
        seen.insert(seen.end(), history.begin(), history.end());
    ASSERT_FALSE(seen.empty());
    // The first entry is skipped because it can be the starting value 7, which is larger than the
    // 1 that may follow it.
    EXPECT_TRUE(std::is_sorted(seen.begin() + 1, seen.end()));
    // In a sorted list equal values are neighbours, so this finds a value handed out twice.
    EXPECT_EQ(std::adjacent_find(seen.begin() + 1, seen.end()), seen.end());
    EXPECT_EQ(seen.back(), 2000);
}

} // namespace
