/*
 * Lets the user assign each device in a map of names to types to a device of this project with the
 * same type id. The constructor groups the project's devices by type id and builds one row per map
 * entry. From then on a change in a combo runs update(), which refills the combos with what is
 * still free, and getMapping() reads the result from them. m_names, m_types and m_combos run
 * parallel: one index means one row.
 */
#include "tolvane/project/import/DeviceMappingDialog.h"

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "tolvane/project/Device.h"
#include "tolvane/project/Project.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace tolvane::project::import {

namespace {

const char* const functionBlockDeviceType = "MyFuncBlocks";

} // namespace

DeviceMappingDialog::DeviceMappingDialog(const QMap<QString, QString>& devices, const Project& project,
                                         QWidget* parent)
    : QDialog(parent) {
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Device mapping"));
    for (const DevicePtr& device : project.devices()) {
        const auto& type = device->deviceInstance()->deviceType();
        if (!type)
            continue;
        const QString typeId = type->getXmlId().toQString();
        m_candidates[typeId].append(device->name());
        if (typeId == QLatin1String(functionBlockDeviceType))
            m_hasFunctionBlockDevice = true;
    }

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const QStringList headers = {tr("Device name"), tr("Device type"), tr("Assigned device")};
    for (int column = 0; column < headers.size(); ++column) {
        auto* header = new QLabel(headers.at(column), this);
        QFont font = header->font();
        font.setWeight(QFont::Bold);
        header->setFont(font);
        grid->addWidget(header, 0, column);
    }
    int row = 1;
    // QMap iterates in key order, so the rows are sorted by device name. Index 0 of the lists is
    // grid row 1, as the headers take row 0.
    for (auto device = devices.cbegin(); device != devices.cend(); ++device, ++row) {
        m_names.append(device.key());
        m_types.append(device.value());
        grid->addWidget(new QLabel(device.key(), this), row, 0);
        grid->addWidget(new QLabel(device.value(), this), row, 1);
        auto* combo = new QComboBox(this);
        combo->addItem(tr("(unassigned)"));
        combo->setEnabled(false);
        grid->addWidget(combo, row, 2);
        connect(combo, &QComboBox::currentIndexChanged, this, &DeviceMappingDialog::update);
        m_combos.append(combo);
    }
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    update();
}

// A device of this project chosen for one row is offered to no other.
void DeviceMappingDialog::update(int) {
    // The current choices are gathered before any combo is rebuilt, so that the first row already
    // respects what the last one holds.
    QSet<QString> inUse;
    for (const QComboBox* combo : m_combos)
        if (combo->currentIndex() > 0)
            inUse.insert(combo->currentText());
    bool complete = true;
    for (int row = 0; row < m_combos.size(); ++row) {
        QComboBox* combo = m_combos.at(row);
        const QString chosen = combo->currentText();
        // Clearing and refilling changes the current index, which without the blocker would call
        // update() again from inside this loop.
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItem(tr("(unassigned)"));
        // A row keeps its own choice on offer although that name is in use; otherwise the refill
        // would drop it.
        for (const QString& candidate : m_candidates.value(m_types.at(row)))
            if (!inUse.contains(candidate) || candidate == chosen)
                combo->addItem(candidate);
        // findText() gives -1 for a text no longer offered; qMax turns that into entry 0,
        // unassigned.
        combo->setCurrentIndex(qMax(0, combo->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive)));
        combo->setEnabled(combo->count() > 1);
        // Only a row that still has a candidate to offer holds OK back. If g1 and g2 compete for a
        // single device, choosing it for g1 leaves g2 with one entry, and the dialog can be
        // accepted.
        if (combo->currentIndex() == 0 && combo->count() > 1)
            complete = false;
    }
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(complete);
}

QMap<QString, QString> DeviceMappingDialog::getMapping() const {
    QMap<QString, QString> mapping;
    for (int row = 0; row < m_combos.size(); ++row)
        if (m_combos.at(row)->currentIndex() > 0)
            mapping.insert(m_names.at(row), m_combos.at(row)->currentText());
    // This name is mapped to itself without asking the user, and replaces a row's entry of the
    // same name.
    if (m_hasFunctionBlockDevice)
        mapping.insert(QLatin1String(functionBlockDeviceType), QLatin1String(functionBlockDeviceType));
    return mapping;
}

} // namespace tolvane::project::import
