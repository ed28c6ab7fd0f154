#pragma once

#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace tolvane::project::import {

// Lets the user choose the subprograms of another project to import; those
// that need a device the mapping leaves out are greyed out and name the
// devices in their tool tip.
class SdfDialog : public QDialog {
    Q_OBJECT

public:
    // `subprograms`: names with the devices each uses; `devices`: the other
    // project's device names with their type ids; `mapping`: as the device
    // mapping dialog gives it.
    SdfDialog(const QMap<QString, QStringList>& subprograms, const QMap<QString, QString>& devices,
              const QMap<QString, QString>& mapping, QWidget* parent = nullptr);

    QStringList getSelection() const;

private slots:
    void on_sdfList_itemSelectionChanged();

private:
    QListWidget* m_list = nullptr;
    QPushButton* m_import = nullptr;
};

} // namespace tolvane::project::import
