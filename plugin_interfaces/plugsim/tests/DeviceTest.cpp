/*
 * Checks how a device talks to its callback: notifications become messages with fixed roles, and
 * connection calls and queries reach whichever callback the delegate holds. Most tests switch the
 * delegate from the editing fake to the session fake, then expect activity at the session and an
 * untouched editing fake. The rest cover the identity of payloads, the parent pointer and the
 * defaults that do nothing.
 */
#include "FakeCallbacks.h"
#include "Probes.h"
#include "plugin/simulation/DeviceMessage.h"
#include "zeb/core/StringList.h"

#include <gtest/gtest.h>
#include <string>

using plugin::simulation::Device;
using plugin::simulation::DeviceDelegate;
using zeb::core::StringList;
using zeb::core::variant::Variant;

namespace {

// The members depend on their order: the delegate takes the address of m_editing and the device
// takes the delegate, so each must be declared after what it uses. The device starts without a
// parent.
class DeviceBase : public ::testing::Test {
protected:
    fake::DeviceCallback m_editing;
    fake::DeviceCallback m_session;
    DeviceDelegate m_delegate{&m_editing};
    probe::Device m_device{m_delegate, nullptr};
};

// One notification and its expected role. One of the two pointers is set and the other null,
// depending on whether the notification takes two names or one; the test branches on notify2.
struct MessageCase {
    std::string label;
    void (Device::*notify2)(const char*, const char*);
    void (Device::*notify1)(const char*);
    plugin::plugin::DataRole role;
};

void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << c.label;
}

class DeviceMessage : public DeviceBase, public ::testing::WithParamInterface<MessageCase> {};

// Runs once per notification. Two names must arrive as a list in the order given, a single name as
// a plain string.
TEST_P(DeviceMessage, PostsItsRoleWithTheNamesInOrder) {
    const MessageCase& c = GetParam();
    // Switching first also proves that notifications follow the current callback.
    m_delegate.setSimCallback(&m_session);
    Variant expected;
    if (c.notify2) {
        (m_device.*c.notify2)("first", "second");
        expected = Variant(StringList{"first", "second"});
    } else {
        (m_device.*c.notify1)("first");
        expected = Variant(std::string("first"));
    }
    EXPECT_TRUE(m_editing.m_messages.empty());
    // Stops the test if the count is wrong, because front() on an empty vector is undefined.
    ASSERT_EQ(m_session.m_messages.size(), 1u);
    const auto& [role, value] = m_session.m_messages.front();
    EXPECT_EQ(role, c.role);
    // The payload type differs between the two forms, so each branch asks for the type it expects.
    if (c.notify2)
        EXPECT_EQ(value.get<StringList>(), expected.get<StringList>());
    else
        EXPECT_EQ(value.get<std::string>(), expected.get<std::string>());
}

namespace message = plugin::simulation::message;

// The roles are written as plain numbers instead of the named constants, so a renumbered constant
// makes the test fail.
INSTANTIATE_TEST_SUITE_P(
    Roles, DeviceMessage,
    ::testing::Values(MessageCase{"ActorVariantAdded", &Device::on_actorVariantAdded, nullptr, 1},
                      MessageCase{"ActorVariantRemoved", nullptr, &Device::on_actorVariantRemoved, 2},
                      MessageCase{"ActorVariantDisplayNameChanged",
                                  &Device::on_actorVariantDisplayNameChanged, nullptr, 3},
                      MessageCase{"InputAdded", &Device::on_inputAdded, nullptr, 4},
                      MessageCase{"InputRemoved", nullptr, &Device::on_inputRemoved, 5},
                      MessageCase{"InputRenamed", &Device::on_inputRenamed, nullptr, 6},
                      MessageCase{"OutputAdded", &Device::on_outputAdded, nullptr, 7},
                      MessageCase{"OutputRemoved", nullptr, &Device::on_outputRemoved, 8},
                      MessageCase{"OutputRenamed", &Device::on_outputRenamed, nullptr, 9}),
    [](const auto& info) { return info.param.label; });

// Pins the constants themselves. The array follows their numbering, so index 0 must hold 1 and
// index 8 must hold 9.
TEST(DeviceMessageRoles, AreTheFixedNumbers) {
    const plugin::plugin::DataRole roles[] = {
        message::ActorVariantAdded, message::ActorVariantRemoved, message::ActorVariantDisplayNameChanged,
        message::InputAdded,        message::InputRemoved,        message::InputRenamed,
        message::OutputAdded,       message::OutputRemoved,       message::OutputRenamed};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(roles[i], i + 1);
}

