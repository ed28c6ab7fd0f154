#include "ModbusDebuggerSerialConfigDialog.h"

#include "vn/hostline.h"

ModbusDebuggerSerialConfigDialog::ModbusDebuggerSerialConfigDialog(const QString& title,
                                                                   ModbusDebuggerPortSetting& setting,
                                                                   QWidget* parent)
    : plugin::gui::widgets::SerialConfigDialog(title, QString::number(VN_HOST_LINE_BAUD_RATE),
                                               QStringLiteral("8"), QStringLiteral("1"),
                                               QStringLiteral("none"), parent),
      m_setting(setting) {}

std::string ModbusDebuggerSerialConfigDialog::readPortSetting() {
    return m_setting.portSetting();
}

void ModbusDebuggerSerialConfigDialog::writePortSetting(const std::string& port) {
    m_setting.setPortSetting(port);
}
