// The temperature sensor's widgets and the switch pictures of the
// multiplexer and demultiplexer.
#include "Host.h"
#include "testing/BuildTree.h"

#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using namespace blockgui;
using testing::ElementsAre;

// Fixture for the sensor's two views, "dialog" and "schematic". A test prepares the fake gui,
// calls open(), then feeds values through m_block and looks at the Qt children of the opened
// widget.
class TemperatureSensorTest : public testing::Test {
protected:
    // Defines the block's variables before the widget is loaded. The count goes into both the
    // simulated input and the measured output, so the two differ only once a test changes one of
    // them. The result can be null, which the tests assert against before they use it.
    plugin::gui::UnitWidget* open(const char* view, int raw, plugin::gui::ExecutionMode_t mode) {
        m_block.define(fake::Input, "raw_in_sim", Variant(raw))
            .define(fake::Output, "raw_in", Variant(raw))
            .define(fake::StateVariable, "resolution", Variant(4096))
            .define(fake::StateVariable, "max", Variant(3.3f))
            .define(fake::StateVariable, "V_at_0deg", Variant(0.5f))
            .define(fake::StateVariable, "V_per_deg", Variant(0.01f))
            .define(fake::StateVariable, "running", Variant(true))
            .mode(mode);
        plugin::gui::UnitWidget* widget =
            m_block.open("u_tempsensor_gui", "ZEB GmbH Temperature Sensor", view);
        if (widget)
            widget->show();
        return widget;
    }

    Block m_block;
};

TEST_F(TemperatureSensorTest, TheDialogShowsTheTemperatureOfTheCount) {
    plugin::gui::UnitWidget* widget = open("dialog", 4095, plugin::gui::SimulationMode);
    ASSERT_NE(widget, nullptr);
    auto* slider = m_block.child<QSlider>();
    // 4095 is the highest count at a resolution of 4096. The steps are fractions of that
    // resolution: 4096 / 16 = 256 and 4096 / 64 = 64.
    EXPECT_EQ(slider->maximum(), 4095);
    EXPECT_EQ(slider->pageStep(), 256);
    EXPECT_EQ(slider->singleStep(), 64);
    const auto labels = widget->findChildren<QLabel*>();
    // The highest count stands for the full 3.3 V, so (3.3 - 0.5) / 0.01 = 280 degrees. Dividing
    // by 4096 instead of 4095 would give 3.2992 V and 279.919 degrees, which the three decimals
    // would show.
    EXPECT_EQ(labels[1]->text(), QStringLiteral("280.000 \u00b0C"));
    saveScreenshot(m_block, "tempsensor_dialog");
    // Count 0 is 0 V, so (0 - 0.5) / 0.01 = -50 degrees. The label has to follow without a
    // refresh, and the move is written to the simulated input.
    slider->setValue(0);
    EXPECT_EQ(labels[1]->text(), QStringLiteral("-50.000 \u00b0C"));
    EXPECT_THAT(m_block.takeEdits(), ElementsAre("writeInput raw_in_sim 0"));

    // Outside a simulation the slider shows raw_in, which still holds 4095 although raw_in_sim was
    // just set to 0. Moving the disabled slider from code must then write nothing.
    m_block.switchMode(plugin::gui::CodeGenerationMode);
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_EQ(labels[0]->text(), QStringLiteral("<Measured input>:"));
    EXPECT_EQ(slider->value(), 4095);
    slider->setValue(100);
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
}

