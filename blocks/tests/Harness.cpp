#include "Harness.h"

#include "Catalogue.h"
#include "plugin/simulation/Factory.h"
#include "plugin/simulation/PluginException.h"
#include "testing/BuildTree.h"

#include <cctype>
#include <dlfcn.h>
#include <utility>

namespace blocks::test {

using plugin::simulation::Interface;

plugin::simulation::Interface* loadInterface(const std::string& library) {
    const std::string path = (testing_support::binDir() / (library + ".so")).string();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ADD_FAILURE() << dlerror();
        return nullptr;
    }
    auto factory = reinterpret_cast<plugin::plugin::Factory<Interface>>(
        dlsym(handle, plugin::simulation::factorySymbol));
    if (!factory) {
        ADD_FAILURE() << dlerror();
        return nullptr;
    }
    Interface* interface = nullptr;
    factory(&interface);
    if (interface)
        interface->init();
    return interface;
}

Value in(const std::string& name, const Variant& value) {
    return {Kind::Input, name, "", value};
}
Value out(const std::string& name, const Variant& value) {
    return {Kind::Output, name, "", value};
}
Value state(const std::string& name, const Variant& value) {
    return {Kind::State, name, "", value};
}
Value inProperty(const std::string& name, const std::string& property, const Variant& value) {
    return {Kind::Input, name, property, value};
}
Value outProperty(const std::string& name, const std::string& property, const Variant& value) {
    return {Kind::Output, name, property, value};
}
Value deviceState(const std::string& name, const Variant& value) {
    return {Kind::DeviceState, name, "", value};
}

std::string describe(const Variant& value) {
    if (value.isEmpty())
        return "empty";
    const std::string type = value.typeName();
    return type.empty() ? "other" : type + " " + value.toString();
}

namespace {

std::string variable(Kind kind, const std::string& name, const std::string& property) {
    static const char* const kinds[] = {"input",        "output",        "state",        "config",
                                        "device input", "device output", "device state", "device config"};
    return std::string(kinds[static_cast<int>(kind)]) + " " + name + (property.empty() ? "" : "." + property);
}

std::string readEntry(Kind kind, const std::string& name, const std::string& property) {
    return "read " + variable(kind, name, property);
}

std::string writeEntry(Kind kind, const std::string& name, const std::string& property,
                       const Variant& value) {
    return "write " + variable(kind, name, property) + " = " + describe(value);
}

std::vector<std::string> entriesStartingWith(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> result;
    for (const std::string& entry : log)
        if (entry.starts_with(prefix))
            result.push_back(entry);
    return result;
}

} // namespace

// The device side: its variables are the host's device kinds, and its other
// calls are logged and answered as for a device without connection, variants,
// inputs or outputs.
class Host::DeviceSide : public plugin::simulation::DeviceCallback {
public:
    explicit DeviceSide(Host& host) : m_host(host) {}

    Variant readInput(const char* name) const override { return m_host.read(Kind::DeviceInput, name, ""); }
    void writeInput(const char* name, const Variant& value) override {
        m_host.write(Kind::DeviceInput, name, "", value);
    }
    Variant getInputProperty(const char* name, const char* property) const override {
        return m_host.read(Kind::DeviceInput, name, property);
    }
    bool setInputProperty(const char* name, const char* property, const Variant& value) override {
        m_host.write(Kind::DeviceInput, name, property, value);
        return true;
    }
    Variant readOutput(const char* name) const override { return m_host.read(Kind::DeviceOutput, name, ""); }
    void writeOutput(const char* name, const Variant& value) override {
        m_host.write(Kind::DeviceOutput, name, "", value);
    }
    Variant getOutputProperty(const char* name, const char* property) const override {
        return m_host.read(Kind::DeviceOutput, name, property);
    }
    bool setOutputProperty(const char* name, const char* property, const Variant& value) override {
        m_host.write(Kind::DeviceOutput, name, property, value);
        return true;
    }
    Variant readStateVariable(const char* name) const override {
        return m_host.read(Kind::DeviceState, name, "");
    }
    void writeStateVariable(const char* name, const Variant& value) override {
        m_host.write(Kind::DeviceState, name, "", value);
    }
    Variant getStateVariableProperty(const char* name, const char* property) const override {
        return m_host.read(Kind::DeviceState, name, property);
    }
    bool setStateVariableProperty(const char* name, const char* property, const Variant& value) override {
        m_host.write(Kind::DeviceState, name, property, value);
        return true;
    }
    Variant readConfigVariable(const char* name) const override {
        return m_host.read(Kind::DeviceConfig, name, "");
    }
    void writeConfigVariable(const char* name, const Variant& value) override {
        m_host.write(Kind::DeviceConfig, name, "", value);
    }
    Variant getConfigVariableProperty(const char* name, const char* property) const override {
        return m_host.read(Kind::DeviceConfig, name, property);
    }
    bool setConfigVariableProperty(const char* name, const char* property, const Variant& value) override {
        m_host.write(Kind::DeviceConfig, name, property, value);
        return true;
    }
    void beginTransaction(const QString& description) override {
        log("beginTransaction " + description.toStdString());
    }
    void endTransaction() override { log("endTransaction"); }
    void setValueChangedAsync() override { log("setValueChangedAsync"); }

