/*
 * Supplies fake GUI callbacks and opened-up delegates for the delegate tests. GuiSide implements
 * the calls common to units and devices and notes many of them in a list owned by the caller;
 * GuiDeviceCallback adds the device calls. The probe classes republish inherited delegate members,
 * such as flush() and historyBundle(), through using declarations, so a test can play the host.
 * Variable reads return empty values, so a real value seen by a widget must have come from the
 * engine side.
 */
#pragma once

// The GUI side of a block or device for the tests: it logs into the engine
// side's log (prefixed "gui"), so one log shows the order across both sides.

#include "../../plugsim/tests/FakeCallbacks.h"
#include "plugin/gui/DeviceCallback.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/PluginCallback.h"
#include "plugin/gui/UnitDelegate.h"

#include <QAction>
#include <QIcon>

namespace fake {

// Base supplies the interface, so the same overrides serve both the unit and the device callback.
// Value writes log the variable's name, while reads and property calls log the method name alone.
template <class Base> class GuiSide : public Base {
public:
    // The list is held by reference and must outlive this object.
    explicit GuiSide(std::vector<std::string>& log) : m_log(log) {}

    Variant readInput(const char*) const override { return note("readInput"); }
    void writeInput(const char* name, const Variant&) override { note(std::string("writeInput ") + name); }
    Variant getInputProperty(const char*, const char*) const override { return note("getInputProperty"); }
    bool setInputProperty(const char*, const char*, const Variant&) override {
        // The comma operator drops the Variant from note() and returns true, so a property write
        // reports success.
        return note("setInputProperty"), true;
    }
    Variant readOutput(const char*) const override { return note("readOutput"); }
    void writeOutput(const char* name, const Variant&) override { note(std::string("writeOutput ") + name); }
    Variant getOutputProperty(const char*, const char*) const override { return note("getOutputProperty"); }
    bool setOutputProperty(const char*, const char*, const Variant&) override {
        return note("setOutputProperty"), true;
    }
    Variant readStateVariable(const char*) const override { return note("readStateVariable"); }
    void writeStateVariable(const char* name, const Variant&) override {
        note(std::string("writeStateVariable ") + name);
    }
    Variant getStateVariableProperty(const char*, const char*) const override {
        return note("getStateVariableProperty");
    }
    bool setStateVariableProperty(const char*, const char*, const Variant&) override {
        return note("setStateVariableProperty"), true;
    }
    Variant readConfigVariable(const char*) const override { return note("readConfigVariable"); }
    void writeConfigVariable(const char* name, const Variant&) override {
        note(std::string("writeConfigVariable ") + name);
    }
    Variant getConfigVariableProperty(const char*, const char*) const override {
        return note("getConfigVariableProperty");
    }
    bool setConfigVariableProperty(const char*, const char*, const Variant&) override {
        return note("setConfigVariableProperty"), true;
    }
    void beginTransaction(const QString& description) override {
        note("beginTransaction " + description.toStdString());
    }
    void endTransaction() override { note("endTransaction"); }
    void setValueChangedAsync() override { note("setValueChangedAsync"); }

    // Wraps the text in angle brackets so that a translated text differs from its source.
    QString trans(const QString& text) const override { return QStringLiteral("<%1>").arg(text); }
    QAction* helpAction(const QString& context) const override {
        note("helpAction " + context.toStdString());
        return m_help;
    }
    // This query and the two after it are not logged, so calling them does not upset an expected
    // call list.
    QIcon icon() const override { return QIcon(); }
    QString currentLanguage() const override { return QStringLiteral("de"); }
    QString basePath() const override { return QStringLiteral("/fake/gui"); }

    // Null unless a test sets it; nothing here deletes the action.
    QAction* m_help = nullptr;

protected:
    // Const so that the read overrides can use it; adding to the list is allowed because m_log is
    // a reference, and const does not reach through it.
    Variant note(const std::string& call) const {
        m_log.push_back("gui " + call);
        return Variant();
    }

private:
    std::vector<std::string>& m_log;
};

using GuiUnitCallback = GuiSide<plugin::gui::UnitCallback>;

// Just the calls that go through note() show in the log, for instance isExecutionRunning but not
// isConnected. The rest give fixed answers or do nothing.
class GuiDeviceCallback : public GuiSide<plugin::gui::DeviceCallback> {
public:
    using GuiSide::GuiSide;

    Variant simulationDirectExec(const Variant& command, const Variant&) override { return command; }
    bool isConnected() const override { return true; }
    bool isExecutionRunning() const override { return note("isExecutionRunning"), true; }
    bool addActorVariant(const char*, const char*, bool, bool, const QString&, const QString&) override {
        return note("addActorVariant"), true;
    }
    void removeActorVariant(const char*) override { note("removeActorVariant"); }
    void setActorVariantDisplayName(const char*, const QString&, bool) override {
        note("setActorVariantDisplayName");
    }
    bool hasActorVariant(const char*) const override { return false; }
    // The out parameters are left untouched, so a caller must set them before the call.
    void getActorVariants(char***, char***, int*) const override {}
    int getActorVariantGlobalUseCount(const char*) const override { return -1; }
    // The name is logged but the type is not: adding extra as int32 appears as "gui addInput
    // extra".
    bool addInput(const char* name, const char*) override {
        return note(std::string("addInput ") + name), true;
    }
    void removeInput(const char*) override {}
    void renameInput(const char*, const char*) override {}
    bool hasInput(const char*) const override { return false; }
    void getInputs(char***, int*) const override {}
    bool addOutput(const char*, const char*) override { return true; }
    void removeOutput(const char*) override {}
    void renameOutput(const char*, const char*) override {}
    bool hasOutput(const char*) const override { return false; }
    void getOutputs(char***, int*) const override {}
};

} // namespace fake

namespace probe {

// Delegates with the host's handles opened for the tests.
class UnitDelegate : public plugin::gui::UnitDelegate {
public:
    using plugin::gui::UnitDelegate::flush;
    using plugin::gui::UnitDelegate::historyBundle;
    using plugin::gui::UnitDelegate::setSimCallback;
    using plugin::gui::UnitDelegate::UnitDelegate;
};

// connected and messageReceived are opened here too, because a device delegate passes on such news
// as well as histories.
class DeviceDelegate : public plugin::gui::DeviceDelegate {
public:
    using plugin::gui::DeviceDelegate::connected;
    using plugin::gui::DeviceDelegate::DeviceDelegate;
    using plugin::gui::DeviceDelegate::flush;
    using plugin::gui::DeviceDelegate::historyBundle;
    using plugin::gui::DeviceDelegate::messageReceived;
    using plugin::gui::DeviceDelegate::translate;
};

// A history of one value, for filling bundles.
inline std::shared_ptr<plugin::gui::VariableHistoryBuffer>
oneValue(const zeb::core::variant::Variant& value) {
    // The inserted value is the history's last one, which is what ShownUnit reads.
    auto history = plugin::gui::VariableHistoryBuffer::create(1);
    history->insert(value);
    return history;
}

} // namespace probe