TEST_F(TemperatureSensorTest, TheSymbolsThermometerFollowsTheVoltage) {
    QPixmap icon(25, 25);
    // A plain white icon lets the test tell drawn pixels from untouched ones.
    icon.fill(Qt::white);
    m_block.gui.m_icon = QIcon(icon);
    plugin::gui::UnitWidget* widget = open("schematic", 100, plugin::gui::InterpretationMode);
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(m_block.child<QSlider>()->isEnabled());
    EXPECT_EQ(m_block.delegate.registeredOutputs(),
              (plugin::gui::Delegate::Registrations{{"analog_in", 1}, {"raw_in", 1}}));
    const QColor red(Qt::red);
    const QColor grey(128, 128, 128);
    // The volts, and the first red row of the column (16: all grey).
    for (const auto& [volts, firstRed] :
         std::vector<std::pair<float, int>>{{0.0f, 16}, {0.3f, 14}, {1.65f, 10}, {3.3f, 4}}) {
        // The column is the 12 rows from 4 to 15, filled from the bottom in proportion to the 3.3
        // V maximum. 1.65 V is half of it, 6 rows, so red starts at 16 - 6 = 10. 0.3 V is 0.3 /
        // 3.3 * 12 = 1.09 rows; a started row counts as a whole one, which gives 2 rows and a
        // start at 14.
        m_block.refresh({{fake::Output, "analog_in", {Variant(volts)}}});
        const QImage shown = m_block.child<QLabel>()->pixmap().toImage();
        for (int y = 4; y <= 15; ++y)
            EXPECT_EQ(shown.pixelColor(12, y), y < firstRed ? grey : red) << volts << " V, row " << y;
        // The pixel above the column and the one to its left keep the icon's white.
        EXPECT_EQ(shown.pixelColor(12, 3), QColor(Qt::white));
        EXPECT_EQ(shown.pixelColor(11, 10), QColor(Qt::white));
    }
    // With "running" false the bare icon has to come back, although the same refresh brings 1.0 V,
    // which would otherwise fill part of the column.
    m_block.hold(fake::StateVariable, "running", Variant(false));
    m_block.refresh({{fake::Output, "analog_in", {Variant(1.0f)}}});
    EXPECT_EQ(m_block.child<QLabel>()->pixmap().toImage(), icon.toImage());
    EXPECT_THAT(m_block.takeEdits(), ElementsAre());
}

// The thermometer drawn over the installed icon, as the editor shows it.
TEST_F(TemperatureSensorTest, TheSymbolDrawsOnTheInstalledIcon) {
    ASSERT_NE(open("schematic", 100, plugin::gui::SimulationMode), nullptr);
    // Taken before any voltage arrives, as the picture to compare the drawn one with.
    const QImage installed = m_block.child<QLabel>()->pixmap().toImage();
    EXPECT_EQ(installed.size(), QSize(25, 25));
    m_block.refresh({{fake::Output, "analog_in", {Variant(1.65f)}}});
    const QImage shown = m_block.child<QLabel>()->pixmap().toImage();
    // 1.65 V fills rows 10 to 15, so the lowest row is red.
    EXPECT_EQ(shown.pixelColor(12, 15), QColor(Qt::red));
    EXPECT_NE(shown, installed);
    saveScreenshot(m_block, "tempsensor_symbol");
}

