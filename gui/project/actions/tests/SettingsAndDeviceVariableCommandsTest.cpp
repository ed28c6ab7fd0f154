/*
 * Checks the commands that merge one settings table into another and that set a device variable's
 * value or property. The settings test turns whole nested tables into text, so one comparison
 * covers values, children and order. The device tests share a "Generic" device named "Lab" with
 * one dynamic input "g".
 */
#include "../../document/tests/ProjectFixture.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "tolvane/project/actions/ApplyProjectSettings.h"
#include "tolvane/project/actions/SetDeviceVariableProperty.h"
#include "tolvane/project/actions/SetDeviceVariableValue.h"
#include "util/KeyValue.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace actions = tolvane::project::actions;

// Every entry with its value and children, in insertion order, as one text.
std::string settingsText(const util::KeyValue& table) {
    std::ostringstream text;
    // The recursion ends at an entry without children, which leaves empty braces: clock with the
    // value 72 becomes "clock=72{}".
    for (auto entry = table.beginInOrder(); entry != table.endInOrder(); ++entry)
        text << util::KeyValue::keyFromIterator(entry) << '=' << util::KeyValue::valueFromIterator(entry)
             << '{' << settingsText(util::KeyValue::childrenFromIterator(entry)) << '}';
    return text.str();
}

using SettingsCommand = project_testing::ProjectTest;

TEST_F(SettingsCommand, MergesNewValuesKeepsTheRestAndUndoesExactly) {
    util::KeyValue target;
    target.setValue("platform", "board");
    target.getChildren("platform").setValue("clock", "72");
    target.setValue("level", "0");
    util::KeyValue values;
    // Spelled in another case than in the target on purpose: "LEVEL" has to hit "level", and
    // "Platform" has to hit "platform", or the text below would show extra entries.
    values.setValue("LEVEL", "2");
    values.setValue("Platform", "plc");
    values.getChildren("Platform").setValue("flash", "on");
    values.setValue("name", "x");
    // Taken before the push, because the command changes the target in place. It holds neither
    // flash nor name, so the undo must remove both.
    const std::string before = settingsText(target);

    stack().push(new actions::ApplyProjectSettings(values, target));
    EXPECT_EQ(stack().text(0), "Apply project settings.");
    EXPECT_EQ(stack().command(0)->id(), 5);
    // Keys keep the target's spelling and place, clock survives though the new values do not
    // mention it, and flash and name are appended at the end of their own level.
    EXPECT_EQ(settingsText(target), "platform=plc{clock=72{}flash=on{}}level=2{}name=x{}");
    stack().undo();
    EXPECT_EQ(settingsText(target), before);
    stack().redo();
    EXPECT_EQ(settingsText(target), "platform=plc{clock=72{}flash=on{}}level=2{}name=x{}");
}

class DeviceVariableCommands : public project_testing::ProjectTest {
protected:
    // The base fixture is constructed before this body runs, so m_core can be used here.
    DeviceVariableCommands() {
        m_instance = orvogen::device::model::DeviceInstance::create(
            orvogen::device::model::DeviceTypeRegistry::singleton().getByXmlId(util::XmlString("Generic")),
            m_core.get(), util::XmlString("Lab"), nullptr);
        m_variable = m_instance->addDynamicVariable("g", util::XmlString("int32"),
                                                    orvogen::device::model::DeviceInstance::Input);
    }

    std::shared_ptr<orvogen::device::model::DeviceInstance> m_instance;
    std::shared_ptr<orvogen::model::Variable> m_variable;
};

TEST_F(DeviceVariableCommands, SettingAValueUndoesToTheValueReadBeforeTheRedo) {
    // Written past the stack, which gives the first undo a known 4 to return to.
    m_variable->write(zeb::core::variant::Variant::fromInt32(4));
    stack().push(
        new actions::SetDeviceVariableValue(m_instance, m_variable, zeb::core::variant::Variant(12)));
    EXPECT_EQ(stack().text(0), "Set value of variable g (device Lab) to 12.");
    EXPECT_EQ(stack().command(0)->id(), 8);
    EXPECT_EQ(m_variable->read().toInt(), 12);
    stack().undo();
    EXPECT_EQ(m_variable->read().toInt(), 4);
    // Changes the value between undo and redo. The redo reads it afresh, so the last undo returns
    // to 5 and not to the 4 seen by the first push.
    m_variable->write(zeb::core::variant::Variant::fromInt32(5));
    stack().redo();
    EXPECT_EQ(m_variable->read().toInt(), 12);
    stack().undo();
    EXPECT_EQ(m_variable->read().toInt(), 5);
}

TEST_F(DeviceVariableCommands, SettingAPropertyNamesBothValues) {
    stack().push(new actions::SetDeviceVariableProperty(m_instance, m_variable, "debug",
                                                        zeb::core::variant::Variant(false)));
    // Only the new value was passed in; the "true" is what the command found on the freshly made
    // variable.
    EXPECT_EQ(stack().text(0),
              "Set property \"debug\" of \"Lab\"'s variable \"g\" from \"true\" to \"false\".");
    EXPECT_EQ(stack().command(0)->id(), 9);
    EXPECT_FALSE(m_variable->getProperty("debug").toBool());
    stack().undo();
    EXPECT_TRUE(m_variable->getProperty("debug").toBool());
    stack().redo();
    EXPECT_FALSE(m_variable->getProperty("debug").toBool());
}

} // namespace
