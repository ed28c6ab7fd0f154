// Every text a block's widget shows has its German translation in the block
// type's description (or the board's), where the editor looks it up.
#include "Host.h"
#include "plugin/gui/DeviceWidget.h"
#include "testing/BuildTree.h"
#include "zeb/qt/translation/Container.h"
#include "zeb/qt/translation/Loader.h"
#include "zeb/qt/translation/Manager.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using namespace blockgui;

struct Described {
    const char* library;
    const char* type;
    const char* view;
    const char* description;
};

const Described described[] = {
    {"u_portpin_gui", "ZEB GmbH Port Pin Reader", "dialog", "units/PortPinReader.unit/unit.xml"},
    {"u_portpin_gui", "ZEB GmbH Port Pin Writer", "dialog", "units/PortPinWriter.unit/unit.xml"},
    {"u_display_gui", "ZEB GmbH Text Writer", "dialog", "units/TextWriter.unit/unit.xml"},
    {"u_typecast_gui", "ZEB GmbH Type Cast", "dialog", "units/TypeCast.unit/unit.xml"},
    {"u_valuedisplay_gui", "ZEB GmbH Value Display", "dialog", "units/ValueDisplay.unit/unit.xml"},
    {"u_deadzonecontroller_gui", "PXR Dead Zone Controller", "dialog",
     "units/DeadZoneController.unit/unit.xml"},
    {"u_addition_gui", "ZEB GmbH Addition", "dialog", "units/Addition.unit/unit.xml"},
    {"u_sub_gui", "ZEB GmbH Subtraction", "dialog", "units/Subtraction.unit/unit.xml"},
    {"u_holdelement_gui", "ZEB GmbH Hold Element", "dialog", "units/HoldElement.unit/unit.xml"},
    {"u_inputcapture_gui", "ZEB GmbH Input Capture", "dialog", "units/InputCapture.unit/unit.xml"},
    {"u_accelerometer_axis_gui", "ZEB GmbH Accelerometer Axis", "dialog",
     "units/AccelerometerAxis.unit/unit.xml"},
    {"u_analoginput_gui", "ZEB GmbH Analog Input", "dialog", "units/AnalogInput.unit/unit.xml"},
    {"u_tempsensor_gui", "ZEB GmbH Temperature Sensor", "dialog", "units/TemperatureSensor.unit/unit.xml"},
    {"u_service_gui", "HNT Service Interface", "dialog", "units/ServiceInterface.unit/unit.xml"},
    {"u_rationalfunction_gui", "PXR Cubic Rational Function", "dialog",
     "units/CubicRationalFunction.unit/unit.xml"},
    {"u_stepfunction_gui", "ZEB GmbH Step Function", "dialog", "units/StepFunction.unit/unit.xml"},
    {"u_intervaldisplay_gui", "ZEB GmbH Interval Display", "dialog", "units/IntervalDisplay.unit/unit.xml"},
    {"u_scope_gui", "ZEB GmbH Oscilloscope", "dialog", "units/Oscilloscope.unit/unit.xml"},
};

// Texts that read the same in German: units, names of variables, and labels
// that only number the inputs.
const std::set<QString> languageNeutral = {
    QStringLiteral("s"),    QStringLiteral("ms"),      QStringLiteral("in"),    QStringLiteral("min"),
    QStringLiteral("max"),  QStringLiteral("op[ %1]"), QStringLiteral("a[%1]"), QStringLiteral("b[%1]"),
    QStringLiteral("SSID"), QStringLiteral("PSK")};

// The texts of `shown` without a German translation in the description.
std::vector<std::string> untranslated(const char* description, const std::set<QString>& shown) {
    // Descriptions write their translations with the prefix "tr".
    zeb::qt::translation::Manager::singleton().setXmlNamespace(QStringLiteral("tr"));
    zeb::qt::translation::Loader loader;
    const auto path = testing_support::stagedDataDir() / description;
    EXPECT_TRUE(loader.load(QString::fromStdString(path.string()))) << path;
    std::vector<std::string> missing;
    for (const QString& text : shown)
        if (!languageNeutral.contains(text) &&
            (!loader.container()->contains(text, QStringLiteral("de")) ||
             loader.container()->tr(text, QStringLiteral("de"), false).isEmpty()))
            missing.push_back(text.toStdString());
    zeb::qt::translation::Manager::singleton().setXmlNamespace(QString());
    return missing;
}

TEST(TranslationTest, EveryTextABlockWidgetShowsHasAGermanTranslation) {
    for (const Described& block : described) {
        SCOPED_TRACE(block.type);
        Block host;
        ASSERT_NE(host.open(block.library, block.type, block.view), nullptr);
        // Both captions of the widgets that follow the execution mode.
        host.switchMode(plugin::gui::CodeGenerationMode);
        host.switchMode(plugin::gui::SimulationMode);
        EXPECT_FALSE(host.gui.m_shownTexts.empty());
        EXPECT_EQ(untranslated(block.description, host.gui.m_shownTexts), std::vector<std::string>());
    }
}

// The texts a person reads in a widget: labels, buttons and combo box entries.
QStringList readableTexts(const QWidget& widget) {
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QComboBox* box : widget.findChildren<QComboBox*>())
        for (int index = 0; index < box->count(); ++index)
            texts << box->itemText(index);
    texts.removeAll(QString());
    return texts;
}

TEST(TranslationTest, ALanguageChangeReachesEveryTextOfAnOpenWidget) {
    for (const Described& block : described) {
        SCOPED_TRACE(block.type);
        Block host;
        plugin::gui::UnitWidget* widget = host.open(block.library, block.type, block.view);
        ASSERT_NE(widget, nullptr);
        const QStringList before = readableTexts(*widget);
        host.gui.m_language = QStringLiteral("de:");
        widget->translate();
        const QStringList after = readableTexts(*widget);
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype index = 0; index < before.size(); ++index) {
            if (before[index].contains(QLatin1Char('<'))) {
                EXPECT_EQ(after[index], QStringLiteral("de:") + before[index]);
            }
        }
    }
}

TEST(TranslationTest, TheBoardsWlanDialogIsTranslatedByTheBoardsDescription) {
    struct Recording : fake::GuiDeviceCallback {
        using GuiDeviceCallback::GuiDeviceCallback;
        QString trans(const QString& text) const override {
            m_shownTexts.insert(text);
            return text;
        }
        mutable std::set<QString> m_shownTexts;
    };
    fake::DeviceCallback engine;
    Recording gui{engine.calls()};
    probe::DeviceDelegate delegate(&engine, &gui);
    plugin::gui::Interface* board = library("device_TrenvikVesk_gui");
    ASSERT_NE(board, nullptr);
    std::unique_ptr<plugin::gui::DeviceWidget> widget(
        board->loadDeviceWidget("Trenvik Vesk", "dialog", delegate, false));
    ASSERT_NE(widget, nullptr);
    widget->translate();
    EXPECT_EQ(gui.m_shownTexts.size(), 9u);
    EXPECT_EQ(untranslated("devices/board/TrenvikVesk.xml", gui.m_shownTexts), std::vector<std::string>());
}

} // namespace
