#pragma once

#include <QWidget>
#include <string>

class QComboBox;
class QPushButton;

namespace plugin::gui::widgets {

// The panel on which a user picks the serial port of a plug-in or tool, from
// the ports found on the system or typed; the line settings are shown, fixed.
// Where the port is kept is the derived class's choice.
class SerialConfigDialog : public QWidget {
    Q_OBJECT

public:
    // The port list is filled on the next turn of the event loop, once the
    // derived class is whole.
    SerialConfigDialog(const QString& title, const QString& baudRate, const QString& dataBits,
                       const QString& stopBits, const QString& parity, QWidget* parent);

    // Selects the stored port in the list, or the empty first entry when it is
    // not there; with no port stored the selection stays.
    void readConfig();

protected:
    // The stored port name, empty when none is stored.
    virtual std::string readPortSetting() = 0;
    virtual void writePortSetting(const std::string& port) = 0;

protected slots:
    // Stores the port the list shows, picked or typed.
    virtual void on_hostPort_activated(int index);

signals:
    void rescanPorts();

private slots:
    void on_rescanHostPorts();

private:
    QComboBox* m_hostPort;
    QPushButton* m_rescan;
};

} // namespace plugin::gui::widgets