// Two notifications with the same name still have to carry separate values, which the differing
// ids show.
TEST_F(DeviceBase, EveryMessageIsANewValue) {
    m_device.on_inputRemoved("a");
    m_device.on_inputRemoved("a");
    ASSERT_EQ(m_editing.m_messages.size(), 2u);
    EXPECT_NE(m_editing.m_messages[0].second.id(), m_editing.m_messages[1].second.id());
}

// The callback has a parent of its own here, yet the device must answer with the pointer passed to
// its constructor, even if that is null.
TEST_F(DeviceBase, ParentIsTheOneGivenNotTheCallbacks) {
    fake::DeviceCallback parentCallback;
    m_editing.m_parent = &parentCallback;
    EXPECT_EQ(m_device.getParent(), nullptr);

    probe::Device child(m_delegate, &m_device);
    EXPECT_EQ(child.getParent(), &m_device);
    // A copy keeps the parent of its original; it does not become a child of it.
    probe::Device copy(child);
    EXPECT_EQ(copy.getParent(), &m_device);
}

TEST_F(DeviceBase, DeviceOperationsReachTheCurrentCallback) {
    m_delegate.setSimCallback(&m_session);
    // The fake answers true by default, so false shows that the callback's result is passed back.
    m_session.m_connectable = false;
    EXPECT_FALSE(m_device.connect());
    EXPECT_FALSE(m_device.disconnect());
    m_device.connected();
    m_device.disconnected();
    Variant payload(std::string("frame"));
    // Any role number is handed on, not just those of the notifications. The equal ids below show
    // that the payload arrives as the same value and is not rebuilt.
    m_device.postMessage(42, payload);
    EXPECT_TRUE(m_editing.calls().empty());
    EXPECT_EQ(m_session.calls(), (std::vector<std::string>{"connect", "disconnect", "connected",
                                                           "disconnected", "postMessage 42"}));
    ASSERT_EQ(m_session.m_messages.size(), 1u);
    EXPECT_EQ(m_session.m_messages.front().second.id(), payload.id());
}

TEST_F(DeviceBase, DeviceQueriesReachTheCurrentCallback) {
    // The fake's lists hold char pointers, so the names need writable arrays that outlive the
    // queries.
    char display[] = "display";
    char drawer[] = "drawer";
    char in[] = "in";
    char out[] = "out";
    m_session.m_variantNames = {display};
    m_session.m_variantTypes = {drawer};
    m_session.m_inputNames = {in};
    m_session.m_outputNames = {out};
    m_delegate.setSimCallback(&m_session);

    EXPECT_TRUE(m_device.hasActorVariant("display"));
    EXPECT_EQ(m_device.getActorVariantGlobalUseCount("display"), 2);
    // The fake answers 2 for a name it knows and -1 for another, so both results must come through
    // unchanged.
    EXPECT_EQ(m_device.getActorVariantGlobalUseCount("none"), -1);
    char** names = nullptr;
    char** types = nullptr;
    // A value no query would produce. The fake returns early when one pointer is null, so an
    // unchanged -5 and a null names show that the device passed the null on and wrote nothing
    // itself.
    int count = -5;
    m_device.getActorVariants(&names, nullptr, &count);
    EXPECT_EQ(names, nullptr);
    EXPECT_EQ(count, -5);
    m_device.getActorVariants(&names, &types, &count);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(names[0], "display");
    EXPECT_STREQ(types[0], "drawer");

    EXPECT_TRUE(m_device.hasInput("in"));
    // Asks for an input's name among the outputs, which catches a mix-up of the two lists.
    EXPECT_FALSE(m_device.hasOutput("in"));
    m_device.getInputs(&names, &count);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(names[0], "in");
    m_device.getOutputs(&names, &count);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(names[0], "out");
    EXPECT_TRUE(m_editing.calls().empty());
}

// Runs through a full cycle from init to close; none of the steps may reach the callback, so the
// log stays empty.
TEST_F(DeviceBase, DummyDoesNothing) {
    m_device.init();
    m_device.open();
    m_device.start();
    m_device.read();
    m_device.write();
    m_device.stop();
    m_device.close();
    EXPECT_FALSE(m_device.isConnected());
    EXPECT_TRUE(m_device.simulationDirectExec(Variant(1), Variant(2)).isEmpty());
    EXPECT_TRUE(m_editing.calls().empty());
}

} // namespace
