#include "ModbusDebuggerWidget.h"

#include <QVBoxLayout>

namespace {

const char* const portSettingKey = "PORT";

} // namespace

ModbusDebuggerWidget::ModbusDebuggerWidget(plugin::plugin::ConfigCallback* callback)
    : DebuggerWidget(callback),
      m_dialog(new ModbusDebuggerSerialConfigDialog(trans(tr("Modbus Debugger")), *this, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_dialog);
}

void ModbusDebuggerWidget::update() {
    m_dialog->readConfig();
}

std::string ModbusDebuggerWidget::portSetting() const {
    return readConfig(portSettingKey).toString();
}

void ModbusDebuggerWidget::setPortSetting(const std::string& port) {
    writeConfig(portSettingKey, zeb::core::variant::Variant::fromStdString(port));
}
