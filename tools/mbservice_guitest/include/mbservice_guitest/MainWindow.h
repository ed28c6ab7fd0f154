#pragma once

#include "mbservice/ModbusService.h"
#include "mbservice_guitest/Messages.h"
#include "plugin/gui/widgets/SerialConfigDialog.h"

#include <QDir>
#include <QModelIndex>
#include <QWidget>
#include <cstdint>
#include <string>

class QLabel;
class QPushButton;
class QTableView;

namespace mbservice_guitest {

class Model;
class ServiceAccess;

// The port field of the window: the port the user last chose, with the line
// settings the window opens it with shown beside it.
class SerialConfigDialog : public plugin::gui::widgets::SerialConfigDialog {
    Q_OBJECT

public:
    explicit SerialConfigDialog(QWidget* parent = nullptr);

    std::string portName;

    std::string readPortSetting() override;
    void writePortSetting(const std::string& port) override;
};

// Loads a generation report, connects to the board's service interface over
// a serial port and reads and writes its objects one row at a time or all
// at once.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(MessageSink messages = standardMessages(), QWidget* parent = nullptr);
    ~MainWindow() override;

    void loadReport(const QString& fileName);
    void showError(const QString& text);
    bool readRow(int row);
    // The row's object identifier, and its type's access (null after an error box).
    std::uint16_t rowObjectId(int row) const;
    const ServiceAccess* rowAccess(int row);
    bool writeRow(int row);

    // Only the file name is asked here, so that tests can answer it.
    std::function<QString(QWidget* parent, const QString& caption, const QString& directory,
                          const QString& filter)>
        askReportFile;

public slots:
    void on_openButton_clicked();
    void on_connectButton_clicked();
    void on_readButton_clicked();
    void on_writeButton_clicked();
    void on_view_clicked(QModelIndex index);
    void on_rowRequest(bool read, int row);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectToBoard();
    void disconnectFromBoard();
    void markWritten(int row);

    const MessageSink m_messages;
    Model* m_model;
    SerialConfigDialog* m_portSettings;
    QPushButton* m_connectButton;
    QPushButton* m_openButton;
    QPushButton* m_readAllButton;
    QPushButton* m_writeAllButton;
    QLabel* m_reportLabel;
    QLabel* m_connectionLabel;
    QTableView* m_view;
    ModbusService m_service;
    bool m_connected = false;
    QDir m_lastDirectory;
};

} // namespace mbservice_guitest
