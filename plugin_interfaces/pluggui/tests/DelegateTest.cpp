/*
 * Tests how the delegates stand between a widget and two callbacks, one for the engine side and
 * one for the GUI side. The GUI fake writes into the engine fake's log, so a single list shows
 * which side a call reached and in which order. Widgets attach to their delegate on construction
 * and detach on destruction, and a filled history bundle reaches them through flush(). A unit
 * delegate holds one widget at a time, while a device delegate holds several.
 */
#include "GuiFakes.h"
#include "plugin/gui/DeviceInterface.h"
#include "plugin/gui/UnitInterface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using zeb::core::variant::Variant;

namespace {

// A block widget's interface part that counts what it is shown.
class ShownUnit : public plugin::gui::UnitInterface {
public:
    using UnitInterface::UnitInterface;
    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        ++updates;
        // A bundle without a history for x leaves an empty Variant.
        lastInput = bundle.getInputHistory("x") ? bundle.getInputHistory("x")->last() : Variant();
    }
    int updates = 0;
    Variant lastInput;
};

class ShownDevice : public plugin::gui::DeviceInterface {
public:
    explicit ShownDevice(plugin::gui::DeviceDelegate& delegate, std::vector<std::string>& log,
                         std::string name)
        : DeviceInterface(delegate), m_log(log), m_name(std::move(name)) {}
    void update(const plugin::gui::DeviceHistoryBundle&) override { m_log.push_back(m_name + " update"); }
    void connected() override { m_log.push_back(m_name + " connected"); }
    void on_messageReceived(plugin::plugin::DataRole role, const Variant&) override {
        m_log.push_back(m_name + " message " + std::to_string(role));
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class UnitDelegateTest : public ::testing::Test {
protected:
    std::vector<std::string>& log() { return m_engine.calls(); }

    fake::UnitCallback m_engine;
    fake::UnitCallback m_session;
    // m_gui keeps a reference to the log inside m_engine, so m_engine must stay declared above it.
    fake::GuiUnitCallback m_gui{m_engine.calls()};
    probe::UnitDelegate m_delegate{&m_engine, &m_gui};
};

TEST_F(UnitDelegateTest, SwitchingTheEngineSideRegistersEveryKeptSizeOnTheNewCallbackOnly) {
    m_delegate.registerInput("x", 5);
    m_delegate.registerInput("x", 10);
    m_delegate.registerConfigVariable("gain", 1);
    m_delegate.registerOutput("y", 2);
    m_delegate.registerStateVariable("s", 3);
    // This name was not registered before, so no call may reach the engine side.
    m_delegate.deregisterInput("never");
    EXPECT_THAT(log(), ElementsAre("registerInput x 5", "registerInput x 10", "registerConfigVariable gain 1",
                                   "registerOutput y 2", "registerStateVariable s 3"));

    // m_session has its own log, so what is replayed on it stays apart from the first five calls.
    m_delegate.setSimCallback(&m_session);
    // The replay goes by kind, not in the order of registration, and x arrives once with its
    // latest size 10 instead of 5.
    EXPECT_THAT(m_session.calls(), ElementsAre("registerInput x 10", "registerOutput y 2",
                                               "registerStateVariable s 3", "registerConfigVariable gain 1"));
    EXPECT_EQ(m_delegate.getSimCallback(), &m_session);
    EXPECT_EQ(log().size(), 5u) << "nothing withdrawn from the old callback";

    m_delegate.deregisterInput("x");
    // Deregistering hands over the kept size, 10, though the caller gives the name alone.
    EXPECT_EQ(m_session.calls().back(), "deregisterInput x 10");
    EXPECT_TRUE(m_delegate.registeredInputs().empty());
}

TEST_F(UnitDelegateTest, WithoutAnEngineSideSizesAreKeptForTheNextCallback) {
    m_delegate.setSimCallback(nullptr);
    m_delegate.registerInput("x", 4);
    m_delegate.setSimCallback(&m_session);
    EXPECT_THAT(m_session.calls(), ElementsAre("registerInput x 4"));
}

TEST_F(UnitDelegateTest, FlushWaitsForAWidgetAndForSomethingToShow) {
    // With neither a widget nor any data, flush() must simply return.
    m_delegate.flush();
    m_delegate.historyBundle().addInputHistory("x", probe::oneValue(Variant(7)));
    m_delegate.flush();
    EXPECT_FALSE(m_delegate.historyBundle().empty()) << "kept until a widget is attached";

    ShownUnit widget(m_delegate);
    EXPECT_EQ(m_delegate.getInterface(), &widget);
    m_delegate.flush();
    EXPECT_EQ(widget.updates, 1);
    EXPECT_EQ(widget.lastInput.toInt(), 7);
    EXPECT_TRUE(m_delegate.historyBundle().empty());
    m_delegate.flush();
    EXPECT_EQ(widget.updates, 1) << "an empty bundle is not delivered";
}

TEST_F(UnitDelegateTest, WidgetWritesReachTheGuiSideThenTheEngineSideAndReadsTheEngineSideOnly) {
    ShownUnit widget(m_delegate);
    m_engine.define(fake::Input, "x", Variant(1));
    widget.writeInput("x", Variant(3));
    widget.setInputProperty("x", "visible", Variant(true));
    widget.beginTransaction(QStringLiteral("edit"));
    // The read must come before the log is checked, since it adds the last expected entry. The
    // value 3 shows that the earlier write reached the engine fake.
    EXPECT_EQ(widget.readInput("x").toInt(), 3);
    // Property writes skip the GUI side and transactions skip the engine side; a value write is
    // followed by setValueChangedAsync on the engine side.
    EXPECT_THAT(log(),
                ElementsAre("gui writeInput x", "writeInput x 3", "setValueChangedAsync",
                            "setInputProperty x visible true", "gui beginTransaction edit", "readInput x"));
}

TEST_F(UnitDelegateTest, AWidgetOfABlockOutOfItsGraphReadsNothingAndDoesNotCrash) {
    ShownUnit widget(m_delegate);
    m_delegate.setSimCallback(nullptr);
    EXPECT_TRUE(widget.readOutput("y").isEmpty());
    EXPECT_FALSE(widget.setOutputProperty("y", "visible", Variant(true)));
    widget.writeOutput("y", Variant(1));
    // The GUI side is still told of the write; without an engine side, nothing else is logged.
    EXPECT_THAT(log(), ElementsAre("gui writeOutput y"));
}

TEST_F(UnitDelegateTest, OnlyTheAttachedWidgetDetaches) {
    // A pointer lets the first widget be destroyed while the second is attached.
    auto first = std::make_unique<ShownUnit>(m_delegate);
    {
        ShownUnit second(m_delegate);
        EXPECT_EQ(m_delegate.getInterface(), &second);
        first.reset();
        EXPECT_EQ(m_delegate.getInterface(), &second)
            << "the replaced widget leaves the current one attached";
    }
    EXPECT_EQ(m_delegate.getInterface(), nullptr);
    EXPECT_EQ(m_delegate.executionMode(), plugin::gui::SimulationMode);
}

TEST(DeviceDelegateTest, FlushesEveryWidgetOnceAndFansOutTheDevicesNews) {
    fake::DeviceCallback engine;
    fake::GuiDeviceCallback gui(engine.calls());
    probe::DeviceDelegate delegate(&engine, &gui);
    std::vector<std::string> log;
    {
        ShownDevice dialog(delegate, log, "dialog");
        ShownDevice toolbar(delegate, log, "toolbar");
        EXPECT_EQ(delegate.numInterfaces(), 2u);
        delegate.historyBundle().addOutputHistory("y", probe::oneValue(Variant(1)));
        delegate.flush();
        // The first flush empties the bundle, so this one must add nothing. The 6 entries expected
        // below are two widgets times one update, one connected and one message.
        delegate.flush();
        delegate.connected();
        delegate.messageReceived(plugin::plugin::DataRole(3), Variant(1));
        EXPECT_EQ(log.size(), 6u);
        EXPECT_TRUE(delegate.historyBundle().empty());
        EXPECT_TRUE(dialog.addInput("extra", "int32"));
        EXPECT_TRUE(dialog.connectDevice());
        EXPECT_THAT(engine.calls(), ElementsAre("gui addInput extra", "connect"));
    }
    EXPECT_EQ(delegate.numInterfaces(), 0u);
    // Sorted so that the check does not depend on the order in which the two widgets are served.
    std::sort(log.begin(), log.end());
    EXPECT_THAT(log, ElementsAre("dialog connected", "dialog message 3", "dialog update", "toolbar connected",
                                 "toolbar message 3", "toolbar update"));
}

} // namespace
