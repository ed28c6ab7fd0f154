#pragma once

// The fake host of the block GUI tests: it loads a GUI library as the editor
// does (by name, through its factory) and gives each widget a block of the
// test's own: the engine side keeps the block's variables and properties in
// maps and logs every call, the GUI side logs into the same list, and the
// delegate reports the execution mode the test sets.

#include "../../../plugin_interfaces/pluggui/tests/GuiFakes.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitWidget.h"
#include "plugin/plugin/Factory.h"

#include <QIcon>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace blockgui {

using zeb::core::variant::Variant;

// The factory the installed GUI library `name` ("u_constant_gui") exports,
// loaded once per test program as the host loads it; a failure fails the test.
plugin::plugin::Factory<plugin::gui::Interface> factory(const std::string& name);
// The library's interface object, from its factory.
plugin::gui::Interface* library(const std::string& name);

// The GUI side of the block: the editor's block item. The base path and the
// icon are the installed block type's unless the test chooses others.
class GuiSide : public fake::GuiUnitCallback {
public:
    using fake::GuiUnitCallback::GuiUnitCallback;

    QIcon icon() const override { return m_icon; }
    QString currentLanguage() const override { return m_currentLanguage; }
    QString basePath() const override { return m_basePath; }
    // Records every text the widget shows, for the translation check.
    QString trans(const QString& text) const override {
        m_shownTexts.insert(text);
        return m_plainTexts ? text : m_language + fake::GuiUnitCallback::trans(text);
    }

    mutable std::set<QString> m_shownTexts;
    // Put in front of every translation, as another language would change it.
    QString m_language;
    QString m_currentLanguage = QStringLiteral("en");
    // The texts as a user reads them, without the marks of the translation.
    bool m_plainTexts = false;
    QIcon m_icon;
    QString m_basePath;
};

// The GUI side of the board for its dialog, with the same switch to plain texts.
class GuiDeviceSide : public fake::GuiDeviceCallback {
public:
    using fake::GuiDeviceCallback::GuiDeviceCallback;

    QString trans(const QString& text) const override {
        return m_plainTexts ? text : fake::GuiDeviceCallback::trans(text);
    }

    bool m_plainTexts = false;
};

// The delegate the host makes for each widget.
class Delegate : public probe::UnitDelegate {
public:
    using probe::UnitDelegate::UnitDelegate;

    plugin::gui::ExecutionMode_t executionMode() const override { return m_mode; }

    plugin::gui::ExecutionMode_t m_mode = plugin::gui::SimulationMode;
};

// One block on the fake host, with the widget of one view of its type.
class Block {
public:
    Block() = default;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block();

    // Defines a variable of the block, with properties ("type", "visible", ...).
    Block& define(fake::Kind kind, const std::string& name, const Variant& value,
                  const std::vector<std::pair<std::string, Variant>>& properties = {});
    // Sets the value of a defined variable, as an edit elsewhere or a run would.
    Block& hold(fake::Kind kind, const std::string& name, const Variant& value);
    // Sets a property of a defined variable, as an edit elsewhere would.
    Block& set(fake::Kind kind, const std::string& name, const std::string& property, const Variant& value);
    Block& mode(plugin::gui::ExecutionMode_t mode);

    // Makes the widget through the library's interface; null when it offers none.
    // Whatever the test left open comes from the installed type's description,
    // as a new block of the type has it: the icon, the base path and the
    // values of the variables the test did not define.
    plugin::gui::UnitWidget* open(const std::string& library, const char* type, const char* view);
    plugin::gui::UnitWidget* widget() const { return m_widget.get(); }
    template <class Child> Child* child(const char* name = nullptr) const {
        return m_widget ? m_widget->findChild<Child*>(name ? QString::fromLatin1(name) : QString()) : nullptr;
    }

    // One refresh after a poll: the histories (oldest value first) go into the
    // delegate's bundle and are flushed to the widget.
    struct History {
        fake::Kind kind;
        std::string name;
        std::vector<Variant> values;
    };
    void refresh(const std::vector<History>& histories);
    // The host switches the mode and tells the widget.
    void switchMode(plugin::gui::ExecutionMode_t mode);

    // The calls since the last take, of either side, as the fakes log them
    // ("writeInput in_sim true", "gui beginTransaction ...").
    std::vector<std::string> takeCalls();
    // Only the calls that change the block, in order: value and property writes
    // on the engine side and the transactions.
    std::vector<std::string> takeEdits();

    fake::UnitCallback engine;
    GuiSide gui{engine.calls()};
    Delegate delegate{&engine, &gui};

private:
    void useInstalledType(const char* type);

    // The variables the test defined, which the installed type leaves alone.
    std::set<std::pair<fake::Kind, std::string>> m_defined;
    std::unique_ptr<plugin::gui::UnitWidget> m_widget;
};

// Saves a picture of a widget for a person to look at, with its texts as a
// user reads them: `plainTexts` is the switch of the widget's GUI side.
void saveScreenshot(plugin::gui::PluginWidget& widget, bool& plainTexts, const std::string& name);
// The same for the block's widget.
void saveScreenshot(Block& block, const std::string& name);

// The class of a widget as its library names it, without namespaces.
std::string className(const QObject& widget);

} // namespace blockgui
