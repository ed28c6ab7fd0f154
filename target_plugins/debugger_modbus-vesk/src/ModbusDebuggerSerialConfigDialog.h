#pragma once

#include "plugin/gui/widgets/SerialConfigDialog.h"

class ModbusDebuggerWidget;

// The serial settings dialog of the debugger's widget: the port it shows and
// stores is the widget's "PORT" setting.
class ModbusDebuggerSerialConfigDialog : public plugin::gui::widgets::SerialConfigDialog {
    Q_OBJECT

public:
    ModbusDebuggerSerialConfigDialog(const QString& title, ModbusDebuggerWidget* widget);

protected:
    std::string readPortSetting() override;
    void writePortSetting(const std::string& port) override;

private:
    ModbusDebuggerWidget* m_widget;
};
