#include "DeviceTestSupport.h"
#include "RunSessionStandIn.h"
#include "orvogen/device/plugin/DeviceDelegateImpl.h"
#include "orvogen/device/sim/session/DeviceExecutionSession.h"
#include "plugin/gui/DeviceInterface.h"

#include <atomic>
#include <thread>

namespace {

using namespace device_testing;
using orvogen::device::model::DeviceInstance;
using orvogen::device::model::DeviceType;
using orvogen::device::plugin::DeviceDelegateImpl;
using orvogen::device::sim::session::DeviceExecutionSession;
using ::plugin::gui::DeviceHistoryBundle;
using zeb::core::variant::Variant;

// What a widget was shown: per refresh, the values of each history by kind and name.
class Widget : public ::plugin::gui::DeviceInterface {
public:
    using Shown = std::map<std::string, std::vector<Variant>>;

    using DeviceInterface::DeviceInterface;

    void update(const DeviceHistoryBundle& bundle) override {
        Shown shown;
        for (const char* name : {"in", "out", "state", "rate"}) {
            for (const auto& [kind, history] :
                 {std::pair{"input ", bundle.getInputHistory(name)},
                  std::pair{"output ", bundle.getOutputHistory(name)},
                  std::pair{"state ", bundle.getStateVariableHistory(name)},
                  std::pair{"config ", bundle.getConfigVariableHistory(name)}}) {
                if (!history)
                    continue;
                auto& values = shown[kind + std::string(name)];
                for (auto value = history->begin(0); value != history->end(); ++value)
                    values.push_back(*value);
            }
        }
        inputProperties = bundle.getInputProperty("in") != nullptr;
        refreshes.push_back(shown);
    }
    void on_messageReceived(::plugin::plugin::DataRole role, const Variant& value) override {
        messages.emplace_back(role, value);
    }

    std::vector<Shown> refreshes;
    bool inputProperties = false;
    std::vector<std::pair<int, Variant>> messages;
};

std::vector<int> numbers(const std::vector<Variant>& values) {
    std::vector<int> result;
    for (const Variant& value : values)
        result.push_back(value.isEmpty() ? -1 : value.toInt32());
    return result;
}

class DeviceDelegateTest : public DeviceTest {
protected:
    DeviceDelegateTest() {
        const auto type = DeviceType::create("Board", {}, {});
        type->setTopLevel(true);
        type->addInput("in", this->type("int32"));
        type->addOutput("out", this->type("int32"));
        type->addStateVar("state", this->type("int32"))->setDefaultValue(this->type("int32"), "4");
        type->addConfigVar("rate", this->type("int32"))->setDefaultValue(this->type("int32"), "0");
        type->setPluginInfo(util::PluginInfo::create());
        m_device = m_host.add(type, "Board");
        m_session = DeviceExecutionSession::create(m_device.get());
        m_run->add(m_device, m_session);
    }

