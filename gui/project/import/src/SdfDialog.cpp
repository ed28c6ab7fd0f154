/*
 * Shows the subprograms of a file and lets the user pick several of them for import. The
 * constructor compares the devices each one needs with the mapping and greys out those that need
 * an unmapped one, which keeps them out of the selection. The Import button follows the selection,
 * and getSelection() returns the chosen names.
 */
#include "tolvane/project/import/SdfDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane::project::import {

SdfDialog::SdfDialog(const QMap<QString, QStringList>& subprograms, const QMap<QString, QString>& devices,
                     const QMap<QString, QString>& mapping, QWidget* parent)
    : QDialog(parent) {
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Available subprograms"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, this);
    // The accept role makes this button trigger accepted() of the button box, which closes the
    // dialog with accept().
    m_import = buttons->addButton(tr("Import"), QDialogButtonBox::AcceptRole);
    m_import->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("sdfList"));
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->setSortingEnabled(true);
    layout->addWidget(m_list);

    int greyed = 0;
    for (auto subprogram = subprograms.cbegin(); subprogram != subprograms.cend(); ++subprogram) {
        // Passing the list as parent inserts the item at once.
        auto* item = new QListWidgetItem(subprogram.key(), m_list);
        QString missing;
        for (const QString& device : subprogram.value()) {
            // The global-variable device is in every project.
            if (device == QLatin1String("Variables") || mapping.contains(device))
                continue;
            // A device x of type Lamp adds the line "x (Lamp)"; a name absent from devices gets
            // empty parentheses.
            missing += QStringLiteral("\n%1 (%2)").arg(device, devices.value(device));
        }
        if (missing.isEmpty())
            continue;
        ++greyed;
        // Without these two flags a click cannot select the item, so its name stays out of
        // getSelection().
        item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        item->setToolTip(tr("Required but unavailable devices:\n") + missing);
    }
    // With 1 of 3 items greyed the second text is shown, with 1 of 1 the first, and with none
    // greyed there is no label.
    if (!subprograms.isEmpty() && greyed > 0)
        layout->addWidget(new QLabel(
            greyed == subprograms.size()
                ? tr("Due to the device configuration there is no subprogram that can be imported into this "
                     "project.")
                : tr("Items which are grayed out cannot be imported due to improper device configuration."),
            this));
    layout->addWidget(buttons);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &SdfDialog::on_sdfList_itemSelectionChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void SdfDialog::on_sdfList_itemSelectionChanged() {
    m_import->setEnabled(!m_list->selectedItems().isEmpty());
}

QStringList SdfDialog::getSelection() const {
    QStringList names;
    for (const QListWidgetItem* item : m_list->selectedItems())
        names.append(item->text());
    return names;
}

} // namespace tolvane::project::import
