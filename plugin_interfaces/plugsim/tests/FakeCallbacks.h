/*
 * Fakes for the callbacks of blocks and devices. Most overrides hand their kind and their own name
 * to a shared helper, which first logs the call as text and then works on maps held per kind.
 * Tests prepare the state through define() or the public members, run the code under test and
 * compare calls() with the expected text. Access through define(), value() and property() leaves
 * no log entry, so preparing and inspecting do not disturb that comparison.
 */
#pragma once

// Test doubles of the host side: named variables kept in maps, and a log of
// every call with its arguments, so a test sees which callback was reached.

#include "plugin/simulation/DeviceCallback.h"
#include "plugin/simulation/UnitCallback.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fake {

using zeb::core::variant::Variant;

// Used as an index into the arrays of maps below, so a further kind needs a larger array size
// there.
enum Kind { Input, Output, StateVariable, ConfigVariable };

// The base is a parameter so that the block and device fakes can share this code while each
// implements its own interface.
template <class Base> class DataCallback : public Base {
public:
    // A variable of the kind with its value; properties may only be set on
    // variables that exist.
    void define(Kind kind, const std::string& name, const Variant& value) { m_values[kind][name] = value; }
    // An unknown name gives an empty Variant.
    Variant value(Kind kind, const std::string& name) const { return lookUp(m_values[kind], name); }
    // The key joins both names with a dot: property "debug" of "x" is stored under "x.debug".
    Variant property(Kind kind, const std::string& name, const std::string& property) const {
        return lookUp(m_properties[kind], name + "." + property);
    }

    // Hands out the log itself, not a copy, so tests can clear it between steps.
    std::vector<std::string>& calls() const { return m_calls; }

    // The pattern for all four kinds: the text passed must equal the method's name, because tests
    // compare it literally. Reading "x" here logs "readInput x".
    Variant readInput(const char* name) const override { return read(Input, "readInput", name); }
    void writeInput(const char* name, const Variant& value) override {
        write(Input, "writeInput", name, value);
    }
    Variant getInputProperty(const char* name, const char* property) const override {
        return getProperty(Input, "getInputProperty", name, property);
    }
    bool setInputProperty(const char* name, const char* property, const Variant& value) override {
        return setProperty(Input, "setInputProperty", name, property, value);
    }

    Variant readOutput(const char* name) const override { return read(Output, "readOutput", name); }
    void writeOutput(const char* name, const Variant& value) override {
        write(Output, "writeOutput", name, value);
    }
    Variant getOutputProperty(const char* name, const char* property) const override {
        return getProperty(Output, "getOutputProperty", name, property);
    }
    bool setOutputProperty(const char* name, const char* property, const Variant& value) override {
        return setProperty(Output, "setOutputProperty", name, property, value);
    }

    Variant readStateVariable(const char* name) const override {
        return read(StateVariable, "readStateVariable", name);
    }
    void writeStateVariable(const char* name, const Variant& value) override {
        write(StateVariable, "writeStateVariable", name, value);
    }
    Variant getStateVariableProperty(const char* name, const char* property) const override {
        return getProperty(StateVariable, "getStateVariableProperty", name, property);
    }
    bool setStateVariableProperty(const char* name, const char* property, const Variant& value) override {
        return setProperty(StateVariable, "setStateVariableProperty", name, property, value);
    }

    Variant readConfigVariable(const char* name) const override {
        return read(ConfigVariable, "readConfigVariable", name);
    }
    void writeConfigVariable(const char* name, const Variant& value) override {
        write(ConfigVariable, "writeConfigVariable", name, value);
    }
    Variant getConfigVariableProperty(const char* name, const char* property) const override {
        return getProperty(ConfigVariable, "getConfigVariableProperty", name, property);
    }
    bool setConfigVariableProperty(const char* name, const char* property, const Variant& value) override {
        return setProperty(ConfigVariable, "setConfigVariableProperty", name, property, value);
    }

    void beginTransaction(const QString& description) override {
        log("beginTransaction " + description.toStdString());
    }
    void endTransaction() override { log("endTransaction"); }
    void setValueChangedAsync() override { log("setValueChangedAsync"); }

    // Buffer sizes are logged and otherwise ignored. The text omits "BufferSize": registering 8
    // for "x" gives "registerInput x 8".
    void registerInputBufferSize(const char* name, unsigned size) override {
        logSize("registerInput", name, size);
    }
    void registerOutputBufferSize(const char* name, unsigned size) override {
        logSize("registerOutput", name, size);
    }
    void registerStateVariableBufferSize(const char* name, unsigned size) override {
        logSize("registerStateVariable", name, size);
    }
    void registerConfigVariableBufferSize(const char* name, unsigned size) override {
        logSize("registerConfigVariable", name, size);
    }
    void deregisterInputBufferSize(const char* name, unsigned size) override {
        logSize("deregisterInput", name, size);
    }
    void deregisterOutputBufferSize(const char* name, unsigned size) override {
        logSize("deregisterOutput", name, size);
    }
    void deregisterStateVariableBufferSize(const char* name, unsigned size) override {
        logSize("deregisterStateVariable", name, size);
    }
    void deregisterConfigVariableBufferSize(const char* name, unsigned size) override {
        logSize("deregisterConfigVariable", name, size);
    }

    const char* basePath() const override { return "/fake/base"; }

protected:
    // Const so that reads and queries can log as well, which is why m_calls is mutable.
    void log(const std::string& call) const { m_calls.push_back(call); }

private:
    // Uses find() because operator[] would insert the missing key and cannot be called on a const
    // map.
    static Variant lookUp(const std::map<std::string, Variant>& values, const std::string& key) {
        auto found = values.find(key);
        return found == values.end() ? Variant() : found->second;
    }

    Variant read(Kind kind, const char* call, const char* name) const {
        log(std::string(call) + " " + name);
        return value(kind, name);
    }
    // The call is logged before the name is checked, so a write to an unknown variable shows in
    // the log but creates nothing. Tests must define a variable before writing to it.
    void write(Kind kind, const char* call, const char* name, const Variant& value) {
        log(std::string(call) + " " + name + " " + value.toString());
        if (m_values[kind].contains(name))
            m_values[kind][name] = value;
    }
    Variant getProperty(Kind kind, const char* call, const char* name, const char* property) const {
        log(std::string(call) + " " + name + " " + property);
        // The parameter hides the method of the same name, so the call needs this->.
        return this->property(kind, name, property);
    }
    // Logs first, then refuses a variable that was not defined. Setting "visible" of "x" to true
    // logs "setInputProperty x visible true" and stores the value under "x.visible".
    bool setProperty(Kind kind, const char* call, const char* name, const char* property,
                     const Variant& value) {
        log(std::string(call) + " " + name + " " + property + " " + value.toString());
        if (!m_values[kind].contains(name))
            return false;
        m_properties[kind][std::string(name) + "." + property] = value;
        return true;
    }
    void logSize(const char* call, const char* name, unsigned size) {
        log(std::string(call) + " " + name + " " + std::to_string(size));
    }

    // One map per Kind, indexed by its value. Properties have maps of their own, so a variable
    // whose name contains a dot does not collide with a property.
    std::array<std::map<std::string, Variant>, 4> m_values;
    std::array<std::map<std::string, Variant>, 4> m_properties;
    mutable std::vector<std::string> m_calls;
};

