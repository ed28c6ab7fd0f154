#pragma once

#include "tolvane/project/Pointers.h"

#include <QWidget>

class QLabel;

namespace tolvane::project {

class Device;
class Project;

// The window of a device's dialog: the device's icon and name above the
// plug-in's widget, owned by the main window and shown while the device's
// project is the active one.
class DialogWrapper : public QWidget {
    Q_OBJECT

public:
    DialogWrapper(Device* device, QWidget* pluginWidget);

    QWidget* pluginWidget() const { return m_pluginWidget; }

public slots:
    void on_nameChanged(tolvane::project::DevicePtr device);
    void on_activeProjectChanged(tolvane::project::Project* project);

private:
    Device* m_device;
    QWidget* m_pluginWidget;
    QLabel* m_iconLabel;
    QLabel* m_nameLabel;
};

} // namespace tolvane::project
