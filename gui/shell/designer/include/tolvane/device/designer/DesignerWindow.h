#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

class QModelIndex;
class QPushButton;
class QTreeView;

namespace tolvane::device::designer {

class NewDeviceDelegate;
class NewDeviceTreeModel;
class PropertiesDelegate;
class PropertiesTreeModel;
class PropertiesTreeView;
class TreeModel;

// A window in which the user composes a new device type out of the loaded
// ones ("Existing Devices"), inspects and renames types ("Properties") and
// saves the composed type ("New Device") as a device description file. It
// deletes itself when closed; nothing composed survives that.
class DesignerWindow : public QMainWindow {
    Q_OBJECT

public:
    // Asks for the file to save to; empty when cancelled.
    using FileRequest = std::function<QString()>;

    // The one window, built on the first call after the last one closed; the
    // caller shows it.
    static DesignerWindow* singleton();
    ~DesignerWindow() override;

    // Replaces the save-file dialog.
    void setFileRequest(FileRequest request) { m_fileRequest = std::move(request); }

private slots:
    void on_addDeviceButton_clicked();
    void on_removeDeviceButton_clicked();
    void on_saveDeviceButton_clicked();
    void on_devicesTreeView_clicked(const QModelIndex& index);
    void on_newDevicesTreeView_clicked(const QModelIndex& index);

private:
    DesignerWindow();

    QPushButton* m_closeButton;
    QPushButton* m_addDeviceButton;
    QPushButton* m_removeDeviceButton;
    QPushButton* m_saveDeviceButton;
    QTreeView* m_devicesTreeView;
    QTreeView* m_newDevicesTreeView;
    std::unique_ptr<NewDeviceTreeModel> m_newDeviceTreeModel;
    std::unique_ptr<TreeModel> m_treeModel;
    std::unique_ptr<PropertiesTreeModel> m_propertiesTreeModel;
    PropertiesTreeView* m_propertiesTreeView;
    std::unique_ptr<NewDeviceDelegate> m_newDeviceDelegate;
    std::unique_ptr<PropertiesDelegate> m_propertiesDelegate;
    FileRequest m_fileRequest;

    static DesignerWindow* s_window;
};

} // namespace tolvane::device::designer
