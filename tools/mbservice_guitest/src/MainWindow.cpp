#include "mbservice_guitest/MainWindow.h"

#include "mbservice_guitest/Model.h"
#include "mbservice_guitest/ModelItems.h"
#include "mbservice_guitest/ServiceAccess.h"
#include "mbservice_guitest/TableDelegate.h"
#include "orvocom/com/BoardLine.h"
#include "vn/hostline.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace mbservice_guitest {

SerialConfigDialog::SerialConfigDialog(QWidget* parent)
    : plugin::gui::widgets::SerialConfigDialog(QString(), QString::number(VN_HOST_LINE_BAUD_RATE),
                                               QStringLiteral("8"), QStringLiteral("1"),
                                               QStringLiteral("none"), parent) {}

std::string SerialConfigDialog::readPortSetting() {
    return portName;
}

void SerialConfigDialog::writePortSetting(const std::string& port) {
    portName = port;
}

MainWindow::MainWindow(MessageSink messages, QWidget* parent)
    : QWidget(parent), m_messages(std::move(messages)) {
    askReportFile = [](QWidget* parentWidget, const QString& caption, const QString& directory,
                       const QString& filter) {
        return QFileDialog::getOpenFileName(parentWidget, caption, directory, filter);
    };
    m_model = new Model(this, m_messages);
    m_portSettings = new SerialConfigDialog;
    m_connectButton = new QPushButton(tr("&Connect"));
    m_openButton = new QPushButton(tr("&Open..."));
    m_readAllButton = new QPushButton(tr("R&ead all"));
    m_writeAllButton = new QPushButton(tr("Wr&ite all"));
    m_reportLabel = new QLabel(tr("No report loaded"));
    m_connectionLabel = new QLabel(tr("Not connected"));
    m_view = new QTableView;
    setWindowTitle(tr("Modbus Service Interface Test"));
    setMinimumSize(640, 240);

    auto* delegate = new TableDelegate(m_model);
    delegate->setParent(this); // the delegate lives as long as the window
    connect(delegate, &TableDelegate::rowRequest, this, &MainWindow::on_rowRequest);
    m_view->setModel(m_model);
    m_view->verticalHeader()->hide();
    m_view->setItemDelegate(delegate);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_portSettings, 0, 0, 1, 4);
    layout->addWidget(m_openButton, 1, 0);
    layout->addWidget(m_connectButton, 1, 1);
    layout->addWidget(m_readAllButton, 1, 2);
    layout->addWidget(m_writeAllButton, 1, 3);
    layout->addWidget(m_reportLabel, 2, 0, 1, 4);
    layout->addWidget(m_connectionLabel, 3, 0, 1, 4);
    layout->addWidget(m_view, 4, 0, 1, 4);

    m_readAllButton->setEnabled(false);
    m_writeAllButton->setEnabled(false);
    connect(m_openButton, &QPushButton::clicked, this, &MainWindow::on_openButton_clicked);
    connect(m_connectButton, &QPushButton::clicked, this, &MainWindow::on_connectButton_clicked);
    connect(m_readAllButton, &QPushButton::clicked, this, &MainWindow::on_readButton_clicked);
    connect(m_writeAllButton, &QPushButton::clicked, this, &MainWindow::on_writeButton_clicked);
    connect(m_view, &QTableView::clicked, this, &MainWindow::on_view_clicked);
}

MainWindow::~MainWindow() = default;

void MainWindow::on_openButton_clicked() {
    const QString fileName = askReportFile(this, tr("Open Report"), m_lastDirectory.path(),
                                           tr("Velorin Reports") + QStringLiteral(" (report.xml)"));
    if (fileName.isEmpty())
        return;
    m_lastDirectory = QFileInfo(fileName).dir();
    loadReport(fileName);
}

void MainWindow::loadReport(const QString& fileName) {
    m_model->load(fileName);
    m_reportLabel->setText(
        tr("Expected program identifier: 0x%1").arg(m_model->expectedProgramId(), 8, 16, QLatin1Char('0')));
}

void MainWindow::showError(const QString& text) {
    m_messages(this, QMessageBox::Critical, text);
}

void MainWindow::on_connectButton_clicked() {
    if (m_connected)
        disconnectFromBoard();
    else
        connectToBoard();
}

