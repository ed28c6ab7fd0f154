// A GUI plug-in library for the dataflow controller's tests: the hold element
// gets a dialog that lists every value of its input it receives and the
// execution modes it was told of; it offers no schematic view.
#include "plugin/gui/Factory.h"
#include "plugin/gui/HistoryBundle.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitWidget.h"

#include <QLabel>
#include <QVBoxLayout>
#include <cstring>

namespace {

// Registers its input with the delegate on construction and deregisters it on destruction, so the
// delegate has to outlive the dialog. In between it only appends to its labels, which lets a test
// read the whole sequence of calls.
class HoldDialog : public plugin::gui::UnitDialog {
public:
    explicit HoldDialog(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_values(new QLabel(this)), m_modes(new QLabel(this)) {
        // The tests find the labels by these object names.
        m_values->setObjectName(QStringLiteral("values"));
        m_modes->setObjectName(QStringLiteral("modes"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_values);
        layout->addWidget(m_modes);
        // The 4 limits the history: after five writes an update brings the newest four.
        delegate.registerInput("input", 4);
    }
    ~HoldDialog() override { delegate().deregisterInput("input"); }

    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        plugin::gui::VariableHistoryBuffer* history = bundle.getInputHistory("input");
        if (!history)
            return;
        // Skipping empty parts matters for the first update, when the empty text would otherwise
        // yield one empty entry and a leading space. Later, "2 3" plus a 4 becomes "2 3 4".
        QStringList shown = m_values->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (auto value = history->begin(0); value != history->end(); ++value)
            shown << QString::fromStdString(value->toString());
        m_values->setText(shown.join(QLatin1Char(' ')));
    }
    using UnitDialog::update;

    void executionModeChanged(plugin::gui::ExecutionMode_t mode) override {
        // Trimming removes the space put before the first mode: "" becomes "1", then "1 2".
        m_modes->setText((m_modes->text() + QLatin1Char(' ') + QString::number(mode)).trimmed());
    }

private:
    QLabel* m_values;
    QLabel* m_modes;
};

class TestBlockWidgets : public plugin::gui::Interface {
public:
    TestBlockWidgets()
        : Interface(plugin::plugin::PluginInfo("Tests", "dataflow_test_block_widgets", "not specified", -1,
                                               -1, -1, -1)) {}

    // Both type and view must match; for other pairs null means not offered.
    plugin::gui::UnitWidget* loadUnitWidget(const char* type, const char* view,
                                            plugin::gui::UnitDelegate& delegate, bool probe) const override {
        if (std::strcmp(type, "ZEB GmbH Hold Element") != 0 || std::strcmp(view, "dialog") != 0)
            return nullptr;
        // A probe is answered before a dialog is built, so asking has no effect on the delegate.
        if (probe)
            return offered<plugin::gui::UnitWidget>();
        return new HoldDialog(delegate);
    }
};

} // namespace

PLUGGUI_DEFINE_INTERFACE(TestBlockWidgets)
