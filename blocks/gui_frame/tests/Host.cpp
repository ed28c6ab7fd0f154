/*
 * Runs a block GUI library outside the editor: finds the shared object, gets its interface from
 * the exported factory and makes a widget on a faked block. Block::open first fills in from the
 * installed unit.xml whatever the test has not defined, then asks the library for the widget, so a
 * test defines its variables before open. Afterwards it feeds values with hold and refresh, and
 * reads what the widget did from the call log that the engine and GUI fakes share. Taking the log
 * empties it, so each take covers the time since the last one.
 */
#include "Host.h"

#include "plugin/gui/Factory.h"
#include "testing/BuildTree.h"
#include "testing/TestOutput.h"
#include "zeb_qt_testing/Application.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <map>
#include <typeinfo>

namespace blockgui {

namespace {

// The installed directory of the block type, empty when no description
// declares it.
std::filesystem::path installedUnitDirectory(const char* type) {
    // A plain text search, not a parse. The closing quote makes it exact: the id of a type called
    // Timer does not match one called Timer Two.
    const std::string declaration = std::string("unit:id=\"") + type + '"';
    for (const auto& entry :
         std::filesystem::directory_iterator(testing_support::stagedDataDir() / "units")) {
        const std::filesystem::path description = entry.path() / "unit.xml";
        if (std::filesystem::exists(description) &&
            testing_support::readFile(description).find(declaration) != std::string::npos)
            return entry.path();
    }
    return {};
}

// The value a description's default text stands for in the variable's type;
// empty for a type the tests have no use for (a generic one, say).
Variant defaultValue(QStringView type, const QString& text) {
    if (type == u"bool")
        return Variant(text == QLatin1String("true") || text == QLatin1String("1"));
    if (type == u"float")
        return Variant(text.toFloat());
    if (type == u"double")
        return Variant(text.toDouble());
    if (type == u"string")
        return Variant(text.toStdString());
    if (type == u"int8")
        return Variant::fromInt8(static_cast<std::int8_t>(text.toInt()));
    if (type == u"uint8")
        return Variant::fromUInt8(static_cast<std::uint8_t>(text.toUInt()));
    if (type == u"int16")
        return Variant::fromInt16(static_cast<std::int16_t>(text.toInt()));
    if (type == u"uint16")
        return Variant::fromUInt16(static_cast<std::uint16_t>(text.toUInt()));
    if (type == u"int32")
        return Variant::fromInt32(text.toInt());
    if (type == u"uint32")
        return Variant::fromUInt32(text.toUInt());
    if (type == u"int64")
        return Variant::fromInt64(text.toLongLong());
    if (type == u"uint64")
        return Variant::fromUInt64(text.toULongLong());
    return Variant();
}

} // namespace

plugin::plugin::Factory<plugin::gui::Interface> factory(const std::string& name) {
    using Factory = plugin::plugin::Factory<plugin::gui::Interface>;
    // The handles are never closed, so the cached pointers stay valid while the tests run. When
    // dlopen fails nothing is cached and the next call tries again.
    static std::map<std::string, Factory> loaded;
    if (auto found = loaded.find(name); found != loaded.end())
        return found->second;
    const std::filesystem::path file = testing_support::binDir() / (name + ".so");
    // RTLD_NOW makes an unresolved symbol fail here instead of at its first use. RTLD_LOCAL keeps
    // one library's symbols out of the others' lookups; they are all asked for the factory under
    // the same name, and dlsym on the handle picks this library's.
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
    // The widget works on the delegate and both callbacks, so it goes while they still exist,
    // whatever order the members are declared in.
    m_widget.reset();
}

Block& Block::define(fake::Kind kind, const std::string& name, const Variant& value,
                     const std::vector<std::pair<std::string, Variant>>& properties) {
    // Remembering the variable here is what keeps useInstalledType from replacing it. The
    // properties go through set(), which leaves no trace in the log.
    m_defined.emplace(kind, name);
    engine.define(kind, name, value);
    for (const auto& [property, propertyValue] : properties)
        set(kind, name, property, propertyValue);
    return *this;
}

Block& Block::hold(fake::Kind kind, const std::string& name, const Variant& value) {
    m_defined.emplace(kind, name);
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
    // The fakes log the call just made. Cutting the log back to its former length keeps the test's
    // own change from showing up in takeEdits() as an edit by the widget.
    engine.calls().resize(before);
    return *this;
}

Block& Block::mode(plugin::gui::ExecutionMode_t mode) {
    // Does not tell a widget that is already open; switchMode() does.
    delegate.m_mode = mode;
    return *this;
}

void Block::useInstalledType(const char* type) {
    const std::filesystem::path directory = installedUnitDirectory(type);
    if (directory.empty())
        return;
    if (gui.m_basePath.isEmpty())
        gui.m_basePath = QString::fromStdString(directory.string());
    if (gui.m_icon.isNull())
        gui.m_icon = QIcon(QPixmap(QString::fromStdString((directory / "icon.png").string())));

    // The variables: connectors of the inputs and outputs, and the state.
    QFile file(QString::fromStdString((directory / "unit.xml").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << directory;
    QXmlStreamReader reader(&file);
    // A connector does not say what kind it is, so it takes the one set by the in or out element
    // before it; a statevar sets its own.
    fake::Kind kind = fake::Input;
    QString name;
    QString typeName;
    // Reads kind, name and typeName as the loop has them when it is called. Clearing the name
    // marks the variable as done, so the end tag after a default does not define it again with
    // "0". An input active of type bool with default true is defined once, as true.
    auto defineOnce = [this, &kind, &name, &typeName](const QString& text) {
        const Variant value = defaultValue(typeName, text);
        if (!name.isEmpty() && !value.isEmpty() && !m_defined.contains({kind, name.toStdString()})) {
            define(kind, name.toStdString(), value, {{"type", Variant(typeName.toStdString())}});
        }
        name.clear();
    };
    // atEnd() is also true after a parse error, so the loop stops there and keeps the variables
    // read so far.
    while (!reader.atEnd()) {
        reader.readNext();
        const QStringView element = reader.name();
        if (reader.isStartElement()) {
            if (element == u"in")
                kind = fake::Input;
            else if (element == u"out")
                kind = fake::Output;
            if (element == u"connector" || element == u"statevar") {
                if (element == u"statevar")
                    kind = fake::StateVariable;
                name = reader.attributes().value(QStringLiteral("var:varname")).toString();
                typeName = reader.attributes().value(QStringLiteral("var:type")).toString();
            } else if (element == u"default" && !name.isEmpty()) {
                defineOnce(reader.attributes().value(QStringLiteral("var:val")).toString());
            }
        } else if (reader.isEndElement() && (element == u"connector" || element == u"statevar") &&
                   !name.isEmpty()) {
            // A variable without a default starts at its type's zero.
            defineOnce(QStringLiteral("0"));
        }
    }
}

plugin::gui::UnitWidget* Block::open(const std::string& libraryName, const char* type, const char* view) {
    useInstalledType(type);
    plugin::gui::Interface* interface = library(libraryName);
    if (!interface)
        return nullptr;
    // False asks for a real widget. The new one is made before reset() deletes a previous one, so
    // both share the delegate for a moment.
    m_widget.reset(interface->loadUnitWidget(type, view, delegate, false));
    if (m_widget)
        m_widget->translate();
    return m_widget.get();
}

void Block::refresh(const std::vector<History>& histories) {
    for (const History& history : histories) {
        auto buffer =
            plugin::gui::VariableHistoryBuffer::create(static_cast<unsigned>(history.values.size()));
        // Inserted in the order given, so the last value becomes the latest; the buffer is created
        // with room for them all.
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
    // Set before the call, so that a widget asking the delegate from executionModeChanged() gets
    // the new mode.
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
        // The prefix "set" would also let setValueChangedAsync through, which is no edit; hence
        // the exception below. The calls filtered out are gone as well, since takeCalls() has
        // emptied the log.
        const bool edit = call.starts_with("write") || call.starts_with("set") ||
                          call.starts_with("gui beginTransaction") || call == "gui endTransaction";
        if (edit && call != "setValueChangedAsync")
            edits.push_back(call);
    }
    return edits;
}

void saveScreenshot(plugin::gui::PluginWidget& widget, bool& plainTexts, const std::string& name) {
    // The flag has to be the one the widget's GUI side reads in trans(), and translate() has to
    // follow each change of it, because the texts are fetched there. Afterwards it is false, so
    // that later checks see the marked texts.
    plainTexts = true;
    widget.translate();
    // The layouts follow the texts before the picture is taken.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    zeb_qt_testing::saveScreenshot(widget, name);
    plainTexts = false;
    widget.translate();
}

void saveScreenshot(Block& block, const std::string& name) {
    ASSERT_NE(block.widget(), nullptr);
    // The side the widget asks, which a test may have put in place of its own.
    auto* gui = dynamic_cast<GuiSide*>(block.delegate.getGuiCallback());
    ASSERT_NE(gui, nullptr);
    saveScreenshot(*block.widget(), gui->m_plainTexts, name);
}

std::string className(const QObject& widget) {
    int status = 0;
    // typeid on the reference gives the class of the actual object. The demangled name is copied
    // into a string before it is freed; when demangling fails the mangled name is used and free()
    // gets null.
    char* demangled = abi::__cxa_demangle(typeid(widget).name(), nullptr, nullptr, &status);
    std::string name = status == 0 ? demangled : typeid(widget).name();
    std::free(demangled);
    // Cuts after the last "::": a::TimerDialog becomes TimerDialog, and a name without one stays
    // whole.
    return name.substr(name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2);
}

} // namespace blockgui
