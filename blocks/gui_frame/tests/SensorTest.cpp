// The board sensors' sliders and the service interface's dialog.
#include "Host.h"
#include "plugin/gui/widgets/ValueEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using namespace blockgui;
using testing::ElementsAre;

struct Sensor {
    const char* library;
    const char* type;
    const char* simulated;
    const char* measured;
    int minimum;
    int maximum;
    int pageStep;
    int singleStep;
    // Positions with the reading the dialog shows for them.
    std::vector<std::pair<int, const char*>> readings;
};

const Sensor sensors[] = {
    {"u_inputcapture_gui",
     "ZEB GmbH Input Capture",
     "interval_sim",
     "interval",
     4000,
     150000,
     10000,
     10,
     {{4000, "4000 \u00b5s"}, {20000, "20000 \u00b5s"}}},
    {"u_accelerometer_axis_gui",
     "ZEB GmbH Accelerometer Axis",
     "raw_in_sim",
     "raw_in",
     -512,
     511,
     64,
     16,
     {{32, "0.500 G"}, {-512, "-8.000 G"}}},
    {"u_analoginput_gui",
     "ZEB GmbH Analog Input",
     "raw_in_sim",
     "raw_in",
     0,
     4095,
     256,
     64,
     {{4095, "3.300 V"}, {0, "0.000 V"}}},
};

class SensorTest : public testing::TestWithParam<Sensor> {
protected:
    plugin::gui::UnitWidget* open(const char* view, int simulated, int measured,
                                  plugin::gui::ExecutionMode_t mode = plugin::gui::SimulationMode) {
        const Sensor& sensor = GetParam();
        m_block.define(fake::Input, sensor.simulated, Variant(simulated))
            .define(fake::Output, sensor.measured, Variant(measured))
            .define(fake::StateVariable, "resolution", Variant(4096))
            .define(fake::StateVariable, "max", Variant(3.3f))
            .mode(mode);
        plugin::gui::UnitWidget* widget = m_block.open(sensor.library, sensor.type, view);
        if (widget)
            widget->show();
        return widget;
    }
    QSlider* slider() const { return m_block.child<QSlider>(); }
    QString reading() const { return m_block.widget()->findChildren<QLabel*>().at(1)->text(); }
    QString caption() const { return m_block.widget()->findChildren<QLabel*>().at(0)->text(); }
    std::string write(int value) const {
        return std::string("writeInput ") + GetParam().simulated + " " + std::to_string(value);
    }

    Block m_block;
};

TEST_P(SensorTest, InASimulationTheSliderWritesTheSimulatedInput) {
    const Sensor& sensor = GetParam();
    const int start = sensor.readings.front().first;
    plugin::gui::UnitWidget* widget = open("dialog", start, 0);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(slider()->minimum(), sensor.minimum);
    EXPECT_EQ(slider()->maximum(), sensor.maximum);
    EXPECT_EQ(slider()->pageStep(), sensor.pageStep);
    EXPECT_EQ(slider()->singleStep(), sensor.singleStep);
    EXPECT_EQ(slider()->orientation(), Qt::Horizontal);
    EXPECT_TRUE(slider()->isEnabled());
    EXPECT_EQ(slider()->value(), start);
    EXPECT_EQ(caption(), QStringLiteral("<Simulated input>:"));
    EXPECT_EQ(m_block.delegate.registeredInputs(),
              (plugin::gui::Delegate::Registrations{{sensor.simulated, 1}}));
    EXPECT_EQ(m_block.delegate.registeredOutputs(),
              (plugin::gui::Delegate::Registrations{{sensor.measured, 1}}));
    EXPECT_THAT(m_block.takeEdits(), ElementsAre()) << "opening the dialog edits nothing";
    saveScreenshot(m_block, std::string(sensor.library).substr(2) + "_dialog");

    for (const auto& [position, text] : sensor.readings) {
        m_block.hold(fake::Input, sensor.simulated, Variant(position));
        m_block.refresh({{fake::Input, sensor.simulated, {Variant(position)}}});
        EXPECT_EQ(reading(), QString::fromUtf8(text));
    }
    m_block.takeCalls();
    slider()->setFocus();
    QTest::keyClick(slider(), Qt::Key_PageUp);
    const int moved = std::min(sensor.readings.back().first + sensor.pageStep, sensor.maximum);
    EXPECT_THAT(m_block.takeEdits(), ElementsAre(write(moved)));
    EXPECT_EQ(m_block.engine.value(fake::Input, sensor.simulated).typeName(), "int32");
}

// A stored value the slider cannot hold is shown at the range's end but never
// written back, neither when a widget is made nor at a refresh.
TEST_P(SensorTest, ShowingAValueWritesNothing) {
    const Sensor& sensor = GetParam();
    for (const char* view : {"dialog", "schematic"}) {
        SCOPED_TRACE(view);
        ASSERT_NE(open(view, sensor.maximum + 1000, 0), nullptr);
        EXPECT_EQ(slider()->value(), sensor.maximum);
        m_block.hold(fake::Input, sensor.simulated, Variant(sensor.minimum - 1000));
        m_block.refresh({{fake::Input, sensor.simulated, {Variant(sensor.minimum - 1000)}}});
        EXPECT_EQ(slider()->value(), sensor.minimum);
        EXPECT_THAT(m_block.takeEdits(), ElementsAre());
    }
}

