#pragma once

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QComboBox;
class QDialogButtonBox;

namespace tolvane::project {
class Project;
}

namespace tolvane::project::import {

// Lets the user give each device of another project one device of the same
// type of this project, every device of this project at most once, before
// subprograms are imported. A device without a counterpart stays unassigned.
class DeviceMappingDialog : public QDialog {
    Q_OBJECT

public:
    // `devices`: the other project's device names with their type ids.
    DeviceMappingDialog(const QMap<QString, QString>& devices, const Project& project,
                        QWidget* parent = nullptr);

    // The other project's device names with the names of the devices chosen
    // for them.
    QMap<QString, QString> getMapping() const;

private slots:
    void update(int = 0);

private:
    QList<QComboBox*> m_combos;
    QStringList m_names;
    QStringList m_types;
    QMap<QString, QStringList> m_candidates;
    bool m_hasFunctionBlockDevice = false;
    QDialogButtonBox* m_buttons = nullptr;
};

} // namespace tolvane::project::import
