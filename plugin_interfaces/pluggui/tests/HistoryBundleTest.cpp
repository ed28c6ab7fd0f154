/*
 * Checks that a history bundle keeps values and properties apart for inputs, outputs, state
 * variables and config variables. A table of member pointers describes the four kinds, and the
 * parameterised tests run the same steps on each of them. Two plain tests cover new bundles and
 * copying. Buffers are held by shared pointers, so the tests compare raw addresses for identity
 * and use counts for ownership.
 */
#include "plugin/gui/HistoryBundle.h"

#include <gtest/gtest.h>
#include <string>

using plugin::gui::DeviceHistoryBundle;
using plugin::gui::HistoryBundle;
using plugin::gui::PropertyBuffer;
using plugin::gui::UnitHistoryBundle;
using plugin::gui::VariableHistoryBuffer;

namespace {

// The four operations of one kind of variable.
struct Kind {
    // Also serves as the suffix of the test name, so it must be made of characters gtest accepts
    // there and differ between rows.
    const char* name;
    void (HistoryBundle::*addHistory)(const char*, std::shared_ptr<VariableHistoryBuffer>);
    void (HistoryBundle::*addProperties)(const char*, std::shared_ptr<PropertyBuffer>);
    VariableHistoryBuffer* (HistoryBundle::*getHistory)(const char*) const;
    PropertyBuffer* (HistoryBundle::*getProperties)(const char*) const;
};

// A row added here is run through all the parameterised tests and is also cross-checked against
// the other rows.
const Kind kinds[] = {
    {"Input", &HistoryBundle::addInputHistory, &HistoryBundle::addInputPropertyHistory,
     &HistoryBundle::getInputHistory, &HistoryBundle::getInputProperty},
    {"Output", &HistoryBundle::addOutputHistory, &HistoryBundle::addOutputPropertyHistory,
     &HistoryBundle::getOutputHistory, &HistoryBundle::getOutputProperty},
    {"StateVariable", &HistoryBundle::addStateVariableHistory,
     &HistoryBundle::addStateVariablePropertyHistory, &HistoryBundle::getStateVariableHistory,
     &HistoryBundle::getStateVariableProperty},
    {"ConfigVariable", &HistoryBundle::addConfigVariableHistory,
     &HistoryBundle::addConfigVariablePropertyHistory, &HistoryBundle::getConfigVariableHistory,
     &HistoryBundle::getConfigVariableProperty},
};

class HistoryBundleKind : public ::testing::TestWithParam<Kind> {
protected:
    HistoryBundle m_bundle;
    // The fixture holds one reference to each of its two buffers, so a use count of 1 means that
    // the bundle has let go.
    std::shared_ptr<VariableHistoryBuffer> m_history = VariableHistoryBuffer::create(4);
    std::shared_ptr<PropertyBuffer> m_properties = PropertyBuffer::create();
};

TEST_P(HistoryBundleKind, FindsWhatWasEnteredUnderItsNameOnly) {
    const Kind& kind = GetParam();
    (m_bundle.*kind.addHistory)("x", m_history);
    (m_bundle.*kind.addProperties)("x", m_properties);
    EXPECT_EQ((m_bundle.*kind.getHistory)("x"), m_history.get());
    EXPECT_EQ((m_bundle.*kind.getProperties)("x"), m_properties.get());
    EXPECT_EQ((m_bundle.*kind.getHistory)("y"), nullptr);
    EXPECT_EQ((m_bundle.*kind.getProperties)("y"), nullptr);

    // The same name x must stay unknown to the other three kinds; this would fail if two kinds
    // shared a store.
    for (const Kind& other : kinds) {
        // std::string makes this compare the characters; two const char pointers would compare
        // addresses.
        if (std::string(other.name) == kind.name)
            continue;
        EXPECT_EQ((m_bundle.*other.getHistory)("x"), nullptr) << other.name;
        EXPECT_EQ((m_bundle.*other.getProperties)("x"), nullptr) << other.name;
    }
}

TEST_P(HistoryBundleKind, ASecondEntryReplacesTheFirst) {
    const Kind& kind = GetParam();
    auto second = VariableHistoryBuffer::create(1);
    auto secondProperties = PropertyBuffer::create();
    (m_bundle.*kind.addHistory)("x", m_history);
    (m_bundle.*kind.addHistory)("x", second);
    (m_bundle.*kind.addProperties)("x", m_properties);
    (m_bundle.*kind.addProperties)("x", secondProperties);
    EXPECT_EQ((m_bundle.*kind.getHistory)("x"), second.get());
    EXPECT_EQ((m_bundle.*kind.getProperties)("x"), secondProperties.get());
    EXPECT_EQ(m_history.use_count(), 1);
    EXPECT_EQ(m_properties.use_count(), 1);
}

// Properties and a history are entered in turn, on a bundle that is otherwise empty, so either
// alone must count as content.
TEST_P(HistoryBundleKind, AnyEntryMakesItNonEmptyUntilCleared) {
    const Kind& kind = GetParam();
    (m_bundle.*kind.addProperties)("x", m_properties);
    EXPECT_FALSE(m_bundle.empty());
    m_bundle.clear();
    EXPECT_TRUE(m_bundle.empty());
    EXPECT_EQ((m_bundle.*kind.getProperties)("x"), nullptr);
    EXPECT_EQ(m_properties.use_count(), 1);

    (m_bundle.*kind.addHistory)("x", m_history);
    EXPECT_FALSE(m_bundle.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, HistoryBundleKind, ::testing::ValuesIn(kinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HistoryBundle, StartsEmpty) {
    EXPECT_TRUE(HistoryBundle().empty());
    EXPECT_TRUE(UnitHistoryBundle().empty());
    EXPECT_TRUE(DeviceHistoryBundle().empty());
}

TEST(HistoryBundle, CopiesShareTheBuffers) {
    auto history = VariableHistoryBuffer::create(2);
    UnitHistoryBundle bundle;
    bundle.addOutputHistory("y", history);

    UnitHistoryBundle copy(bundle);
    EXPECT_EQ(copy.getOutputHistory("y"), history.get());
    DeviceHistoryBundle assigned;
    // The two bundle types differ, so the assignment goes through their common base and copies
    // that part.
    static_cast<HistoryBundle&>(assigned) = bundle;
    EXPECT_EQ(assigned.getOutputHistory("y"), history.get());

    bundle.clear();
    EXPECT_EQ(copy.getOutputHistory("y"), history.get());
    // Three owners remain: history itself, copy and assigned. Clearing bundle released its own
    // reference and left the others.
    EXPECT_EQ(history.use_count(), 3);
}

} // namespace
