#include "ModbusDebuggerSerialConfigDialog.h"

#include "ModbusDebuggerWidget.h"

ModbusDebuggerSerialConfigDialog::ModbusDebuggerSerialConfigDialog(const QString& title,
                                                                   ModbusDebuggerWidget* widget)
    : plugin::gui::widgets::SerialConfigDialog(title, QStringLiteral("19200"), QStringLiteral("8"),
                                               QStringLiteral("1"), QStringLiteral("none"), widget),
      m_widget(widget) {}

std::string ModbusDebuggerSerialConfigDialog::readPortSetting() {
    return m_widget->portSetting();
}

void ModbusDebuggerSerialConfigDialog::writePortSetting(const std::string& port) {
    m_widget->setPortSetting(port);
}
