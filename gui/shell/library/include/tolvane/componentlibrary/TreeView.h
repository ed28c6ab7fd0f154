#pragma once

#include <QPointer>
#include <QTreeView>

class QMimeData;

namespace orvogen::device::model {
class DeviceInstance;
}
namespace tolvane::project {
class Device;
class Project;
} // namespace tolvane::project

namespace tolvane::componentlibrary {

// The library's tree: a press on an entry tells which device (and device
// instance) it belongs to, a right press offers the device's properties, the
// entry's help and the device's own actions, a double click on a device opens
// its dialog, and unit variants are dragged from it.
class TreeView : public QTreeView {
    Q_OBJECT

public:
    TreeView(QWidget* parent, project::Project* project);

    // What a drag of the selected entries carries; null when nothing is
    // selected or the model gives nothing.
    QMimeData* dragData() const;

signals:
    // The project device of a device's own row, null for any other entry.
    void deviceClicked(tolvane::project::Device* device);
    void deviceInstanceClicked(orvogen::device::model::DeviceInstance* instance);

public slots:
    // A term shows every row; no term folds the tree back to the devices.
    void on_filterTermChanged(const QString& term);
    void on_propertiesAction_triggered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    // Tells which device the entry belongs to and returns it; `isDeviceRow`
    // says whether the entry is the device's own row. Null for an invalid
    // index or an entry of no project device.
    project::Device* emitClicked(const QModelIndex& index, bool* isDeviceRow = nullptr);
    void showContextMenu(const QModelIndex& index, bool isDeviceRow, const QPoint& globalPosition);
    // The device's dialog, made when needed; false when it has none.
    static bool showDialog(project::Device& device);

    project::Project* m_project;
    // The device of the entry pressed last.
    QPointer<project::Device> m_currentDevice;
};

} // namespace tolvane::componentlibrary