TEST_P(SensorTest, OutsideASimulationTheSliderFollowsTheMeasuredOutput) {
    const Sensor& sensor = GetParam();
    const int measured = sensor.readings.back().first;
    ASSERT_NE(open("dialog", sensor.readings.front().first, measured, plugin::gui::InterpretationMode),
              nullptr);
    EXPECT_FALSE(slider()->isEnabled());
    EXPECT_EQ(caption(), QStringLiteral("<Measured input>:"));
    EXPECT_EQ(slider()->value(), measured);
    slider()->setValue(sensor.readings.front().first);
    EXPECT_THAT(m_block.takeEdits(), ElementsAre()) << "only a simulation writes";

    m_block.switchMode(plugin::gui::SimulationMode);
    EXPECT_TRUE(slider()->isEnabled());
    EXPECT_EQ(caption(), QStringLiteral("<Simulated input>:"));
    EXPECT_EQ(slider()->value(), sensor.readings.front().first);
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
}

TEST_P(SensorTest, TheSymbolIsAShortVerticalSliderBesideTheIcon) {
    plugin::gui::UnitWidget* widget = open("schematic", GetParam().readings.front().first, 0);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(slider()->orientation(), Qt::Vertical);
    EXPECT_LE(slider()->maximumHeight(), 25);
    EXPECT_EQ(widget->sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    const QIcon& icon = m_block.gui.m_icon;
    ASSERT_FALSE(icon.availableSizes().isEmpty()) << "the installed type's icon";
    EXPECT_EQ(m_block.child<QLabel>()->pixmap().toImage(),
              icon.pixmap(icon.availableSizes().first()).toImage());
    slider()->setValue(GetParam().readings.back().first);
    EXPECT_THAT(m_block.takeEdits(), ElementsAre(write(GetParam().readings.back().first)));
    saveScreenshot(m_block, std::string(GetParam().library).substr(2) + "_symbol");
}

INSTANTIATE_TEST_SUITE_P(
    Sensors, SensorTest, testing::ValuesIn(sensors), [](const testing::TestParamInfo<Sensor>& info) {
        return std::string(info.param.library).substr(2, std::string(info.param.library).size() - 6);
    });

TEST(ServiceInterfaceTest, TheDefaultValueAndReadOnlyAreEditedWhileUnconnected) {
    Block block;
    block
        .define(fake::Input, "default_value", Variant::fromInt16(-7),
                {{"type", Variant(std::string("int16"))}, {"connected-edges", Variant(0)}})
        .define(fake::Input, "read_only", Variant(false), {{"connected-edges", Variant(0)}});
    plugin::gui::UnitWidget* widget = block.open("u_service_gui", "HNT Service Interface", "dialog");
    ASSERT_NE(widget, nullptr);
    widget->show();
    auto* editor = widget->findChild<plugin::gui::widgets::ValueEdit*>();
    auto* field = qobject_cast<QLineEdit*>(editor->currentWidget());
    auto* readOnly = block.child<QCheckBox>();
    EXPECT_EQ(field->text(), QStringLiteral("-7"));
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_FALSE(readOnly->isChecked());
    EXPECT_EQ(readOnly->text(), QStringLiteral("<Read only>"));
    EXPECT_EQ(block.child<QLabel>()->text(), QStringLiteral("<default>:"));
    saveScreenshot(block, "service_dialog");
    block.takeCalls();

    // The integer field holds the type's range only.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("40000"));
    EXPECT_NE(field->text(), QStringLiteral("40000"));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("300"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::mouseClick(readOnly, Qt::LeftButton);
    EXPECT_THAT(block.takeEdits(), ElementsAre("writeInput default_value 300", "writeInput read_only true"));

    // A refresh that names an input shows it anew; one that names neither
    // changes nothing; none writes.
    block.set(fake::Input, "default_value", "connected-edges", Variant(1));
    block.set(fake::Input, "read_only", "connected-edges", Variant(1));
    block.hold(fake::Input, "read_only", Variant(false));
    block.refresh({{fake::Input, "other", {Variant(1)}}});
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_TRUE(readOnly->isEnabled());
    block.refresh({{fake::Input, "default_value", {Variant::fromInt16(300)}}});
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_TRUE(readOnly->isEnabled());
    block.delegate.historyBundle().addInputPropertyHistory("read_only",
                                                           plugin::gui::PropertyBuffer::create());
    block.refresh({});
    EXPECT_FALSE(readOnly->isEnabled());
    EXPECT_FALSE(readOnly->isChecked());
    EXPECT_THAT(block.takeEdits(), ElementsAre());
}

} // namespace

namespace {

// A converter without steps has no scale: its reading is 0 V, never a
// quotient by zero.
TEST(AnalogInputTest, AResolutionWithoutStepsReadsZeroVolts) {
    Block block;
    block.define(fake::Input, "raw_in_sim", Variant(0))
        .define(fake::Output, "raw_in", Variant(0))
        .define(fake::StateVariable, "resolution", Variant(1))
        .define(fake::StateVariable, "max", Variant(3.3f));
    plugin::gui::UnitWidget* widget = block.open("u_analoginput_gui", "ZEB GmbH Analog Input", "dialog");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->findChildren<QLabel*>().at(1)->text(), QStringLiteral("0.000 V"));
}

} // namespace
