#pragma once

#include "plugin/gui/widgets/SerialConfigDialog.h"

#include <string>

// Where the debugger's serial settings dialog keeps the port it shows and
// stores: the debugger's "PORT" setting, which its widget holds.
class ModbusDebuggerPortSetting {
public:
    virtual std::string portSetting() const = 0;
    virtual void setPortSetting(const std::string& port) = 0;

protected:
    ~ModbusDebuggerPortSetting() = default;
};

// The serial settings dialog of the debugger's widget: the port is the
// setting's; the line's other settings are those the board's program runs
// its line at, shown fixed.
class ModbusDebuggerSerialConfigDialog : public plugin::gui::widgets::SerialConfigDialog {
    Q_OBJECT

public:
    ModbusDebuggerSerialConfigDialog(const QString& title, ModbusDebuggerPortSetting& setting,
                                     QWidget* parent);

protected:
    std::string readPortSetting() override;
    void writePortSetting(const std::string& port) override;

private:
    ModbusDebuggerPortSetting& m_setting;
};
