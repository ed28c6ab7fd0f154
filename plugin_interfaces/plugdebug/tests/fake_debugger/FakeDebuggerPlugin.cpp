/*
 * Builds a plug-in library whose debugger reports success from each overridden call without any
 * target behind it. The exported factory gives out a FakeInterface, whose loadDebugger makes a
 * FakeDebugger for one name only. Reads go through the helper give, writes are dropped, and the
 * stack is made up on request. The overrides keep no state of their own, so they need no order of
 * calls: reads work before connect and after disconnect alike.
 */
#include "plugin/debug/Debugger.h"
#include "plugin/debug/Interface.h"
#include "plugin/plugin/Factory.h"

#include <string>

namespace {

// A target whose stack entries count up from 1 and whose objects all hold 42.
class FakeDebugger : public plugin::debug::Debugger {
public:
    using Debugger::Debugger;

    bool connect() override { return true; }
    bool disconnect() override { return true; }
    bool getProgramId(unsigned& identifier) override { return give(identifier); }
    // The address is left unnamed because it is ignored; the other reads do the same, so any
    // address is valid.
    bool readInt8(const unsigned short&, signed char& value) override { return give(value); }
    // Reports success but drops the value: after writing 5, readInt8 still gives 42. The other
    // writes behave alike.
    bool writeInt8(const unsigned short&, const signed char&) override { return true; }
    bool readInt16(const unsigned short&, short& value) override { return give(value); }
    bool writeInt16(const unsigned short&, const short&) override { return true; }
    bool readInt32(const unsigned short&, int& value) override { return give(value); }
    bool writeInt32(const unsigned short&, const int&) override { return true; }
    bool readInt64(const unsigned short&, std::int64_t& value) override { return give(value); }
    bool writeInt64(const unsigned short&, const std::int64_t&) override { return true; }
    bool readUInt8(const unsigned short&, unsigned char& value) override { return give(value); }
    bool writeUInt8(const unsigned short&, const unsigned char&) override { return true; }
    bool readUInt16(const unsigned short&, unsigned short& value) override { return give(value); }
    bool writeUInt16(const unsigned short&, const unsigned short&) override { return true; }
    bool readUInt32(const unsigned short&, unsigned int& value) override { return give(value); }
    bool writeUInt32(const unsigned short&, const unsigned int&) override { return true; }
    bool readUInt64(const unsigned short&, std::uint64_t& value) override { return give(value); }
    bool writeUInt64(const unsigned short&, const std::uint64_t&) override { return true; }
    bool readFloat(const unsigned short&, float& value) override { return give(value); }
    bool writeFloat(const unsigned short&, const float&) override { return true; }
    bool readDouble(const unsigned short&, double& value) override { return give(value); }
    bool writeDouble(const unsigned short&, const double&) override { return true; }
    // The cast in give turns 42 into true.
    bool readBool(const unsigned short&, bool& value) override { return give(value); }
    bool writeBool(const unsigned short&, const bool&) override { return true; }

    bool runTarget() override { return true; }
    bool stopTarget() override { return true; }
    bool terminateTarget() override { return true; }
    // Replaces the whole vector, so count alone decides its final size, whatever size it came
    // with. A count of 3 gives {1, 2, 3}; a count of 0 leaves it empty and still returns true.
    bool getStack(std::vector<std::uint16_t>& stack, unsigned count) override {
        stack.clear();
        for (unsigned i = 1; i <= count; ++i) {
            // Entries are 16 bits wide, so numbering wraps on very deep stacks: i = 65535 is kept,
            // while i = 65536 is stored as 0.
            stack.push_back(static_cast<std::uint16_t>(i));
        }
        return true;
    }

private:
    // One template serves all the value types, because 42 fits even the narrowest of them, signed
    // char.
    template <class T> static bool give(T& value) {
        value = static_cast<T>(42);
        return true;
    }
};

class FakeInterface : public plugin::debug::Interface {
public:
    FakeInterface() : Interface(plugin::plugin::PluginInfo("Tests", "fake debugger", "", 1, 0, 0, 0)) {}

    plugin::debug::Debugger* loadDebugger(const char* name, plugin::plugin::ConfigCallback* config,
                                          unsigned stackSize) const override {
        // The match is exact and case-sensitive, and name must not be null because a std::string
        // is built from it. The new debugger belongs to the caller.
        return std::string(name) == "Fake" ? new FakeDebugger(config, stackSize) : nullptr;
    }
};

} // namespace

// The first argument is the symbol that the test passes to dlsym, so both spellings must agree.
PLUGCORE_DEFINE_FACTORY(plugdebugInterface, plugin::debug::Interface, FakeInterface)
