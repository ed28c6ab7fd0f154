#pragma once

// Drives blocks through their loaded libraries as the engine does: a library is
// loaded by name from the build's program directory, its factory hands out the
// interface object and the block is made from its type identifier on a host
// that holds the block's named variables and logs every access in order.

#include "blocks/frame/Clock.h"
#include "plugin/simulation/Interface.h"

#include <chrono>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace blocks::test {

using zeb::core::variant::Variant;

inline const double doubleNan = std::numeric_limits<double>::quiet_NaN();
inline const float floatNan = std::numeric_limits<float>::quiet_NaN();
inline const double doubleInfinity = std::numeric_limits<double>::infinity();
inline const float floatInfinity = std::numeric_limits<float>::infinity();

// The interface object of the library NAME.so, made by its factory, with `init`
// called on it; null with a test failure when the library or its factory is
// missing. The library stays loaded until the process ends.
plugin::simulation::Interface* loadInterface(const std::string& library);

// The kinds of a block's own variables, then those of the device it runs on.
enum class Kind { Input, Output, State, Config, DeviceInput, DeviceOutput, DeviceState, DeviceConfig };

// A named variable of a block, or one property of it, with a value: given to
// the host before a step, or expected of a step.
struct Value {
    Kind kind;
    std::string name;
    std::string property;
    Variant value;
};

Value in(const std::string& name, const Variant& value = Variant());
Value out(const std::string& name, const Variant& value = Variant());
Value state(const std::string& name, const Variant& value = Variant());
Value inProperty(const std::string& name, const std::string& property, const Variant& value = Variant());
Value outProperty(const std::string& name, const std::string& property, const Variant& value = Variant());
// A state variable of the block's device.
Value deviceState(const std::string& name, const Variant& value = Variant());

// "double 36", "bool true", "empty": the type and text form, which tell every
// value apart (floats keep their bits in their text form).
std::string describe(const Variant& value);

// The engine's side of one block and of the device it runs on. A name that was
// never given reads as the empty value, as the engine's does. The log holds
// "read input op1" and "write output sum = double 36" entries, properties as
// "input source.type", the device's variables as "device state name", and the
// device's other calls as "device connect".
class Host : public plugin::simulation::UnitCallback {
public:
    Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host() override;

    void set(const Value& value);
    Variant get(const Value& variable) const;

    std::vector<std::string> reads() const;
    std::vector<std::string> writes() const;
    // Every entry in order.
    const std::vector<std::string>& log() const { return m_log; }
    // The writes of values the host had seen before: a block writes newly made
    // values only.
    const std::vector<std::string>& reusedWrites() const { return m_reusedWrites; }
    void clearLog();

    Variant readInput(const char* name) const override;
    void writeInput(const char* name, const Variant& value) override;
    Variant getInputProperty(const char* name, const char* property) const override;
    bool setInputProperty(const char* name, const char* property, const Variant& value) override;
    Variant readOutput(const char* name) const override;
    void writeOutput(const char* name, const Variant& value) override;
    Variant getOutputProperty(const char* name, const char* property) const override;
    bool setOutputProperty(const char* name, const char* property, const Variant& value) override;
    Variant readStateVariable(const char* name) const override;
    void writeStateVariable(const char* name, const Variant& value) override;
    Variant getStateVariableProperty(const char* name, const char* property) const override;
    bool setStateVariableProperty(const char* name, const char* property, const Variant& value) override;
    Variant readConfigVariable(const char* name) const override;
    void writeConfigVariable(const char* name, const Variant& value) override;
    Variant getConfigVariableProperty(const char* name, const char* property) const override;
    bool setConfigVariableProperty(const char* name, const char* property, const Variant& value) override;
    void beginTransaction(const QString& description) override;
    void endTransaction() override;
    void setValueChangedAsync() override;

    // The device side of this host: the callback a device plug-in is made on.
    plugin::simulation::DeviceCallback& device();
    // The device the block runs on: this host's own device side unless another
    // one is set; null for a block on no device.
    void setDevice(plugin::simulation::DeviceCallback* device) { m_device = device; }
    plugin::simulation::DeviceCallback* getDeviceCallback() const override { return m_device; }
    const char* getVariantName() const override { return ""; }
    bool isGuiVisible() const override { return false; }
    const char* basePath() const override { return ""; }

protected:
    void registerInputBufferSize(const char*, unsigned) override {}
    void registerOutputBufferSize(const char*, unsigned) override {}
    void registerStateVariableBufferSize(const char*, unsigned) override {}
    void registerConfigVariableBufferSize(const char*, unsigned) override {}
    void deregisterInputBufferSize(const char*, unsigned) override {}
    void deregisterOutputBufferSize(const char*, unsigned) override {}
    void deregisterStateVariableBufferSize(const char*, unsigned) override {}
    void deregisterConfigVariableBufferSize(const char*, unsigned) override {}

private:
    class DeviceSide;
    using Key = std::tuple<Kind, std::string, std::string>;

