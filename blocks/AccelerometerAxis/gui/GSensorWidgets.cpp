// The accelerometer axis's slider: the raw reading, 64 counts a g.
#include "blocks/gui/Library.h"
#include "blocks/gui/SensorSlider.h"

namespace {

struct Acceleration {
    static constexpr const char* simulated = "raw_in_sim";
    static constexpr const char* measured = "raw_in";
    static void configure(QSlider& slider, const plugin::gui::UnitWidget&) {
        slider.setRange(-512, 511);
        slider.setPageStep(64);
        slider.setSingleStep(16);
    }
    static QString reading(int position, const plugin::gui::UnitWidget&) {
        return QStringLiteral("%1 G").arg(position * 0.015625, 0, 'f', 3);
    }
};

class GSensorDialog : public blocks::gui::SensorDialog<Acceleration> {
public:
    using SensorDialog::SensorDialog;
};

class GSensorSchematic : public blocks::gui::SensorSchematic<Acceleration> {
public:
    using SensorSchematic::SensorSchematic;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Accelerometer Axis",
                  unitWidget<GSensorDialog>("ZEB GmbH Accelerometer Axis", "dialog"),
                  unitWidget<GSensorSchematic>("ZEB GmbH Accelerometer Axis", "schematic"))
