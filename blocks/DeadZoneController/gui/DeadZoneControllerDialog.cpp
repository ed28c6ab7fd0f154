// The dead zone controller's dialog: its output.
#include "blocks/gui/Histories.h"
#include "blocks/gui/Library.h"

#include <QBoxLayout>
#include <QLCDNumber>
#include <QLabel>

namespace {

class DeadZoneControllerDialog : public plugin::gui::UnitDialog {
public:
    explicit DeadZoneControllerDialog(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_caption(new QLabel), m_display(new QLCDNumber) {
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(m_caption, 0);
        layout->addWidget(m_display, 0);
        delegate.registerOutput("result", 1);
    }

    void translate() override { m_caption->setText(trans(QStringLiteral("val")) + QLatin1Char(':')); }

    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        if (const auto result = blocks::gui::newestOutput(bundle, "result"))
            m_display->display(result->toDouble());
    }
    using UnitDialog::update;

private:
    QLabel* m_caption;
    QLCDNumber* m_display;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("PXR", "Dead Zone Controller",
                  unitWidget<DeadZoneControllerDialog>("PXR Dead Zone Controller", "dialog"))
