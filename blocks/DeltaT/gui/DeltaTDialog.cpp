// The DeltaT block's dialog: the time since the block's previous step.
#include "blocks/gui/Histories.h"
#include "blocks/gui/Lcd.h"
#include "blocks/gui/Library.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <cmath>

namespace {

class DeltaTDialog : public plugin::gui::UnitDialog {
public:
    explicit DeltaTDialog(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_display(blocks::gui::readingDisplay()),
          m_unit(new QLabel(QCoreApplication::translate("DeltaTDialog", "ms"))) {
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(m_display, 1);
        blocks::gui::enlarge(*m_unit);
        layout->addWidget(m_unit, 0);
        delegate.registerOutput("delta_t", 1);
    }

    void translate() override {}

    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        const auto step = blocks::gui::newestOutput(bundle, "delta_t");
        if (!step)
            return;
        const double milliseconds = static_cast<double>(step->toInt64()) / 1000.0;
        m_display->setDigitCount(
            std::max(5, static_cast<int>(std::ceil(std::log10(milliseconds + 1.0))) + 4));
        m_display->display(milliseconds);
    }
    using UnitDialog::update;

private:
    QLCDNumber* m_display;
    QLabel* m_unit;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("HNT", "DeltaT", unitWidget<DeltaTDialog>("HNT DeltaT", "dialog"))
