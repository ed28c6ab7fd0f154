// A GUI plug-in library for the tests: the block type "test.gauge" offers a
// dialog that watches its input "x" and lists every value it receives.
#include "plugin/gui/Factory.h"
#include "plugin/gui/HistoryBundle.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitWidget.h"

#include <QLabel>
#include <QVBoxLayout>
#include <cstring>

namespace {

class GaugeDialog : public plugin::gui::UnitDialog {
public:
    explicit GaugeDialog(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_values(new QLabel(this)) {
        // The test finds the label by this name, as it cannot see the dialog's class.
        m_values->setObjectName(QStringLiteral("values"));
        (new QVBoxLayout(this))->addWidget(m_values);
        delegate.registerInput("x", 4);
    }
    // The base part that holds the delegate is still alive while this body runs, so the call is
    // valid here.
    ~GaugeDialog() override { delegate().deregisterInput("x"); }

    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        plugin::gui::VariableHistoryBuffer* history = bundle.getInputHistory("x");
        // A bundle without values for "x" leaves the label as it is.
        if (!history)
            return;
        // The label's text is the only store of earlier values: it is split, extended and joined
        // again, so "1 2" and a new 3 give "1 2 3". Skipping empty parts keeps a blank first entry
        // out while the label is still empty.
        QStringList shown = m_values->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (auto value = history->begin(0); value != history->end(); ++value)
            shown << QString::fromStdString(value->toString());
        m_values->setText(shown.join(QLatin1Char(' ')));
    }
    using UnitDialog::update;

private:
    QLabel* m_values;
};

class TestWidgetsInterface : public plugin::gui::Interface {
public:
    TestWidgetsInterface()
        : Interface(
              plugin::plugin::PluginInfo("Tests", "pluggui_test_plugin", "not specified", -1, -1, -1, -1)) {}

    plugin::gui::UnitWidget* loadUnitWidget(const char* type, const char* view,
                                            plugin::gui::UnitDelegate& delegate, bool probe) const override {
        // Tested before the probe flag, so a probe for an unknown type or view also gets null.
        if (std::strcmp(type, "test.gauge") != 0 || std::strcmp(view, "dialog") != 0)
            return nullptr;
        if (probe)
            return offered<plugin::gui::UnitWidget>();
        // Made without a parent, so it belongs to the caller. The constructor already registers
        // "x", which is why a probe must return before this.
        return new GaugeDialog(delegate);
    }
};

} // namespace

PLUGGUI_DEFINE_INTERFACE(TestWidgetsInterface)