    plugin::simulation::DeviceCallback* getParent() const override { return nullptr; }
    bool connect() override {
        log("connect");
        return false;
    }
    bool disconnect() override {
        log("disconnect");
        return false;
    }
    void connected() override { log("connected"); }
    void disconnected() override { log("disconnected"); }
    void postMessage(plugin::plugin::DataRole role, const Variant& value) override {
        log("postMessage " + std::to_string(role) + " " + describe(value));
    }
    bool hasActorVariant(const char*) const override { return false; }
    void getActorVariants(char*** names, char*** types, int* count) const override {
        if (names && types && count) {
            *names = nullptr;
            *types = nullptr;
            *count = 0;
        }
    }
    int getActorVariantGlobalUseCount(const char*) const override { return -1; }
    bool hasInput(const char*) const override { return false; }
    void getInputs(char*** names, int* count) const override { noNames(names, count); }
    bool hasOutput(const char*) const override { return false; }
    void getOutputs(char*** names, int* count) const override { noNames(names, count); }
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
    void log(const std::string& call) { m_host.m_log.push_back("device " + call); }
    static void noNames(char*** names, int* count) {
        if (names && count) {
            *names = nullptr;
            *count = 0;
        }
    }

    Host& m_host;
};

Host::Host() : m_deviceSide(std::make_unique<DeviceSide>(*this)), m_device(m_deviceSide.get()) {}

Host::~Host() = default;

plugin::simulation::DeviceCallback& Host::device() {
    return *m_deviceSide;
}

void Host::set(const Value& value) {
    m_values[{value.kind, value.name, value.property}] = value.value;
    m_seen.insert(value.value.id());
}

Variant Host::get(const Value& variable) const {
    auto found = m_values.find({variable.kind, variable.name, variable.property});
    return found == m_values.end() ? Variant() : found->second;
}

std::vector<std::string> Host::reads() const {
    return entriesStartingWith(m_log, "read ");
}
std::vector<std::string> Host::writes() const {
    return entriesStartingWith(m_log, "write ");
}

void Host::clearLog() {
    m_log.clear();
    m_reusedWrites.clear();
}

Variant Host::read(Kind kind, const char* name, const char* property) const {
    m_log.push_back(readEntry(kind, name, property));
    return get({kind, name, property, Variant()});
}

void Host::write(Kind kind, const char* name, const char* property, const Variant& value) {
    const std::string entry = writeEntry(kind, name, property, value);
    m_log.push_back(entry);
    if (!m_seen.insert(value.id()).second)
        m_reusedWrites.push_back(entry);
    m_values[{kind, name, property}] = value;
}

Variant Host::readInput(const char* name) const {
    return read(Kind::Input, name, "");
}
void Host::writeInput(const char* name, const Variant& value) {
    write(Kind::Input, name, "", value);
}
Variant Host::getInputProperty(const char* name, const char* property) const {
    return read(Kind::Input, name, property);
}
bool Host::setInputProperty(const char* name, const char* property, const Variant& value) {
    write(Kind::Input, name, property, value);
    return true;
}
Variant Host::readOutput(const char* name) const {
    return read(Kind::Output, name, "");
}
void Host::writeOutput(const char* name, const Variant& value) {
    write(Kind::Output, name, "", value);
}
Variant Host::getOutputProperty(const char* name, const char* property) const {
    return read(Kind::Output, name, property);
}
bool Host::setOutputProperty(const char* name, const char* property, const Variant& value) {
    write(Kind::Output, name, property, value);
    return true;
}
Variant Host::readStateVariable(const char* name) const {
    return read(Kind::State, name, "");
}
void Host::writeStateVariable(const char* name, const Variant& value) {
    write(Kind::State, name, "", value);
}
Variant Host::getStateVariableProperty(const char* name, const char* property) const {
    return read(Kind::State, name, property);
}
bool Host::setStateVariableProperty(const char* name, const char* property, const Variant& value) {
    write(Kind::State, name, property, value);
    return true;
}
Variant Host::readConfigVariable(const char* name) const {
    return read(Kind::Config, name, "");
}
void Host::writeConfigVariable(const char* name, const Variant& value) {
    write(Kind::Config, name, "", value);
}
Variant Host::getConfigVariableProperty(const char* name, const char* property) const {
    return read(Kind::Config, name, property);
}
bool Host::setConfigVariableProperty(const char* name, const char* property, const Variant& value) {
    write(Kind::Config, name, property, value);
    return true;
}
void Host::beginTransaction(const QString& description) {
    m_log.push_back("beginTransaction " + description.toStdString());
}
void Host::endTransaction() {
    m_log.push_back("endTransaction");
}
void Host::setValueChangedAsync() {
    m_log.push_back("setValueChangedAsync");
}

