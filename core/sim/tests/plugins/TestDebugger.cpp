#include "TestDebuggerCounters.h"
#include "plugin/debug/Debugger.h"
#include "plugin/debug/Interface.h"
#include "plugin/plugin/Factory.h"

#include <cstring>
#include <string>

namespace {

TestDebuggerCounters g_counters;

using zeb::core::variant::Variant;

// A target that tells its host what it was given: its program identifier is the
// stack size it was made with, and connecting stores, through the host's
// settings, the port it reads there, the port its description declares and
// whether its environment changes anything. Every other request fails.
class TestDebugger : public plugin::debug::Debugger {
public:
    TestDebugger(plugin::plugin::ConfigCallback* config, unsigned stackSize) : Debugger(config, stackSize) {
        ++g_counters.liveDebuggers;
    }
    ~TestDebugger() override { --g_counters.liveDebuggers; }

    bool connect() override {
        writeConfig("seen-port", readConfig("PORT"));
        writeConfig("declared-port", Variant(getConfig().getValue("PORT", "none")));
        writeConfig("environment", Variant(getEnvironment().empty() ? "empty" : "filtered"));
        return true;
    }
    bool getProgramId(unsigned& identifier) override {
        identifier = getStackSize();
        return true;
    }

    bool disconnect() override { return false; }
    bool readInt8(const unsigned short&, signed char&) override { return false; }
    bool writeInt8(const unsigned short&, const signed char&) override { return false; }
    bool readInt16(const unsigned short&, short&) override { return false; }
    bool writeInt16(const unsigned short&, const short&) override { return false; }
    bool readInt32(const unsigned short&, int&) override { return false; }
    bool writeInt32(const unsigned short&, const int&) override { return false; }
    bool readInt64(const unsigned short&, std::int64_t&) override { return false; }
    bool writeInt64(const unsigned short&, const std::int64_t&) override { return false; }
    bool readUInt8(const unsigned short&, unsigned char&) override { return false; }
    bool writeUInt8(const unsigned short&, const unsigned char&) override { return false; }
    bool readUInt16(const unsigned short&, unsigned short&) override { return false; }
    bool writeUInt16(const unsigned short&, const unsigned short&) override { return false; }
    bool readUInt32(const unsigned short&, unsigned int&) override { return false; }
    bool writeUInt32(const unsigned short&, const unsigned int&) override { return false; }
    bool readUInt64(const unsigned short&, std::uint64_t&) override { return false; }
    bool writeUInt64(const unsigned short&, const std::uint64_t&) override { return false; }
    bool readFloat(const unsigned short&, float&) override { return false; }
    bool writeFloat(const unsigned short&, const float&) override { return false; }
    bool readDouble(const unsigned short&, double&) override { return false; }
    bool writeDouble(const unsigned short&, const double&) override { return false; }
    bool readBool(const unsigned short&, bool&) override { return false; }
    bool writeBool(const unsigned short&, const bool&) override { return false; }
    bool runTarget() override { return false; }
    bool stopTarget() override { return false; }
    bool terminateTarget() override { return false; }
    bool getStack(std::vector<std::uint16_t>&, unsigned) override { return false; }
};

// Serves the one debugger the host accepts, "modbus-vesk".
class TestInterface : public plugin::debug::Interface {
public:
    TestInterface() : Interface(plugin::plugin::PluginInfo("Tests", "test debugger", "", 1, 0, 0, 0)) {}

    void init() const override { ++g_counters.initCalls; }
    void deinit() const override { ++g_counters.deinitCalls; }

    plugin::debug::Debugger* loadDebugger(const char* name, plugin::plugin::ConfigCallback* config,
                                          unsigned stackSize) const override {
        return std::strcmp(name, "modbus-vesk") == 0 ? new TestDebugger(config, stackSize) : nullptr;
    }
};

} // namespace

PLUGCORE_DEFINE_FACTORY(plugdebugInterface, plugin::debug::Interface, TestInterface)

extern "C" __attribute__((visibility("default"))) const TestDebuggerCounters* testDebuggerCounters() {
    return &g_counters;
}