void MainWindow::connectToBoard() {
    m_service.setSlaveId(1);
    const std::string port = m_portSettings->readPortSetting();
    m_connected = m_service.connect(orvocom::com::boardSerialLine(port));
    if (!m_connected) {
        showError(tr("Unable to establish connection!"));
        return;
    }
    m_openButton->setEnabled(false);
    m_connectButton->setText(tr("&Disconnect"));
    m_portSettings->setEnabled(false);
    m_readAllButton->setEnabled(true);
    m_writeAllButton->setEnabled(true);
    unsigned programId = 0;
    const bool read = m_service.getProgramId(programId);
    if (!read)
        showError(tr("Unable to retrieve program identifier!"));
    m_connectionLabel->setText(tr("Real program identifier: 0x%1").arg(programId, 8, 16, QLatin1Char('0')));
    if (!read) {
        showError(tr("Skipping initial read due to previous errors!"));
        return;
    }
    if (m_model->expectedProgramId() == 0)
        showError(
            tr("Unable to verify program identifier, because expected program identifier is not available. "
               "Please note that there is the possibility that the report you have loaded does not match the "
               "service interface of the program on the target."));
    else if (m_model->expectedProgramId() != programId)
        showError(
            tr("Real program identifier does not match expected one! This probably means that the report "
               "you have loaded does not match the service interface of the program on the target!"));
    on_readButton_clicked();
}

void MainWindow::disconnectFromBoard() {
    m_service.disconnect();
    m_openButton->setEnabled(true);
    m_connectButton->setText(tr("&Connect"));
    m_portSettings->setEnabled(true);
    m_readAllButton->setEnabled(false);
    m_writeAllButton->setEnabled(false);
    m_connectionLabel->setText(tr("Not connected"));
    m_connected = false;
}

void MainWindow::on_readButton_clicked() {
    for (int row = 0; row < m_model->rowCount(); ++row)
        readRow(row);
}

void MainWindow::on_writeButton_clicked() {
    for (int row = 0; row < m_model->rowCount(); ++row)
        writeRow(row);
}

void MainWindow::on_view_clicked(QModelIndex) {}

void MainWindow::on_rowRequest(bool read, int row) {
    if (!m_connected) {
        showError(tr("Not connected!"));
        return;
    }
    if (read)
        readRow(row);
    else
        writeRow(row);
}

void MainWindow::markWritten(int row) {
    m_model->setData(m_model->index(row, Model::ValueColumn), palette().color(QPalette::Window),
                     Qt::BackgroundRole);
}

std::uint16_t MainWindow::rowObjectId(int row) const {
    return std::uint16_t(m_model->index(row, Model::ObjectIdColumn).data(ObjectIdRole).toInt());
}

const ServiceAccess* MainWindow::rowAccess(int row) {
    const QString type = m_model->index(row, Model::TypeColumn).data(TypeRole).toString();
    const ServiceAccess* access = ServiceAccess::forType(type);
    if (!access)
        showError(tr("Unnown data type \"%1\"!").arg(type));
    return access;
}

bool MainWindow::readRow(int row) {
    const auto objectId = rowObjectId(row);
    const QModelIndex value = m_model->index(row, Model::ValueColumn);
    const ServiceAccess* access = rowAccess(row);
    if (!access)
        return false;
    zeb::core::variant::Variant read;
    if (!access->read(m_service, objectId, read)) {
        m_model->setData(value, QVariant(), ValueRole);
        showError(tr("Error retrieving value with identifier %1!").arg(objectId));
        return false;
    }
    m_model->setData(value, QVariant::fromValue(read), ValueRole);
    markWritten(row);
    return true;
}

bool MainWindow::writeRow(int row) {
    const auto objectId = rowObjectId(row);
    const QModelIndex value = m_model->index(row, Model::ValueColumn);
    const ServiceAccess* access = rowAccess(row);
    if (!access)
        return false;
    if (!access->write(m_service, objectId, value.data(ValueRole).value<zeb::core::variant::Variant>())) {
        showError(tr("Error writing value with identifier %1!").arg(objectId));
        return false;
    }
    markWritten(row);
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_connected)
        on_connectButton_clicked();
    event->accept();
}

} // namespace mbservice_guitest