LoadedBlock::LoadedBlock(const std::string& identifier) {
    const BlockType* type = findBlockType(identifier);
    if (!type)
        return;
    m_interface = loadInterface(type->library);
    if (!m_interface)
        return;
    m_unit = m_interface->loadUnit(identifier.c_str(), m_delegate);
    if (!m_unit)
        ADD_FAILURE() << type->library << " makes no block for \"" << identifier << "\"";
    else if (auto* timed = dynamic_cast<blocks::frame::Timed*>(m_unit))
        timed->setClock(&m_clock);
}

LoadedBlock::~LoadedBlock() {
    if (m_unit)
        m_unit->remove();
    if (m_interface)
        m_interface->deinit();
}

Case::Case(std::string title, std::string identifier)
    : m_title(std::move(title)), m_identifier(std::move(identifier)) {}

Case& Case::atStart(const std::vector<Value>& values) {
    m_startGiven = values;
    return *this;
}
Case& Case::startWrites(const std::vector<Value>& values) {
    m_startWrites = values;
    return *this;
}
Case& Case::given(const std::vector<Value>& values) {
    m_steps.back().given = values;
    return *this;
}
Case& Case::writes(const std::vector<Value>& values) {
    m_steps.back().writes = values;
    return *this;
}
Case& Case::reads(const std::vector<Value>& values) {
    m_steps.back().reads = values;
    return *this;
}
Case& Case::fails(const std::string& message) {
    m_steps.back().error = message;
    return *this;
}
Case& Case::after(std::chrono::microseconds time) {
    m_steps.back().elapsed = time;
    return *this;
}
Case& Case::then() {
    m_steps.emplace_back();
    return *this;
}
Case& Case::withoutDevice() {
    m_onDevice = false;
    return *this;
}

void PrintTo(const Case& testCase, std::ostream* out) {
    *out << testCase.identifier() << ": " << testCase.title();
}

std::string testName(const std::string& text) {
    std::string name;
    for (char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
    return testName(info.param.title());
}

namespace {

std::vector<std::string> expectedReads(const std::vector<Value>& values) {
    std::vector<std::string> result;
    for (const Value& value : values)
        result.push_back(readEntry(value.kind, value.name, value.property));
    return result;
}

std::vector<std::string> expectedWrites(const std::vector<Value>& values) {
    std::vector<std::string> result;
    for (const Value& value : values)
        result.push_back(writeEntry(value.kind, value.name, value.property, value.value));
    return result;
}

// The writes of `values` that hand on a value of `known`, which learns every
// written value.
std::vector<std::string> expectedHandOns(const std::vector<Value>& values, std::set<std::uint64_t>& known) {
    std::vector<std::string> result;
    for (const Value& value : values)
        if (!known.insert(value.value.id()).second)
            result.push_back(writeEntry(value.kind, value.name, value.property, value.value));
    return result;
}

} // namespace

TEST_P(BlockCase, Steps) {
    const Case& testCase = GetParam();
    LoadedBlock block(testCase.identifier());
    ASSERT_NE(block.unit(), nullptr);
    if (!testCase.onDevice())
        block.host().setDevice(nullptr);
    std::set<std::uint64_t> known;
    for (const Value& value : testCase.startGiven()) {
        block.host().set(value);
        known.insert(value.value.id());
    }
    block.host().clearLog();
    block.unit()->start();
    if (testCase.startWritten()) {
        SCOPED_TRACE("start");
        EXPECT_EQ(block.host().writes(), expectedWrites(*testCase.startWritten()));
        EXPECT_EQ(block.host().reusedWrites(), expectedHandOns(*testCase.startWritten(), known));
    }
    for (std::size_t index = 0; index < testCase.steps().size(); ++index) {
        SCOPED_TRACE("step " + std::to_string(index + 1));
        const Case::Step& step = testCase.steps()[index];
        for (const Value& value : step.given) {
            block.host().set(value);
            known.insert(value.value.id());
        }
        block.clock().advance(step.elapsed);
        block.host().clearLog();
        std::string error;
        try {
            block.unit()->step();
        } catch (const plugin::simulation::PluginException& e) {
            error = e.what();
        }
        EXPECT_EQ(error, step.error);
        EXPECT_EQ(block.host().writes(), expectedWrites(step.writes));
        if (step.reads) {
            EXPECT_EQ(block.host().reads(), expectedReads(*step.reads));
        }
        EXPECT_EQ(block.host().reusedWrites(), expectedHandOns(step.writes, known));
    }
    block.unit()->stop();
}

} // namespace blocks::test