    CapturedLog m_quiet;
    TestHost m_host;
    std::shared_ptr<DeviceInstance> m_device;
    std::shared_ptr<DeviceExecutionSession> m_session;
    std::shared_ptr<RunSessionStandIn> m_run = std::make_shared<RunSessionStandIn>();
};

TEST_F(DeviceDelegateTest, WhileEditingChangesAreShownAsSingleValues) {
    DeviceDelegateImpl delegate(m_device);
    m_device->getInput("in")->write(Variant(1));
    Widget widget(delegate);
    delegate.flush();
    EXPECT_TRUE(widget.refreshes.empty());

    m_device->getInput("in")->write(Variant(2));
    m_device->getInput("in")->write(Variant(3));
    m_device->getConfigVar("rate")->setProperty("debug", Variant(false));
    delegate.flush();
    ASSERT_EQ(widget.refreshes.size(), 1u);
    EXPECT_EQ(numbers(widget.refreshes[0]["input in"]), std::vector<int>{3});
    EXPECT_EQ(numbers(widget.refreshes[0]["config rate"]), std::vector<int>{0});
    EXPECT_TRUE(widget.inputProperties);
    EXPECT_EQ(delegate.engineCallback(), m_device.get());

    delegate.messageReceived(5, Variant(1));
    EXPECT_EQ(widget.messages.size(), 1u);
}

TEST_F(DeviceDelegateTest, DuringARunTheWidgetsTalkToTheSessionAndSeeItsHistories) {
    DeviceDelegateImpl delegate(m_device);
    Widget widget(delegate);
    delegate.registerInput("in", 3);
    delegate.registerStateVariable("state", 1);

    // A run of another device changes nothing here.
    const auto other = m_host.add(m_device->deviceType(), "Other");
    m_run->announce(*other);
    EXPECT_EQ(delegate.engineCallback(), m_device.get());

    m_run->announce(*m_device);
    EXPECT_EQ(delegate.engineCallback(), m_session.get());
    m_run->pollHistory();
    widget.refreshes.clear();

    for (int value = 1; value <= 5; ++value)
        m_session->writeInput("in", Variant(value));
    m_session->writeConfigVariable("rate", Variant(8));
    m_run->pollHistory();
    ASSERT_EQ(widget.refreshes.size(), 1u);
    // The session keeps as many values as registered; configuration variables
    // are never polled, their model changes still show.
    EXPECT_EQ(numbers(widget.refreshes[0]["input in"]), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(numbers(widget.refreshes[0]["config rate"]), std::vector<int>{8});
    EXPECT_EQ(m_device->getInput("in")->read().toInt32(), 0);

    // The end of the run resets the display: empty inputs and outputs, the
    // model's state.
    widget.refreshes.clear();
    m_run->end(*m_device);
    EXPECT_EQ(delegate.engineCallback(), m_device.get());
    delegate.flush();
    ASSERT_EQ(widget.refreshes.size(), 1u);
    EXPECT_EQ(numbers(widget.refreshes[0]["input in"]), std::vector<int>{-1});
    EXPECT_EQ(numbers(widget.refreshes[0]["state state"]), std::vector<int>{4});
    EXPECT_EQ(widget.refreshes[0].count("output out"), 0u);
}

TEST_F(DeviceDelegateTest, WithoutWidgetsOnlyPolledHistoriesAreKept) {
    DeviceDelegateImpl delegate(m_device);
    m_run->announce(*m_device);
    m_device->getConfigVar("rate")->write(Variant(1));
    m_session->writeOutput("out", Variant(2));
    m_run->pollHistory();
    Widget widget(delegate);
    delegate.flush();
    ASSERT_EQ(widget.refreshes.size(), 1u);
    EXPECT_EQ(numbers(widget.refreshes[0]["output out"]), std::vector<int>{2});
    EXPECT_EQ(widget.refreshes[0].count("config rate"), 0u);
}

TEST_F(DeviceDelegateTest, ADelegateMadeDuringARunStartsOnTheSession) {
    m_run->announce(*m_device);
    DeviceDelegateImpl delegate(m_device);
    EXPECT_EQ(delegate.engineCallback(), m_session.get());
}

// The worker starts and ends runs while the GUI thread refreshes, reads
// through the delegate and polls.
TEST_F(DeviceDelegateTest, SwitchingRunsWhileTheGuiRefreshesIsSafe) {
    DeviceDelegateImpl delegate(m_device);
    Widget widget(delegate);
    delegate.registerInput("in", 4);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int run = 0; run < 50; ++run) {
            m_run->announce(*m_device);
            for (int value = 0; value < 20; ++value)
                m_session->writeInput("in", Variant(value));
            m_run->end(*m_device);
        }
        done = true;
    });
    while (!done) {
        delegate.flush();
        (void)delegate.engineCallback();
        m_run->pollHistory();
    }
    worker.join();
    EXPECT_EQ(delegate.engineCallback(), m_device.get());
}

} // namespace
