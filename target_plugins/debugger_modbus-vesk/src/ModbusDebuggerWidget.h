#pragma once

#include "ModbusDebuggerSerialConfigDialog.h"
#include "plugin/debug/DebuggerWidget.h"

#include <string>

// The settings of the serial-port debugger: the port it connects to, the
// "PORT" setting, chosen in a serial settings dialog; the line's other
// settings are the board's, fixed.
class ModbusDebuggerWidget : public plugin::debug::DebuggerWidget, public ModbusDebuggerPortSetting {
    Q_OBJECT

public:
    explicit ModbusDebuggerWidget(plugin::plugin::ConfigCallback* callback);

    // Selects the stored port in the dialog.
    void update() override;

    std::string portSetting() const override;
    void setPortSetting(const std::string& port) override;

private:
    ModbusDebuggerSerialConfigDialog* m_dialog;
};
