#pragma once

#include <QWidget>

class QAbstractItemModel;

namespace tolvane::project {
class Device;
class Project;
} // namespace tolvane::project

namespace tolvane::componentlibrary {

class Buttons;
class Filter;
class TreeView;

// The function-block library pane of a dataflow tab: the search line, the
// tree of devices, sub-devices and unit variants from which blocks are
// dragged into the scene, and the buttons that add, rename and remove the
// project's devices. The model is the tab's Library or a filtering proxy of
// it (ItemProxy), which then also hears the search term.
class LibraryWidget : public QWidget {
    Q_OBJECT

public:
    LibraryWidget(QWidget* parent, QAbstractItemModel* model, project::Project* project);

    Filter* filter() const { return m_filter; }
    TreeView* treeView() const { return m_treeView; }
    Buttons* buttons() const { return m_buttons; }

signals:
    void deviceClicked(tolvane::project::Device* device);

private slots:
    // The rebuilt model no longer shows the device the buttons act on.
    void on_model_modelReset();

private:
    TreeView* m_treeView;
    Filter* m_filter;
    Buttons* m_buttons;
};

} // namespace tolvane::componentlibrary
