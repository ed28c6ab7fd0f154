// The temperature sensor's slider, the temperature it stands for, and a
// thermometer over the block's icon.
#include "blocks/gui/Histories.h"
#include "blocks/gui/Library.h"
#include "blocks/gui/SensorSlider.h"

#include <QPainter>

namespace {

struct Temperature {
    static constexpr const char* simulated = "raw_in_sim";
    static constexpr const char* measured = "raw_in";
    static void configure(QSlider& slider, const plugin::gui::UnitWidget& widget) {
        const int resolution = widget.readStateVariable("resolution").toInt();
        slider.setRange(0, resolution - 1);
        slider.setPageStep(resolution >> 4);
        slider.setSingleStep(resolution >> 6);
    }
    // The converter's count as volts, then as degrees by the sensor's line.
    static QString reading(int position, const plugin::gui::UnitWidget& widget) {
        const double top = widget.readStateVariable("resolution").toInt() - 1;
        const double volts = position / top * widget.readStateVariable("max").toFloat();
        const double degrees = (volts - widget.readStateVariable("V_at_0deg").toFloat()) /
                               widget.readStateVariable("V_per_deg").toFloat();
        return QStringLiteral("%1 \u00b0C").arg(degrees, 0, 'f', 3);
    }
};

class TSensorDialog : public blocks::gui::SensorDialog<Temperature> {
public:
    using SensorDialog::SensorDialog;
};

// The thermometer: a red column at x = 12 from row 4 to row 15 of the icon,
// greyed from the top down to the sensor's voltage (3.3 V fills it).
class TSensorSchematic : public blocks::gui::SensorSchematic<Temperature> {
public:
    explicit TSensorSchematic(plugin::gui::UnitDelegate& delegate) : SensorSchematic(delegate) {
        delegate.registerOutput("analog_in", 1);
    }

    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        SensorSchematic::update(bundle);
        const auto volts = blocks::gui::newestOutput(bundle, "analog_in");
        if (!volts)
            return;
        if (!readStateVariable("running").toBool()) {
            m_icon->setPixmap(m_blockIcon);
            return;
        }
        QPixmap thermometer = m_blockIcon;
        QPainter painter(&thermometer);
        painter.setPen(QPen(Qt::red, 1));
        painter.setBrush(Qt::red);
        painter.drawLine(12, 4, 12, 15);
        const auto top = static_cast<int>(15 - volts->toFloat() / static_cast<double>(3.3f) * 12);
        if (top >= 4) {
            painter.setPen(QColor(128, 128, 128, 255));
            painter.drawLine(12, 4, 12, top);
        }
        painter.end();
        m_icon->setPixmap(thermometer);
    }
    using SensorSchematic::update;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Temperature Sensor",
                  unitWidget<TSensorDialog>("ZEB GmbH Temperature Sensor", "dialog"),
                  unitWidget<TSensorSchematic>("ZEB GmbH Temperature Sensor", "schematic"))
