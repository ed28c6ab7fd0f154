// The analog input's slider: the converter's count, shown as a voltage.
#include "blocks/gui/Library.h"
#include "blocks/gui/SensorSlider.h"

namespace {

struct Voltage {
    static constexpr const char* simulated = "raw_in_sim";
    static constexpr const char* measured = "raw_in";
    // The converter's resolution and full-scale voltage are the block's own.
    static void configure(QSlider& slider, const plugin::gui::UnitWidget& widget) {
        const int resolution = widget.readStateVariable("resolution").toInt();
        slider.setRange(0, resolution - 1);
        slider.setPageStep(resolution >> 4);
        slider.setSingleStep(resolution >> 6);
    }
    // A resolution below 2 has no scale: the count is shown as 0 V.
    static QString reading(int position, const plugin::gui::UnitWidget& widget) {
        const int top = widget.readStateVariable("resolution").toInt() - 1;
        const float maximum = widget.readStateVariable("max").toFloat();
        const double volts = top > 0 ? static_cast<double>(position) / top * maximum : 0.0;
        return QStringLiteral("%1 V").arg(volts, 0, 'f', 3);
    }
};

class AnalogInputDialog : public blocks::gui::SensorDialog<Voltage> {
public:
    using SensorDialog::SensorDialog;
};

class AnalogInputSchematic : public blocks::gui::SensorSchematic<Voltage> {
public:
    using SensorSchematic::SensorSchematic;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Analog Input",
                  unitWidget<AnalogInputDialog>("ZEB GmbH Analog Input", "dialog"),
                  unitWidget<AnalogInputSchematic>("ZEB GmbH Analog Input", "schematic"))
