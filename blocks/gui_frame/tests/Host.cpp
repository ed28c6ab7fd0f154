#include "Host.h"

#include "plugin/gui/Factory.h"
#include "testing/BuildTree.h"

#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <map>
#include <typeinfo>

namespace blockgui {

plugin::plugin::Factory<plugin::gui::Interface> factory(const std::string& name) {
    using Factory = plugin::plugin::Factory<plugin::gui::Interface>;
    static std::map<std::string, Factory> loaded;
    if (auto found = loaded.find(name); found != loaded.end())
        return found->second;
    const std::filesystem::path file = testing_support::binDir() / (name + ".so");
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle, nullptr) << dlerror();
    if (!handle)
        return nullptr;
    auto found = reinterpret_cast<Factory>(dlsym(handle, plugin::gui::factorySymbol));
    EXPECT_NE(found, nullptr) << name << " exports no factory";
    return loaded[name] = found;
}

plugin::gui::Interface* library(const std::string& name) {
    plugin::gui::Interface* interface = nullptr;
    if (auto make = factory(name))
        make(&interface);
    return interface;
}

Block::~Block() {
    m_widget.reset();
}

Block& Block::define(fake::Kind kind, const std::string& name, const Variant& value,
                     const std::vector<std::pair<std::string, Variant>>& properties) {
    engine.define(kind, name, value);
    for (const auto& [property, propertyValue] : properties)
        set(kind, name, property, propertyValue);
    return *this;
}

Block& Block::hold(fake::Kind kind, const std::string& name, const Variant& value) {
    engine.define(kind, name, value);
    return *this;
}

Block& Block::set(fake::Kind kind, const std::string& name, const std::string& property,
                  const Variant& value) {
    const std::size_t before = engine.calls().size();
    switch (kind) {
    case fake::Input:
        engine.setInputProperty(name.c_str(), property.c_str(), value);
        break;
    case fake::Output:
        engine.setOutputProperty(name.c_str(), property.c_str(), value);
        break;
    case fake::StateVariable:
        engine.setStateVariableProperty(name.c_str(), property.c_str(), value);
        break;
    case fake::ConfigVariable:
        engine.setConfigVariableProperty(name.c_str(), property.c_str(), value);
        break;
    }
    engine.calls().resize(before);
    return *this;
}

Block& Block::mode(plugin::gui::ExecutionMode_t mode) {
    delegate.m_mode = mode;
    return *this;
}

plugin::gui::UnitWidget* Block::open(const std::string& libraryName, const char* type, const char* view) {
    plugin::gui::Interface* interface = library(libraryName);
    if (!interface)
        return nullptr;
    m_widget.reset(interface->loadUnitWidget(type, view, delegate, false));
    if (m_widget)
        m_widget->translate();
    return m_widget.get();
}

void Block::refresh(const std::vector<History>& histories) {
    for (const History& history : histories) {
        auto buffer =
            plugin::gui::VariableHistoryBuffer::create(static_cast<unsigned>(history.values.size()));
        for (const Variant& value : history.values)
            buffer->insert(value);
        plugin::gui::UnitHistoryBundle& bundle = delegate.historyBundle();
        switch (history.kind) {
        case fake::Input:
            bundle.addInputHistory(history.name.c_str(), buffer);
            break;
        case fake::Output:
            bundle.addOutputHistory(history.name.c_str(), buffer);
            break;
        case fake::StateVariable:
            bundle.addStateVariableHistory(history.name.c_str(), buffer);
            break;
        case fake::ConfigVariable:
            bundle.addConfigVariableHistory(history.name.c_str(), buffer);
            break;
        }
    }
    delegate.flush();
}

void Block::switchMode(plugin::gui::ExecutionMode_t mode) {
    delegate.m_mode = mode;
    if (m_widget)
        m_widget->executionModeChanged(mode);
}

std::vector<std::string> Block::takeCalls() {
    std::vector<std::string> calls;
    calls.swap(engine.calls());
    return calls;
}

std::vector<std::string> Block::takeEdits() {
    std::vector<std::string> edits;
    for (const std::string& call : takeCalls()) {
        const bool edit = call.starts_with("write") || call.starts_with("set") ||
                          call.starts_with("gui beginTransaction") || call == "gui endTransaction";
        if (edit && call != "setValueChangedAsync")
            edits.push_back(call);
    }
    return edits;
}

std::string className(const QObject& widget) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(widget).name(), nullptr, nullptr, &status);
    std::string name = status == 0 ? demangled : typeid(widget).name();
    std::free(demangled);
    return name.substr(name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2);
}

} // namespace blockgui
