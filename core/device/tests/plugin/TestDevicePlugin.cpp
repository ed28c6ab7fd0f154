// A device simulation library for the tests. Its device type "Test Board"
// counts what the host does to it and talks back through its callback: read
// counts the input "count" up, write copies the output "level" into the state
// variable "echo", open and close report the connection, and the direct
// command "post" posts its argument as message 5. The type "No Object" yields
// no device object.

#include "TestDeviceProbe.h"
#include "plugin/simulation/Device.h"
#include "plugin/simulation/Factory.h"

#include <cstring>

// C linkage and default visibility let a test look the function up by its plain name in the loaded
// library. The static inside is built on the first call and shared by the whole library, so counts
// and events add up over all boards.
extern "C" __attribute__((visibility("default"))) TestDeviceProbe* testDeviceProbe() {
    static TestDeviceProbe probe;
    return &probe;
}

namespace {

using plugin::simulation::Device;
using plugin::simulation::DeviceDelegate;
using zeb::core::variant::Variant;

// Events are kept in call order, so a test can compare the sequence as well as the single calls.
void record(const std::string& event) {
    testDeviceProbe()->events.push_back(event);
}

class TestBoard : public Device {
public:
    TestBoard(DeviceDelegate& delegate, Device* parent) : Device(delegate, parent) {}
    // Counted in the destructor, so a board is counted however it gets deleted.
    ~TestBoard() override { ++testDeviceProbe()->removes; }

    void init() override { record("init"); }
    void open() override {
        record("open");
        // Set before connected() is called, so a host that asks isConnected() from within that
        // callback already gets true. close() keeps the same order with false.
        m_open = true;
        connected();
    }
    void close() override {
        record("close");
        m_open = false;
        disconnected();
    }
    void start() override { record("start"); }
    void stop() override { record("stop"); }
    void read() override {
        record("read");
        // Each read builds on the input's present value: if "count" is 4, it becomes 5. The board
        // keeps no counter of its own.
        writeInput("count", Variant(readInput("count").toInt32() + 1));
    }
    void write() override {
        record("write");
        writeStateVariable("echo", readOutput("level"));
    }
    bool isConnected() const override { return m_open; }
    Variant simulationDirectExec(const Variant& command, const Variant& argument) override {
        if (command.toString() == "post")
            postMessage(5, argument);
        // Any command returns its argument unchanged, "post" included, so a caller can check the
        // round trip with an arbitrary command.
        return argument;
    }

    void on_actorVariantAdded(const char* name, const char* type) override {
        // Name and type follow the callback's name, parted by single spaces: "a" and "int" give
        // "on_actorVariantAdded a int". The callbacks below build their events the same way.
        record(std::string("on_actorVariantAdded ") + name + " " + type);
    }
    void on_actorVariantRemoved(const char* name) override {
        record(std::string("on_actorVariantRemoved ") + name);
    }
    void on_actorVariantDisplayNameChanged(const char* name, const char* displayName) override {
        record(std::string("on_actorVariantDisplayNameChanged ") + name + " " + displayName);
    }
    void on_inputAdded(const char* name, const char* type) override {
        record(std::string("on_inputAdded ") + name + " " + type);
    }
    void on_inputRemoved(const char* name) override { record(std::string("on_inputRemoved ") + name); }
    void on_inputRenamed(const char* oldName, const char* newName) override {
        // The old name comes first, then the new one.
        record(std::string("on_inputRenamed ") + oldName + " " + newName);
    }
    void on_outputAdded(const char* name, const char* type) override {
        record(std::string("on_outputAdded ") + name + " " + type);
    }
    void on_outputRemoved(const char* name) override { record(std::string("on_outputRemoved ") + name); }
    void on_outputRenamed(const char* oldName, const char* newName) override {
        record(std::string("on_outputRenamed ") + oldName + " " + newName);
    }

private:
    bool m_open = false;
};

class TestDeviceInterface : public plugin::simulation::Interface {
public:
    TestDeviceInterface()
        : Interface(
              plugin::plugin::PluginInfo("Tests", "device_test_plugin", "not specified", -1, -1, -1, -1)) {}

    // These methods are const, so the counters live in the probe and not in the interface.
    void init() const override { ++testDeviceProbe()->inits; }
    void deinit() const override { ++testDeviceProbe()->deinits; }

    Device* loadDevice(const char* type, DeviceDelegate& delegate, Device* parent) const override {
        // Counted before the type is looked at, so a type without a device object raises loads but
        // never removes.
        ++testDeviceProbe()->loads;
        // The match is exact and case-sensitive, and any other type yields null. A new board is
        // handed to the caller, as nothing here keeps or deletes it.
        return std::strcmp(type, "Test Board") == 0 ? new TestBoard(delegate, parent) : nullptr;
    }
};

} // namespace

PLUGSIM_DEFINE_INTERFACE(TestDeviceInterface)
