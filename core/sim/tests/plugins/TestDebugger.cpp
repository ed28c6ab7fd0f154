#include "TestDebuggerBoard.h"
#include "TestDebuggerCounters.h"
#include "plugin/debug/Debugger.h"
#include "plugin/debug/Interface.h"
#include "plugin/plugin/Factory.h"

#include <cstring>
#include <string>

namespace {

TestDebuggerCounters g_counters;
TestDebuggerBoard g_board;

using zeb::core::variant::Variant;

// A target that tells its host what it was given and plays the board of
// g_board: connecting stores, through the host's settings, the port it reads
// there, the port its description declares and whether its environment
// changes anything; its program identifier is, unless the board sets one, the
// stack size it was made with. Every request is recorded on the board.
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
        const std::lock_guard<std::mutex> guard(g_board.lock);
        g_board.calls.emplace_back("connect");
        return g_board.connectFailures-- <= 0;
    }
    bool getProgramId(unsigned& identifier) override {
        const std::lock_guard<std::mutex> guard(g_board.lock);
        g_board.calls.emplace_back("getProgramId");
        if (!g_board.answersProgramId)
            return false;
        identifier = g_board.programId.value_or(getStackSize());
        return true;
    }
    bool disconnect() override { return control("disconnect", g_board.disconnectSucceeds); }
    bool runTarget() override { return control("runTarget", g_board.runSucceeds); }
    bool stopTarget() override { return control("stopTarget", g_board.stopSucceeds); }
    bool terminateTarget() override { return control("terminateTarget", g_board.terminateSucceeds); }

    bool getStack(std::vector<std::uint16_t>& stack, unsigned count) override {
        std::function<void()> atStack;
        bool answered = false;
        {
            const std::lock_guard<std::mutex> guard(g_board.lock);
            g_board.calls.emplace_back("getStack");
            atStack = g_board.atStack;
            if (!g_board.stackFails) {
                stack.assign(count, 0);
                for (unsigned level = 0; level < count && level < g_board.stack.size(); ++level)
                    stack[level] = g_board.stack[level];
                answered = true;
            }
        }
        if (atStack)
            atStack();
        return answered;
    }

    void beginPass(const std::vector<plugin::service::ObjectExtent>& objects) override {
        std::string text;
        for (const auto& object : objects)
            text += (text.empty() ? "" : " ") + std::to_string(object.objectId) + ":" +
                    std::to_string(object.size);
        const std::lock_guard<std::mutex> guard(g_board.lock);
        g_board.announced.push_back(text);
        g_board.passOpen = true;
    }
    void endPass() override {
        const std::lock_guard<std::mutex> guard(g_board.lock);
        g_board.passOpen = false;
    }

    bool readInt8(const unsigned short& id, signed char& value) override {
        return read("readInt8", id, value, &Variant::toInt8);
    }
    bool writeInt8(const unsigned short& id, const signed char& value) override {
        return write("writeInt8", id, value);
    }
    bool readInt16(const unsigned short& id, short& value) override {
        return read("readInt16", id, value, &Variant::toInt16);
    }
    bool writeInt16(const unsigned short& id, const short& value) override {
        return write("writeInt16", id, value);
    }
    bool readInt32(const unsigned short& id, int& value) override {
        return read("readInt32", id, value, &Variant::toInt32);
    }
    bool writeInt32(const unsigned short& id, const int& value) override {
        return write("writeInt32", id, value);
    }
    bool readInt64(const unsigned short& id, std::int64_t& value) override {
        return read("readInt64", id, value, &Variant::toInt64);
    }
    bool writeInt64(const unsigned short& id, const std::int64_t& value) override {
        return write("writeInt64", id, value);
    }
    bool readUInt8(const unsigned short& id, unsigned char& value) override {
        return read("readUInt8", id, value, &Variant::toUInt8);
    }
    bool writeUInt8(const unsigned short& id, const unsigned char& value) override {
        return write("writeUInt8", id, value);
    }
    bool readUInt16(const unsigned short& id, unsigned short& value) override {
        return read("readUInt16", id, value, &Variant::toUInt16);
    }
    bool writeUInt16(const unsigned short& id, const unsigned short& value) override {
        return write("writeUInt16", id, value);
    }
    bool readUInt32(const unsigned short& id, unsigned int& value) override {
        return read("readUInt32", id, value, &Variant::toUInt32);
    }
    bool writeUInt32(const unsigned short& id, const unsigned int& value) override {
        return write("writeUInt32", id, value);
    }
    bool readUInt64(const unsigned short& id, std::uint64_t& value) override {
        return read("readUInt64", id, value, &Variant::toUInt64);
    }
    bool writeUInt64(const unsigned short& id, const std::uint64_t& value) override {
        return write("writeUInt64", id, value);
    }
    bool readFloat(const unsigned short& id, float& value) override {
        return read("readFloat", id, value, &Variant::toFloat);
    }
    bool writeFloat(const unsigned short& id, const float& value) override {
        return write("writeFloat", id, value);
    }
    bool readDouble(const unsigned short& id, double& value) override {
        return read("readDouble", id, value, &Variant::toDouble);
    }
    bool writeDouble(const unsigned short& id, const double& value) override {
        return write("writeDouble", id, value);
    }
    bool readBool(const unsigned short& id, bool& value) override {
        return read("readBool", id, value, &Variant::toBool);
    }
    bool writeBool(const unsigned short& id, const bool& value) override {
        return write("writeBool", id, value);
    }

private:
    static bool control(const char* request, const bool& succeeds) {
        const std::lock_guard<std::mutex> guard(g_board.lock);
        g_board.calls.emplace_back(request);
        return succeeds;
    }

    template <class T>
    static bool read(const char* request, unsigned short id, T& value, T (Variant::*convert)(bool*) const) {
        const std::lock_guard<std::mutex> guard(g_board.lock);
        g_board.calls.push_back(std::string(request) + " " + std::to_string(id));
        const auto found = g_board.values.find(id);
        if (found == g_board.values.end())
            return false;
        value = (found->second.*convert)(nullptr);
        return true;
    }

    template <class T> static bool write(const char* request, unsigned short id, const T& value) {
        const std::lock_guard<std::mutex> guard(g_board.lock);
        const Variant written(value);
        g_board.calls.push_back(std::string(request) + " " + std::to_string(id) + " " + written.toString());
        if (g_board.failingWrites.count(id) != 0)
            return false;
        g_board.values[id] = written;
        return true;
    }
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

extern "C" __attribute__((visibility("default"))) TestDebuggerBoard* testDebuggerBoard() {
    return &g_board;
}
