// A device GUI plug-in library for the tests: the device type "Test Meter"
// offers a dialog that watches its output "level" and lists every value it
// receives, one library action, and the thread its news came in.
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceWidget.h"
#include "plugin/gui/Factory.h"
#include "plugin/gui/HistoryBundle.h"

#include <QAction>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>
#include <cstring>

namespace {

class MeterDialog : public plugin::gui::DeviceDialog {
public:
    explicit MeterDialog(plugin::gui::DeviceDelegate& delegate)
        : DeviceDialog(delegate), m_values(new QLabel(this)),
          m_calibrate(new QAction(QStringLiteral("Calibrate"), this)) {
        m_values->setObjectName(QStringLiteral("values"));
        (new QVBoxLayout(this))->addWidget(m_values);
        delegate.registerOutput("level", 4);
    }
    ~MeterDialog() override { delegate().deregisterOutput("level"); }

    void update(const plugin::gui::DeviceHistoryBundle& bundle) override {
        plugin::gui::VariableHistoryBuffer* history = bundle.getOutputHistory("level");
        if (!history)
            return;
        QStringList shown = m_values->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (auto value = history->begin(0); value != history->end(); ++value)
            shown << QString::fromStdString(value->toString());
        m_values->setText(shown.join(QLatin1Char(' ')));
    }
    using DeviceDialog::update;

    QList<QAction*> libraryActions(const QString&, const QString&, bool) override { return {m_calibrate}; }

    // The test asks in which thread the device's news arrived.
    void connected() override {
        QObject::setProperty("connectedIn", QVariant::fromValue<QObject*>(QThread::currentThread()));
    }

private:
    QLabel* m_values;
    QAction* m_calibrate;
};

class TestDeviceWidgetsInterface : public plugin::gui::Interface {
public:
    TestDeviceWidgetsInterface()
        : Interface(plugin::plugin::PluginInfo("Tests", "tolvane_lib_test_device_plugin", "not specified", -1,
                                               -1, -1, -1)) {}

    plugin::gui::DeviceWidget* loadDeviceWidget(const char* type, const char* view,
                                                plugin::gui::DeviceDelegate& delegate,
                                                bool probe) const override {
        if (std::strcmp(type, "Test Meter") != 0 || std::strcmp(view, "dialog") != 0)
            return nullptr;
        if (probe)
            return offered<plugin::gui::DeviceWidget>();
        return new MeterDialog(delegate);
    }
};

} // namespace

PLUGGUI_DEFINE_INTERFACE(TestDeviceWidgetsInterface)