// Each switch position shows its own picture from the block type's directory.
TEST(SwitchPictureTest, TheSelectionChoosesThePicture) {
    QTemporaryDir directory;
    // Each file has one plain colour, so a single pixel tells which one is shown. There is no
    // demultiplexer1.png, which gives a position without a file.
    const std::vector<std::pair<QString, QColor>> files = {
        {QStringLiteral("multiplexer0.png"), Qt::red},
        {QStringLiteral("multiplexer1.png"), Qt::green},
        {QStringLiteral("multiplexer2.png"), Qt::blue},
        {QStringLiteral("multiplexer3.png"), Qt::cyan},
        {QStringLiteral("demultiplexer0.png"), Qt::yellow},
        {QStringLiteral("demultiplexer2.png"), Qt::gray},
        {QStringLiteral("demultiplexer_none.png"), Qt::black}};
    for (const auto& [name, colour] : files) {
        QPixmap picture(30, 20);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(directory.filePath(name)));
    }
    struct Case {
        const char* library;
        const char* type;
        unsigned select;
        QColor shown;
    };
    // A multiplexer selection above 3 shows picture 3. That includes 0xffffffff, which would be -1
    // if it were read as a signed number. The demultiplexer shows its "none" picture from 4 on,
    // but position 1 stays empty: a missing file is not replaced by the "none" picture.
    const Case cases[] = {
        {"u_multiplexer_gui", "ZEB GmbH Multiplexer", 0, Qt::red},
        {"u_multiplexer_gui", "ZEB GmbH Multiplexer", 2, Qt::blue},
        {"u_multiplexer_gui", "ZEB GmbH Multiplexer", 3, Qt::cyan},
        {"u_multiplexer_gui", "ZEB GmbH Multiplexer", 4, Qt::cyan},
        {"u_multiplexer_gui", "ZEB GmbH Multiplexer", 0xffffffffu, Qt::cyan},
        {"u_demultiplexer_gui", "ZEB GmbH Demultiplexer", 2, Qt::gray},
        {"u_demultiplexer_gui", "ZEB GmbH Demultiplexer", 0, Qt::yellow},
        {"u_demultiplexer_gui", "ZEB GmbH Demultiplexer", 1, QColor()},
        {"u_demultiplexer_gui", "ZEB GmbH Demultiplexer", 4, Qt::black},
        {"u_demultiplexer_gui", "ZEB GmbH Demultiplexer", 1000, Qt::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.select);
        Block block;
        block.gui.m_basePath = directory.path();
        block.define(fake::Input, "select", Variant::fromUInt32(0));
        plugin::gui::UnitWidget* widget = block.open(c.library, c.type, "schematic");
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
        // The new selection arrives without a value history: the first refresh is given none, and
        // before the second only a property history for "select" is added. The picture is checked
        // after both, so it has to come from the held value.
        block.hold(fake::Input, "select", Variant::fromUInt32(c.select));
        block.refresh({});
        block.delegate.historyBundle().addInputPropertyHistory("select",
                                                               plugin::gui::PropertyBuffer::create());
        block.refresh({});
        const QPixmap shown = block.child<QLabel>()->pixmap();
        // A null pixmap has no pixel to read, so it is turned into the invalid colour that
        // QColor() means in the table.
        EXPECT_EQ(shown.isNull() ? QColor() : shown.toImage().pixelColor(5, 5), c.shown);
        EXPECT_THAT(block.takeEdits(), ElementsAre());
    }
}

// The installed pictures: one of its own for every switch position, at one size.
TEST(SwitchPictureTest, TheInstalledPicturesShowEveryPosition) {
    struct Case {
        const char* library;
        const char* type;
        const char* directory;
        std::vector<unsigned> selections; // one per picture
    };
    // The demultiplexer has a fifth entry because selection 4 has a picture of its own.
    const Case cases[] = {
        {"u_multiplexer_gui", "ZEB GmbH Multiplexer", "Multiplexer.unit", {0, 1, 2, 3}},
        {"u_demultiplexer_gui", "ZEB GmbH Demultiplexer", "Demultiplexer.unit", {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Block block;
        block.gui.m_basePath =
            QString::fromStdString((testing_support::stagedDataDir() / "units" / c.directory).string());
        block.define(fake::Input, "select", Variant::fromUInt32(0));
        plugin::gui::UnitWidget* widget = block.open(c.library, c.type, "schematic");
        ASSERT_NE(widget, nullptr);
        widget->show();
        std::vector<QImage> shown;
        for (unsigned selection : c.selections) {
            block.hold(fake::Input, "select", Variant::fromUInt32(selection));
            block.refresh({{fake::Input, "select", {Variant::fromUInt32(selection)}}});
            const QPixmap picture = block.child<QLabel>()->pixmap();
            ASSERT_FALSE(picture.isNull()) << "select " << selection;
            EXPECT_EQ(picture.size(), QSize(40, 32));
            // Compares with the pictures of all earlier selections, which covers each pair once.
            // The picture joins the list after this loop, or it would be compared with itself.
            for (const QImage& other : shown)
                EXPECT_NE(picture.toImage(), other) << "select " << selection;
            shown.push_back(picture.toImage());
            // The multiplexer's list ends at 3, so its fixed name is used once, for selection 1.
            // The demultiplexer saves two, for 1 and 4, and needs the number in the name.
            if (selection == 1 || selection == 4)
                saveScreenshot(block, std::string(c.directory).substr(0, 5) == "Multi"
                                          ? "multiplexer_symbol_installed"
                                          : "demultiplexer_symbol_" + std::to_string(selection));
        }
    }
}

} // namespace
