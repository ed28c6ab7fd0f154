#pragma once

#include "plugin/debug/DebuggerWidget.h"

#include <string>

class ModbusDebuggerSerialConfigDialog;

// The settings of the serial-port debugger: the port it connects to, the
// "PORT" setting, chosen in a serial settings dialog; the line's other
// settings are fixed (19200 baud, 8 data bits, 1 stop bit, no parity).
class ModbusDebuggerWidget : public plugin::debug::DebuggerWidget {
    Q_OBJECT

public:
    explicit ModbusDebuggerWidget(plugin::plugin::ConfigCallback* callback);

    // Selects the stored port in the dialog.
    void update() override;

    std::string portSetting() const;
    void setPortSetting(const std::string& port);

private:
    ModbusDebuggerSerialConfigDialog* m_dialog;
};