// Adds the block's own queries, answered from public members that a test sets directly. They are
// not logged.
class UnitCallback : public DataCallback<plugin::simulation::UnitCallback> {
public:
    plugin::simulation::DeviceCallback* getDeviceCallback() const override { return m_device; }
    // The pointer refers to the member's buffer and may become invalid when m_variantName is
    // changed.
    const char* getVariantName() const override { return m_variantName.c_str(); }
    bool isGuiVisible() const override { return m_guiVisible; }

    plugin::simulation::DeviceCallback* m_device = nullptr;
    std::string m_variantName;
    bool m_guiVisible = false;
};

// Adds connections, messages and name lists to the shared fake. Apart from getParent(), its calls
// are logged, and the answers come from the public members.
class DeviceCallback : public DataCallback<plugin::simulation::DeviceCallback> {
public:
    DeviceCallback* getParent() const override { return m_parent; }
    bool connect() override {
        log("connect");
        // One flag answers both connect and disconnect; the fake keeps no connection state, so
        // calls may come in any order.
        return m_connectable;
    }
    bool disconnect() override {
        log("disconnect");
        return m_connectable;
    }
    void connected() override { log("connected"); }
    void disconnected() override { log("disconnected"); }
    // The log records just the role; the value is kept in m_messages, where tests can examine its
    // content and id.
    void postMessage(plugin::plugin::DataRole role, const Variant& value) override {
        log("postMessage " + std::to_string(role));
        m_messages.emplace_back(role, value);
    }

    bool hasActorVariant(const char* name) const override {
        return has(m_variantNames, "hasActorVariant", name);
    }
    // Fills the outputs only if all three pointers are given; otherwise it leaves every one
    // untouched. The call is logged either way, without arguments.
    void getActorVariants(char*** names, char*** types, int* count) const override {
        log("getActorVariants");
        if (!names || !types || !count)
            return;
        *names = m_variantNames.data();
        *types = m_variantTypes.data();
        *count = static_cast<int>(m_variantNames.size());
    }
    // A fixed answer: 2 for a listed name, -1 for any other. The lookup writes the log entry under
    // this method's name.
    int getActorVariantGlobalUseCount(const char* name) const override {
        return has(m_variantNames, "getActorVariantGlobalUseCount", name) ? 2 : -1;
    }
    bool hasInput(const char* name) const override { return has(m_inputNames, "hasInput", name); }
    void getInputs(char*** names, int* count) const override {
        list(m_inputNames, "getInputs", names, count);
    }
    bool hasOutput(const char* name) const override { return has(m_outputNames, "hasOutput", name); }
    void getOutputs(char*** names, int* count) const override {
        list(m_outputNames, "getOutputs", names, count);
    }

    DeviceCallback* m_parent = nullptr;
    bool m_connectable = true;
    std::vector<std::pair<plugin::plugin::DataRole, Variant>> m_messages;
    // Mutable because the const getters hand out non-const pointers into these vectors. Such a
    // pointer stays valid until the vector reallocates. The vectors do not own the strings, which
    // the test must keep alive.
    mutable std::vector<char*> m_variantNames;
    // Parallel to m_variantNames and just as long: a single count is reported for both.
    mutable std::vector<char*> m_variantTypes;
    mutable std::vector<char*> m_inputNames;
    mutable std::vector<char*> m_outputNames;

private:
    // Compares the text, not the pointers, so a literal matches an equal name held in another
    // array.
    bool has(const std::vector<char*>& names, const char* call, const char* name) const {
        log(std::string(call) + " " + name);
        for (const char* candidate : names)
            if (std::string(candidate) == name)
                return true;
        return false;
    }
    // Both output pointers must be non-null here. An empty list gives a count of 0, and the array
    // pointer must then not be dereferenced.
    void list(std::vector<char*>& names, const char* call, char*** out, int* count) const {
        log(call);
        *out = names.data();
        *count = static_cast<int>(names.size());
    }
};

} // namespace fake
