/*
 * Shows one editable port list beside four disabled fields, and keeps the list in step with the
 * system's ports and the stored choice. The constructor only queues the first scan, so the list
 * stays empty until the event loop runs. A scan empties and refills the list, then calls
 * readConfig to select the port that the derived class has stored. A pick or a typed name goes the
 * other way, through on_hostPort_activated to writePortSetting.
 */
#include "plugin/gui/widgets/SerialConfigDialog.h"

#include "orvocom/com/SerialEnum2.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

namespace plugin::gui::widgets {

namespace {

constexpr int serialFieldWidth = 100;
// The port list is wide enough for a Linux port name such as "/dev/ttyUSB10".
constexpr int portNameLength = 13;

// The single entry is there only to be read: the field is disabled, so its text never reaches
// writePortSetting.
QComboBox* fixedSerialSetting(const QString& text, QWidget* parent) {
    auto* field = new QComboBox(parent);
    field->addItem(text);
    field->setEnabled(false);
    field->setMaximumWidth(serialFieldWidth);
    return field;
}

} // namespace

SerialConfigDialog::SerialConfigDialog(const QString& title, const QString& baudRate, const QString& dataBits,
                                       const QString& stopBits, const QString& parity, QWidget* parent)
    : QWidget(parent), m_hostPort(new QComboBox(this)),
      m_rescan(new QPushButton(tr("&Scan for ports"), this)) {
    m_hostPort->setEditable(true);
    m_hostPort->setMinimumContentsLength(portNameLength);
    // The width follows portNameLength and not the entries, so a rescan that finds longer names
    // does not shift the layout.
    m_hostPort->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_rescan->setMaximumWidth(170);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title, this);
        QFont bold = heading->font();
        bold.setWeight(QFont::Bold);
        heading->setFont(bold);
        heading->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading);
        layout->addSpacing(8);
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    const struct {
        int row;
        int column;
        QString label;
        QWidget* field;
    } cells[] = {
        {0, 0, tr("&Port:"), m_hostPort},
        {1, 0, tr("&Baud rate:"), fixedSerialSetting(baudRate, this)},
        {2, 0, tr("&Data bits:"), fixedSerialSetting(dataBits, this)},
        {0, 1, tr("&Stop bits:"), fixedSerialSetting(stopBits, this)},
        {1, 1, tr("Parit&y:"), fixedSerialSetting(parity, this)},
    };
    for (const auto& cell : cells) {
        auto* label = new QLabel(cell.label, this);
        // The buddy gives the label's mnemonic a field to focus. Parity uses "y" because "P"
        // already belongs to the port.
        label->setBuddy(cell.field);
        auto* pair = new QHBoxLayout;
        pair->addWidget(label);
        pair->addWidget(cell.field);
        grid->addLayout(pair, cell.row, cell.column);
    }
    layout->addLayout(grid);
    layout->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_rescan);
    layout->addLayout(buttons);
    layout->addStretch();
    setMinimumWidth(290);

    // activated fires only on a user's choice, so the clear, addItem and setCurrentIndex calls of
    // a scan do not overwrite the stored port.
    connect(m_hostPort, &QComboBox::activated, this, &SerialConfigDialog::on_hostPort_activated);
    connect(m_rescan, &QPushButton::clicked, this, &SerialConfigDialog::on_rescanHostPorts);
    connect(this, &SerialConfigDialog::rescanPorts, this, &SerialConfigDialog::on_rescanHostPorts,
            Qt::QueuedConnection);
    // The connection must be queued: a direct call would reach readPortSetting, which is pure
    // virtual, while the derived class is not yet constructed.
    emit rescanPorts();
}

void SerialConfigDialog::readConfig() {
    const std::string stored = readPortSetting();
    if (stored.empty())
        return;
    // Case counts, as Linux device names differ by it.
    const int found =
        m_hostPort->findText(QString::fromStdString(stored), Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_hostPort->setCurrentIndex(found >= 0 ? found : 0);
}

// The index is ignored because the text also covers a typed name.
void SerialConfigDialog::on_hostPort_activated(int) {
    writePortSetting(m_hostPort->currentText().toStdString());
}

void SerialConfigDialog::on_rescanHostPorts() {
    m_rescan->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Paints the disabled button at once, since the scan below blocks the event loop.
    repaint();
    m_hostPort->clear();
    std::set<std::string> ports;
    orvocom::com::SerialEnum2::enumeratePorts(ports);
    // The empty entry must come first: readConfig falls back to index 0.
    m_hostPort->addItem(QString());
    for (const std::string& port : ports)
        m_hostPort->addItem(QString::fromStdString(port));
    readConfig();
    QApplication::restoreOverrideCursor();
    m_rescan->setEnabled(true);
}

} // namespace plugin::gui::widgets