    Variant read(Kind kind, const char* name, const char* property) const;
    void write(Kind kind, const char* name, const char* property, const Variant& value);

    std::map<Key, Variant> m_values;
    std::set<std::uint64_t> m_seen;
    mutable std::vector<std::string> m_log;
    std::vector<std::string> m_reusedWrites;
    std::unique_ptr<DeviceSide> m_deviceSide;
    plugin::simulation::DeviceCallback* m_device;
};

// A clock that stands still until it is moved on. It starts an hour after its
// origin, so that a time taken from the origin shows.
class ManualClock : public blocks::frame::Clock {
public:
    unsigned long long now() const override { return m_now; }
    void advance(std::chrono::microseconds time) { m_now += static_cast<unsigned long long>(time.count()); }

private:
    unsigned long long m_now = 3'600'000'000;
};

// A block of the given type made by its library on a host of its own; given
// back to the library, and the interface deinitialized, at the end. A block
// that measures time takes it from the block's own manual clock.
class LoadedBlock {
public:
    explicit LoadedBlock(const std::string& identifier);
    ~LoadedBlock();
    LoadedBlock(const LoadedBlock&) = delete;
    LoadedBlock& operator=(const LoadedBlock&) = delete;

    plugin::simulation::Unit* unit() const { return m_unit; }
    Host& host() { return m_host; }
    ManualClock& clock() { return m_clock; }

private:
    Host m_host;
    ManualClock m_clock;
    plugin::simulation::UnitDelegate m_delegate{&m_host};
    plugin::simulation::Interface* m_interface = nullptr;
    plugin::simulation::Unit* m_unit = nullptr;
};

// One run of a block over one or more steps: what the host holds before each
// step, how much time passes before it, and what the step must write (in
// order), read (in order, where given) or throw. The block is started before
// the first step and stopped after the last. A write of a value given before,
// or written before, expects the block to hand that very value on; every other
// write must be a newly made value.
class Case {
public:
    struct Step {
        std::vector<Value> given;
        std::vector<Value> writes;
        std::optional<std::vector<Value>> reads;
        std::string error;
        std::chrono::microseconds elapsed{0};
    };

    Case(std::string title, std::string identifier);

    // What the host holds when the block is started.
    Case& atStart(const std::vector<Value>& values);
    // What `start` must write, in order; unchecked unless given.
    Case& startWrites(const std::vector<Value>& values);
    Case& given(const std::vector<Value>& values);
    Case& writes(const std::vector<Value>& values);
    Case& reads(const std::vector<Value>& values);
    // The step throws a PluginException with this message.
    Case& fails(const std::string& message);
    // The block's clock moves on by `time` before the step (after `start` for
    // the first one).
    Case& after(std::chrono::microseconds time);
    // Begins the next step; the host keeps what the steps before left in it.
    Case& then();
    // The block runs on no device.
    Case& withoutDevice();

    const std::string& title() const { return m_title; }
    const std::string& identifier() const { return m_identifier; }
    const std::vector<Value>& startGiven() const { return m_startGiven; }
    const std::optional<std::vector<Value>>& startWritten() const { return m_startWrites; }
    const std::vector<Step>& steps() const { return m_steps; }
    bool onDevice() const { return m_onDevice; }

private:
    std::string m_title;
    std::string m_identifier;
    std::vector<Value> m_startGiven;
    std::optional<std::vector<Value>> m_startWrites;
    std::vector<Step> m_steps{1};
    bool m_onDevice = true;
};

void PrintTo(const Case& testCase, std::ostream* out);
// The text with every character but letters and digits replaced by '_'.
std::string testName(const std::string& text);
std::string caseName(const testing::TestParamInfo<Case>& info);

// Every block type instantiates it with its table of cases, in
// blocks/<type>/tests/<type>Test.cpp:
//     INSTANTIATE_TEST_SUITE_P(Division, BlockCase, testing::ValuesIn(divisionCases), caseName);
class BlockCase : public testing::TestWithParam<Case> {};

} // namespace blocks::test
