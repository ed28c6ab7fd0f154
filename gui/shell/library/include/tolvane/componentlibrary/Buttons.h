#pragma once

#include "tolvane/project/Pointers.h"
#include "tolvane/project/Project.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QPushButton;

namespace orvogen::device::model {
class DeviceInstance;
}

namespace tolvane::componentlibrary {

class AddMenu;

// The library pane's buttons: Add (the board, or a hidden module of the
// device instance clicked last), Rename... and Remove of the device clicked
// last. Each edit of the project is one undo step; the buttons are disabled,
// with a tool tip that says why, while nothing may be done.
class Buttons : public QWidget {
    Q_OBJECT

public:
    Buttons(QWidget* parent, project::Project* project);

    orvogen::device::model::DeviceInstance* currentDeviceInstance() const { return m_currentDeviceInstance; }
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* removeButton() const { return m_removeButton; }
    QPushButton* renameButton() const { return m_renameButton; }
    AddMenu* addMenu() const { return m_addMenu; }

    // Shows or hides the instance and everything below it, except the
    // processor modules ("STM32F103", "STM32F101") and what lies below them.
    static void setSubDevicesHidden(orvogen::device::model::DeviceInstance& instance, bool hidden);

public slots:
    void on_deviceClicked(tolvane::project::Device* device);
    void on_deviceInstanceClicked(orvogen::device::model::DeviceInstance* instance);
    void on_project_modeChanged(tolvane::project::Project::Mode_t mode);
    void on_projectDeviceRemoved(tolvane::project::Device* device, tolvane::project::Project* project);
    // The action's data is the id of the device type to add or show.
    void on_addMenu_triggered(QAction* action);
    // Writes the device type of the action's data as a description file.
    void on_saveMenu_triggered(QAction* action);
    void translate();
    void on_removeButton_clicked();
    void on_renameButton_clicked();
    void updateButtons();
    void on_currentDevice_useCountChanged(tolvane::project::DevicePtr device, int count);

private:
    // Why the button must stay disabled for the current device; empty when
    // it may act.
    QString refusal(bool checkUse) const;
    void updateRemoveButton();
    void updateRenameButton();
    void updateAddButton();
    void setCurrentDevice(project::Device* device);
    // Pushes the command onto the project's stack; a refusal is logged.
    void push(QUndoCommand* command);

    project::Project* m_project;
    QPointer<project::Device> m_currentDevice;
    orvogen::device::model::DeviceInstance* m_currentDeviceInstance = nullptr;
    AddMenu* m_addMenu;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QPushButton* m_renameButton;
};

} // namespace tolvane::componentlibrary
