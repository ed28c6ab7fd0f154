// The input capture's slider: the interval between two captured edges.
#include "blocks/gui/Library.h"
#include "blocks/gui/SensorSlider.h"

namespace {

struct Interval {
    static constexpr const char* simulated = "interval_sim";
    static constexpr const char* measured = "interval";
    static void configure(QSlider& slider, const plugin::gui::UnitWidget&) {
        slider.setRange(4000, 150000);
        slider.setPageStep(10000);
        slider.setSingleStep(10);
    }
    static QString reading(int position, const plugin::gui::UnitWidget&) {
        return QStringLiteral("%1 \u00b5s").arg(position);
    }
};

class InputCaptureDialog : public blocks::gui::SensorDialog<Interval> {
public:
    using SensorDialog::SensorDialog;
};

class InputCaptureSchematic : public blocks::gui::SensorSchematic<Interval> {
public:
    using SensorSchematic::SensorSchematic;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Input Capture",
                  unitWidget<InputCaptureDialog>("ZEB GmbH Input Capture", "dialog"),
                  unitWidget<InputCaptureSchematic>("ZEB GmbH Input Capture", "schematic"))
